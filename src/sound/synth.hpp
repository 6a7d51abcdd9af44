#pragma once
// Building blocks for clips made by code: a mix buffer that can wrap around (so a
// loop's tails run into its start and the loop is seamless), table oscillators,
// noise, envelopes and filters. Everything is deterministic for a given seed.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/audio_clip.hpp"

namespace prowl::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

namespace detail {
constexpr int kSineBits = 12;
const float* MakeSineTable();
inline const float* const kSineTable = MakeSineTable();
inline double Frac(double x) {
    double i = double(int64_t(x));
    return x < i ? x - i + 1.0 : x - i;
}
inline float Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return float(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return float(t * t + t + t + 1.0);
    }
    return 0.f;
}
}  // namespace detail

// Sine of `phase` in cycles, from a table (fast enough for millions of calls).
inline float Sine(double phase) {
    double x = detail::Frac(phase) * (1 << detail::kSineBits);
    int i = int(x);
    float frac = float(x - i);
    const float* t = detail::kSineTable;
    return t[i] + (t[i + 1] - t[i]) * frac;
}
// Frequency in Hz of a MIDI note number (69 = A 440).
float MidiHz(float note);
// Soft saturation that keeps small signals linear.
float Soft(float x);

// While alive, denormal floats count as zero: decaying tails would otherwise slow
// the recursive filters down by orders of magnitude.
class DenormalGuard {
public:
    DenormalGuard();
    ~DenormalGuard();
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
    unsigned saved_ = 0;
};

class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float Next();     // -1..1
    float Uniform();  // 0..1
    int Int(int lo, int hi);  // lo..hi inclusive
private:
    uint32_t s_;
};

// One-pole filter; Low and High share the state, so use one of them per instance.
struct OnePole {
    float a = 1.f, z = 0.f;
    void Cutoff(float hz, int rate = kRate);
    float Low(float x) { return z += a * (x - z); }
    float High(float x) { return x - Low(x); }
};

// RBJ biquad.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Lowpass(float hz, float q, int rate = kRate);
    void Highpass(float hz, float q, int rate = kRate);
    void Bandpass(float hz, float q, int rate = kRate);
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Exponential fall from 1 at `perSecond` (e-folds per second), one sample per Next.
struct Decay {
    explicit Decay(float perSecond, int rate = kRate);
    float Next() {
        float r = v;
        v *= k;
        return r;
    }
    float v = 1.f, k;
};

// Band-limited sawtooth and pulse by polyBLEP, phase in cycles per sample `dt`.
inline float Saw(double phase, double dt) {
    double t = detail::Frac(phase);
    return float(2.0 * t - 1.0) - detail::Blep(t, dt);
}
// The pulse is centred (its mean is zero at any width), so a narrow one adds no DC.
inline float Pulse(double phase, double dt, float width) {
    double t = detail::Frac(phase);
    float v = t < width ? 1.f : -1.f;
    return v + detail::Blep(t, dt) - detail::Blep(detail::Frac(t + 1.0 - width), dt) - (2.f * width - 1.f);
}

// Attack, decay to sustain, release after `hold` seconds; `t` in seconds.
float Adsr(float t, float hold, float attack, float decay, float sustain, float release);

// How loud a made clip is: its integrated loudness (LUFS) and the true peak (dBTP)
// it never passes.
struct Level {
    float lufs;
    float ceilingDbtp = -1.f;
};

class Mix {
public:
    // `seconds` long; `wrap` makes writes past the end land at the start (loops).
    Mix(double seconds, int channels, bool wrap, int rate = kRate);
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    bool wraps() const { return wrap_; }
    // Adds one frame; `pan` -1 (left) .. 1 (right), ignored in mono.
    void Add(int64_t frame, float v, float pan = 0.f);
    // Adds `n` mono samples from `frame` on at `pan`, scaled by `gain`.
    void AddBlock(int64_t frame, const float* v, int64_t n, float pan = 0.f, float gain = 1.f);
    float& At(int64_t frame, int channel) { return data_[size_t(frame) * size_t(channels_) + size_t(channel)]; }
    // Feedback echo, per channel; circular when wrapping so the repeats wrap too.
    void Echo(float seconds, float feedback, float wet, float damp = 0.3f, bool pingPong = false);
    // A small Schroeder room: `size` 0..1, `wet` 0..1.
    void Reverb(float size, float wet);
    // Scales to `peak` (0..1) and rounds to 16-bit PCM.
    ClipPtr ToClip(std::string name, float peak = 0.89f) const;
    // Takes out DC, fades a one-shot in and out so it starts and ends at zero, brings the
    // mix to `level` (limiting the peaks that would pass its ceiling) and rounds to PCM.
    ClipPtr ToClip(std::string name, Level level);
    // A gentle high pass at `hz` on every channel: removes any DC the voices left.
    void BlockDc(float hz = 12.f);
    // Holds every sample at or under `ceiling` by riding the gain down just before a
    // peak (2 ms look-ahead) and back up after it.
    void Limit(float ceiling);

private:
    // Runs `fn` over a channel; a wrapping mix first runs it over the last `preroll`
    // frames so the effect's tail from the end is carried into the start.
    template <class Fn> void Process(int channel, int64_t preroll, Fn&& fn);
    // The mix times `gain`, rounded to 16-bit PCM.
    ClipPtr Pcm(std::string name, float gain) const;
    int rate_, channels_;
    int64_t frames_;
    bool wrap_;
    std::vector<float> data_;
};

}  // namespace prowl::synth
