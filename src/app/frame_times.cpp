/*
 * Sums up recorded frame times as a mean and as the mean of the slowest hundredth, and formats
 * both; without frames the results are zero or an empty text.
 */
#include "app/frame_times.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace prowl {

double FrameTimes::MeanMs() const {
    if (ms_.empty()) return 0.0;
    double sum = 0.0;
    for (double m : ms_) sum += m;
    return sum / double(ms_.size());
}

double FrameTimes::Slowest1PercentMs() const {
    if (ms_.empty()) return 0.0;
    size_t n = std::max<size_t>(1, ms_.size() / 100);
    std::vector<double> v = ms_;
    // Moves the n largest to the front in no set order, enough for a mean: 600 frames give n = 6,
    // 50 give 1.
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(n - 1), v.end(), std::greater<>());
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) sum += v[i];
    return sum / double(n);
}

std::string FrameTimes::Summary() const {
    if (ms_.empty()) return {};
    double mean = MeanMs();
    char buf[160];
    std::snprintf(buf, sizeof buf, "frames %zu: mean %.1f ms (%.1f fps), slowest 1%% %.1f ms", ms_.size(), mean,
                  mean > 0.0 ? 1000.0 / mean : 0.0, Slowest1PercentMs());
    return buf;
}

}  // namespace prowl
