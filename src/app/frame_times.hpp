#pragma once
// FrameTimes: the wall time of each shown frame, summed up as `--fps` prints it: the
// mean and the mean of the slowest 1% (at least one frame).
#include <cstddef>
#include <string>
#include <vector>

namespace prowl {

class FrameTimes {
public:
    void Add(double ms) { ms_.push_back(ms); }
    size_t count() const { return ms_.size(); }
    double MeanMs() const;
    double Slowest1PercentMs() const;
    // "frames 600: mean 14.2 ms (70.4 fps), slowest 1% 31.0 ms"; empty without frames.
    std::string Summary() const;
    void Clear() { ms_.clear(); }

private:
    std::vector<double> ms_;
};

}  // namespace prowl
