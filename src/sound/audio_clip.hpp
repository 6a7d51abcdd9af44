#pragma once
// AudioClip: mono or stereo 16-bit PCM samples with a name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace prowl {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    float length() const {
        return (sampleRate > 0 && channels > 0) ? float(samples.size()) / float(sampleRate * channels) : 0.f;
    }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace prowl
