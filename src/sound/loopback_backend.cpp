/*
 * Mixes OpenAL's output into memory in step with game time. Create opens and checks the device,
 * Sync works out how many frames are owed, Render mixes them into mix_, and TakeMix syncs and
 * hands the buffer over. Samples are interleaved stereo floats, so one frame takes two entries of
 * mix_. In the browser build Create returns null and the rest are stubs.
 */
#include "sound/loopback_backend.hpp"

#ifdef __EMSCRIPTEN__
// The browser's OpenAL has no loopback device (nor <AL/alext.h>): Create says so and
// nothing else is ever called.
#include "sound/openal_impl.hpp"

namespace prowl {
std::unique_ptr<LoopbackBackend> LoopbackBackend::Create(int) { return nullptr; }
LoopbackBackend::LoopbackBackend(std::unique_ptr<Impl> impl, int rate, void* render)
    : OpenALBackend(std::move(impl)), rate_(rate), render_(render), start_(0) {}
void LoopbackBackend::Sync() {}
void LoopbackBackend::Render(int) {}
std::vector<float> LoopbackBackend::TakeMix() { return {}; }
}  // namespace prowl
#else
#include <AL/alext.h>

#include <cmath>

#include "engine/time.hpp"
#include "sound/openal_impl.hpp"

namespace prowl {

std::unique_ptr<LoopbackBackend> LoopbackBackend::Create(int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000) return nullptr;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // These calls belong to an extension, so they are looked up at run time; if one is missing
    // there is no backend.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return nullptr;
    ALCdevice* dev = open(nullptr);
    if (!dev) return nullptr;
    if (!supported(dev, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No Impl holds the device yet, so it has to be closed by hand.
        alcCloseDevice(dev);
        return nullptr;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    auto impl = Impl::Make(dev, attrs, "loopback");
    if (!impl) return nullptr;
    return std::unique_ptr<LoopbackBackend>(
        new LoopbackBackend(std::move(impl), sampleRate, reinterpret_cast<void*>(render)));
}

LoopbackBackend::LoopbackBackend(std::unique_ptr<Impl> impl, int rate, void* render)
    : OpenALBackend(std::move(impl)), rate_(rate), render_(render), start_(Time::unscaledTime) {}

void LoopbackBackend::Sync() {
    // A reset engine starts its clock again at 0: follow it from there.
    if (Time::unscaledTime < start_) {
        start_ = Time::unscaledTime;
        rendered_ = 0;
    }
    // Counted from the whole time since start_, so rounding does not add up: at 44100 Hz, 0.5 s
    // with 22000 frames rendered leaves 50 due. Frames from direct Render calls count as well, and
    // Sync then waits for time to catch up.
    long long due = std::llround((Time::unscaledTime - start_) * rate_) - rendered_;
    // The cap keeps the count within an int; a later Sync renders what remains.
    if (due > 0) Render(int(std::min<long long>(due, 1 << 30)));
}

void LoopbackBackend::Render(int frames) {
    if (frames <= 0) return;
    Bind();
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
    // Counts floats, not frames: 2 seconds at 44100 Hz gives 176400.
    size_t keep = size_t(std::max(0.f, maxKeptSeconds) * float(rate_)) * 2;
    while (frames > 0) {
        int n = std::min(frames, 4096);
        size_t at = mix_.size();
        mix_.resize(at + size_t(n) * 2);
        render(impl_->device, mix_.data() + at, n);
        frames -= n;
        rendered_ += n;
        // Trims to the newest part only once the buffer passes twice the limit, so samples are not
        // shifted after every block.
        if (mix_.size() > keep * 2) mix_.erase(mix_.begin(), mix_.end() - std::ptrdiff_t(keep));
    }
}

std::vector<float> LoopbackBackend::TakeMix() {
    Sync();
    std::vector<float> out;
    // The swap leaves mix_ empty, so each call returns what was mixed since the last one, less
    // anything trimmed.
    out.swap(mix_);
    return out;
}

}  // namespace prowl
#endif
