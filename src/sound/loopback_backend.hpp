#pragma once
// LoopbackBackend: OpenAL Soft's loopback device. Nothing goes to a sound card; the
// mix is rendered into memory in step with real game time (Time::unscaledTime), so a
// test that steps frames hears exactly what a player would have, with no waiting.
#include <memory>
#include <vector>

#include "sound/openal_backend.hpp"

namespace prowl {

class LoopbackBackend : public OpenALBackend {
public:
    // Empty when OpenAL has no loopback device or the format is refused.
    static std::unique_ptr<LoopbackBackend> Create(int sampleRate = 44100);

    int sampleRate() const { return rate_; }
    // Mixes up to the current game time; every operation does this first.
    void Sync();
    // Mixes `frames` sample frames at once, running the device ahead of game time.
    void Render(int frames);
    // The stereo mix (interleaved left, right; -1..1) rendered since the last take.
    std::vector<float> TakeMix();
    // Keeps at most this many seconds of untaken mix; older samples are dropped.
    float maxKeptSeconds = 120.f;

protected:
    void BeforeCall() override { Sync(); }

private:
    LoopbackBackend(std::unique_ptr<Impl> impl, int rate, void* render);
    int rate_;
    void* render_;
    double start_;
    long long rendered_ = 0;
    std::vector<float> mix_;
};

}  // namespace prowl
