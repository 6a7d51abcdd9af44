/*
 * Holds the one backend that sounds play through, a silent one at first, and swaps it as devices
 * open or fail to open. Beside it sits a log of started clips, which is filled through Record and
 * does not depend on the backend. SilentBackend makes no sound but works out when each voice would
 * end, so Playing can still answer.
 */
#include "sound/audio_device.hpp"

#include <algorithm>
#include <limits>

#include "engine/log.hpp"
#include "engine/time.hpp"
#include "sound/loopback_backend.hpp"
#include "sound/openal_backend.hpp"

namespace prowl {
namespace {
// Built at the first call, so Backend() has an object to return however early it is used.
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentBackend>();
    return b;
}
std::vector<PlayRecord>& Records() { static std::vector<PlayRecord> r; return r; }

// A null name asks for the default output. On failure the backend in use is replaced too, not
// kept.
bool OpenOrSilent(const char* deviceName) {
    if (auto b = OpenALBackend::Open(deviceName)) {
        Log::Info("sound", "playing through \"" + b->deviceName() + "\"");
        AudioDevice::Install(std::move(b));
        return true;
    }
    Log::Warning("sound", std::string("no audio device opened") +
                              (deviceName ? std::string(" (\"") + deviceName + "\")" : std::string()) +
                              "; the game plays silently");
    AudioDevice::UseSilent();
    return false;
}
}  // namespace

VoiceId AudioBackend::NewVoiceId() {
    static VoiceId next = 1;
    return next++;
}

AudioBackend& AudioDevice::Backend() { return *Current(); }
void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) {
    // Null is ignored, so there is a backend at all times. The old one is destroyed here, so a
    // reference from Backend() must not be kept across this call.
    if (backend) Current() = std::move(backend);
}
void AudioDevice::UseSilent() { Current() = std::make_unique<SilentBackend>(); }

bool AudioDevice::OpenDefault() { return OpenOrSilent(nullptr); }
bool AudioDevice::Open(const std::string& deviceName) { return OpenOrSilent(deviceName.c_str()); }

LoopbackBackend* AudioDevice::UseLoopback(int sampleRate) {
    auto b = LoopbackBackend::Create(sampleRate);
    if (!b) {
        Log::Warning("sound", "OpenAL has no loopback device; the game plays silently");
        UseSilent();
        return nullptr;
    }
    // Taken before the move empties b; the device owns the backend, so the pointer lasts until the
    // next one is installed.
    LoopbackBackend* raw = b.get();
    Install(std::move(b));
    return raw;
}

const std::vector<PlayRecord>& AudioDevice::played() { return Records(); }
void AudioDevice::ClearRecord() { Records().clear(); }
void AudioDevice::Record(const PlayRecord& r) {
    auto& records = Records();
    // At 4096 records the oldest 2048 go and the new one makes 2049, so the costly shift is rare.
    if (records.size() >= kRecordLimit)
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(kRecordLimit / 2));
    records.push_back(r);
}

VoiceId SilentBackend::Start(const ClipPtr& clip, float, bool loop) {
    double now = Time::unscaledTime;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [now](const Voice& x) { return x.end <= now; }),
                  voices_.end());
    // A looping voice never reaches its end and stays until Stop; a null clip ends at once.
    double end = loop ? std::numeric_limits<double>::infinity() : now + (clip ? clip->length() : 0.f);
    VoiceId id = NewVoiceId();
    voices_.push_back({id, end});
    return id;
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
