#include "sound/audio_device.hpp"

#include <algorithm>
#include <limits>

#include "engine/time.hpp"

namespace prowl {
namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentBackend>();
    return b;
}
std::vector<PlayRecord>& Records() { static std::vector<PlayRecord> r; return r; }
}  // namespace

AudioBackend& AudioDevice::Backend() { return *Current(); }
void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) {
    if (backend) Current() = std::move(backend);
}
void AudioDevice::UseSilent() { Current() = std::make_unique<SilentBackend>(); }
const std::vector<PlayRecord>& AudioDevice::played() { return Records(); }
void AudioDevice::ClearRecord() { Records().clear(); }
void AudioDevice::Record(const PlayRecord& r) { Records().push_back(r); }

VoiceId SilentBackend::Start(const ClipPtr& clip, float, bool loop) {
    double end = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime + (clip ? clip->length() : 0.f);
    voices_.push_back({next_, end});
    return next_++;
}

void SilentBackend::Stop(VoiceId v) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [v](const Voice& x) { return x.id == v; }),
                  voices_.end());
}

bool SilentBackend::Playing(VoiceId v) {
    for (auto& x : voices_)
        if (x.id == v) return Time::unscaledTime < x.end;
    return false;
}

}  // namespace prowl
