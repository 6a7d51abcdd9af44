/*
 * Makes single samples (noise, envelopes, filter coefficients) and gathers them in Mix, one
 * interleaved float buffer. The effects rewrite that buffer in place, so the order in which they
 * are called is part of the sound. On a wrapping mix, Echo, Reverb and BlockDc first run over the
 * end of the buffer and drop the result, so frame 0 meets filters already filled by the last
 * frames. A ToClip call comes last and turns the floats into 16-bit samples.
 */
#include "sound/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "sound/loudness.hpp"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace prowl::synth {
namespace {
// Remainder that stays in 0..n-1 for a negative `a` too, where % alone would give a negative
// index: Mod(-3, 10) is 7.
int64_t Mod(int64_t a, int64_t n) { return ((a % n) + n) % n; }

// Lowpass-feedback comb and allpass for the room.
struct Comb {
    // The buffer's length is the delay in samples; it must be sized before Run, which reads buf[i]
    // at once.
    std::vector<float> buf;
    size_t i = 0;
    float store = 0.f;
    float Run(float x, float feedback, float damp) {
        float y = buf[i];
        // The lowpass sits inside the loop, so each trip round loses more treble than the one
        // before.
        store = y * (1.f - damp) + store * damp;
        buf[i] = x + store * feedback;
        if (++i == buf.size()) i = 0;
        return y;
    }
};
struct Allpass {
    std::vector<float> buf;
    size_t i = 0;
    float Run(float x) {
        float b = buf[i];
        // The stored b * 0.5 and the subtracted x together smear the sound in time while hardly
        // colouring it.
        buf[i] = x + b * 0.5f;
        if (++i == buf.size()) i = 0;
        return b - x;
    }
};
}  // namespace

#if defined(__SSE__)
// Sets flush-to-zero (0x8000) and denormals-are-zero (0x0040) in the SSE control register. The
// register belongs to the thread, so a guard covers only the thread that made it.
DenormalGuard::DenormalGuard() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }
DenormalGuard::~DenormalGuard() { _mm_setcsr(saved_); }
#else
DenormalGuard::DenormalGuard() {}
DenormalGuard::~DenormalGuard() {}
#endif

namespace detail {
const float* MakeSineTable() {
    // One entry more than the table's period, because Sine reads t[i + 1] even at the last i. As a
    // static local it is ready whenever kSineTable is initialised.
    static std::array<float, (1 << kSineBits) + 1> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = float(std::sin(2.0 * M_PI * double(i) / double(1 << kSineBits)));
    return t.data();
}
}  // namespace detail

// Twelve semitones double the frequency: note 81 gives 880 Hz.
float MidiHz(float note) { return 440.f * std::exp2((note - 69.f) / 12.f); }

float Soft(float x) {
    // The curve reaches exactly 1 at x = 3 (3 * 36 / 108), so clamping there joins without a jump
    // and the output stays within -1..1.
    x = std::clamp(x, -3.f, 3.f);
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}

float Noise::Next() { return Uniform() * 2.f - 1.f; }

float Noise::Uniform() {
    // Xorshift: a state of zero would stay zero for good, which is why the constructor replaces a
    // zero seed.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, just
    // under 1.
    return float(s_ >> 8) * (1.f / 16777216.f);
}

int Noise::Int(int lo, int hi) {
    if (hi <= lo) return lo;
    // The min catches a product that rounds up to the full count, which would otherwise return hi
    // + 1.
    return lo + std::min(hi - lo, int(Uniform() * float(hi - lo + 1)));
}

Decay::Decay(float perSecond, int rate) : k(std::exp(-perSecond / float(rate))) {}

// Only the coefficient changes, not the state `z`, so the cutoff can move while the filter runs.
void OnePole::Cutoff(float hz, int rate) { a = 1.f - std::exp(-2.f * kPi * std::max(1.f, hz) / float(rate)); }

namespace {
// Kind 0 is lowpass, 1 highpass, anything else bandpass with a gain of 1 at its centre. The
// filter's past samples are left alone.
void Rbj(Biquad& q, float hz, float Q, int rate, int kind) {
    // Kept below half the sample rate, where sin(w) would reach zero and the filter would
    // degenerate.
    float w = 2.f * kPi * std::clamp(hz, 10.f, 0.45f * float(rate)) / float(rate);
    float cs = std::cos(w), alpha = std::sin(w) / (2.f * std::max(0.1f, Q));
    float a0 = 1.f + alpha;
    float b0, b1, b2;
    if (kind == 0) { b0 = (1.f - cs) / 2.f; b1 = 1.f - cs; b2 = b0; }
    else if (kind == 1) { b0 = (1.f + cs) / 2.f; b1 = -(1.f + cs); b2 = b0; }
    else { b0 = alpha; b1 = 0.f; b2 = -alpha; }
    // Divided by a0 here so that Run needs no division per sample.
    q.b0 = b0 / a0; q.b1 = b1 / a0; q.b2 = b2 / a0;
    q.a1 = -2.f * cs / a0; q.a2 = (1.f - alpha) / a0;
}
}  // namespace

void Biquad::Lowpass(float hz, float q, int rate) { Rbj(*this, hz, q, rate, 0); }
void Biquad::Highpass(float hz, float q, int rate) { Rbj(*this, hz, q, rate, 1); }
void Biquad::Bandpass(float hz, float q, int rate) { Rbj(*this, hz, q, rate, 2); }

float Adsr(float t, float hold, float attack, float decay, float sustain, float release) {
    if (t < 0.f) return 0.f;
    auto level = [&](float u) {
        if (u < attack) return u / std::max(attack, 1e-5f);
        u -= attack;
        if (u < decay) return 1.f + (sustain - 1.f) * (u / std::max(decay, 1e-5f));
        return sustain;
    };
    if (t < hold) return level(t);
    float r = t - hold;
    if (r >= release) return 0.f;
    // The release falls from the level reached at `hold`, even in mid-attack: with attack 0.1 and
    // hold 0.05 it starts from 0.5, so a short note does not jump.
    return level(hold) * (1.f - r / std::max(release, 1e-5f));
}

Mix::Mix(double seconds, int channels, bool wrap, int rate)
    : rate_(rate),
      channels_(std::clamp(channels, 1, 2)),
      frames_(std::max<int64_t>(1, int64_t(std::llround(seconds * rate)))),
      wrap_(wrap),
      data_(size_t(frames_) * size_t(channels_), 0.f) {}

// Outside the buffer a wrapping mix folds the frame back in, while a one-shot drops it.
void Mix::Add(int64_t frame, float v, float pan) {
    if (wrap_) {
        frame %= frames_;
        if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    float* p = &data_[size_t(frame) * size_t(channels_)];
    if (channels_ == 1) {
        p[0] += v;
        return;
    }
    // Equal-power pan: the angle runs from 0 (left) to a quarter turn (right). The centre gives
    // 0.7071 * 1.4142, about 1 on both sides; a hard pan gives 1.4142 on one side and about 0 on
    // the other.
    float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
    p[0] += v * std::cos(a) * 1.4142f;
    p[1] += v * std::sin(a) * 1.4142f;
}

void Mix::AddBlock(int64_t frame, const float* v, int64_t n, float pan, float gain) {
    float gl = gain, gr = gain;
    if (channels_ == 2) {
        float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
        gl = gain * std::cos(a) * 1.4142f;
        gr = gain * std::sin(a) * 1.4142f;
    }
    int64_t i = 0;
    while (i < n) {
        int64_t f = frame + i;
        if (wrap_) {
            f %= frames_;
            if (f < 0) f += frames_;
        } else if (f < 0) {
            // Skips the samples that lie before frame 0; the next round starts at f = 0, or the
            // loop ends if the block never gets that far.
            i = -frame;
            continue;
        } else if (f >= frames_) {
            return;
        }
        // Up to the end of the buffer in one run; a wrapping mix goes on from its start.
        int64_t run = std::min(n - i, frames_ - f);
        float* p = &data_[size_t(f) * size_t(channels_)];
        if (channels_ == 1) {
            for (int64_t k = 0; k < run; ++k) p[k] += v[i + k] * gl;
        } else {
            for (int64_t k = 0; k < run; ++k) {
                p[2 * k] += v[i + k] * gl;
                p[2 * k + 1] += v[i + k] * gr;
            }
        }
        // With 100 wrapping frames, a block of 25 from frame 90 takes a run of 10, then one of 15
        // from frame 0.
        i += run;
    }
}

template <class Fn>
void Mix::Process(int channel, int64_t preroll, Fn&& fn) {
    // The last warm-up call reads frame frames_ - 1, right before frame 0. It must finish before
    // the loop below overwrites the samples it reads; a preroll longer than the mix goes round
    // several times.
    if (wrap_)
        for (int64_t k = 0; k < preroll; ++k) fn(At(Mod(k - preroll, frames_), channel));
    for (int64_t i = 0; i < frames_; ++i) {
        float& s = At(i, channel);
        s = fn(s);
    }
}

void Mix::Echo(float seconds, float feedback, float wet, float damp, bool pingPong) {
    size_t len = size_t(std::max(1.f, seconds * float(rate_)));
    if (pingPong && channels_ == 2) {
        std::vector<float> dl(len, 0.f), dr(len, 0.f);
        size_t i = 0;
        float zl = 0.f, zr = 0.f;
        auto run = [&](int64_t count, bool write) {
            for (int64_t k = 0; k < count; ++k) {
                // The warm-up pass ends on the last frame and leaves the mix unchanged.
                int64_t f = write ? k : Mod(k - count, frames_);
                float l = At(f, 0), r = At(f, 1);
                float el = dl[i], er = dr[i];
                // Each side is fed from the other's delay. The dry sound enters only the left
                // line, so repeats go left, right, left.
                zl += (1.f - damp) * (er - zl);
                zr += (1.f - damp) * (el - zr);
                dl[i] = (l + r) * 0.5f + zl * feedback;
                dr[i] = zr * feedback;
                if (++i == len) i = 0;
                if (write) {
                    At(f, 0) = l + el * wet;
                    At(f, 1) = r + er * wet;
                }
            }
        };
        // Twelve delay lengths let old repeats die away: at feedback 0.5 the twelfth is down to
        // 1/4096.
        if (wrap_) run(int64_t(len) * 12, false);
        run(frames_, true);
        return;
    }
    for (int c = 0; c < channels_; ++c) {
        std::vector<float> d(len, 0.f);
        size_t i = 0;
        float z = 0.f;
        Process(c, int64_t(len) * 12, [&](float x) {
            float e = d[i];
            z += (1.f - damp) * (e - z);
            d[i] = x + z * feedback;
            if (++i == len) i = 0;
            return x + e * wet;
        });
    }
}

void Mix::Reverb(float size, float wet) {
    static const int combLen[4] = {1116, 1188, 1277, 1356};
    static const int apLen[2] = {556, 341};
    // The room runs at half the sample rate: its tail is dark anyway, and it costs half.
    const int64_t half = std::max<int64_t>(1, frames_ / 2);
    // Stays within 0.7..0.98; at 1 the combs would never die away.
    float feedback = 0.7f + 0.28f * std::clamp(size, 0.f, 1.f);
    // The delay lengths are meant for 44100 Hz. At that mix rate the scale is 0.5, and the first
    // comb is 558 samples long.
    float scale = float(rate_) / 2.f / 44100.f;
    std::vector<float> room(static_cast<size_t>(half));
    for (int c = 0; c < channels_; ++c) {
        // Slightly longer delays on the right channel make the two tails differ, which widens the
        // room.
        int spread = c * 23;
        std::array<Comb, 4> combs;
        std::array<Allpass, 2> aps;
        for (int k = 0; k < 4; ++k) combs[size_t(k)].buf.assign(size_t(float(combLen[k] + spread) * scale), 0.f);
        for (int k = 0; k < 2; ++k) aps[size_t(k)].buf.assign(size_t(float(apLen[k] + spread) * scale), 0.f);
        auto run = [&](int64_t k) {
            int64_t f = std::min(2 * k + 1, frames_ - 1);
            float in = (At(2 * k, c) + At(f, c)) * 0.0075f;
            float y = 0.f;
            for (auto& cb : combs) y += cb.Run(in, feedback, 0.25f);
            for (auto& ap : aps) y = ap.Run(y);
            return y;
        };
        // Long enough for the longest tail to fall by 60 dB.
        int64_t tail = int64_t(std::log(1000.0) / -std::log(double(feedback)) * 1400.0 * scale);
        if (wrap_)
            for (int64_t k = 0; k < tail; ++k) run(Mod(k - tail, half));
        // The whole tail is computed before any is added, so the room hears only the dry mix.
        for (int64_t k = 0; k < half; ++k) room[size_t(k)] = run(k);
        for (int64_t f = 0; f < frames_; ++f) {
            int64_t k = std::min(f / 2, half - 1);
            float y = room[size_t(k)];
            if (f % 2) {
                // Odd frames lie between two room samples and take their average; the last one
                // looks ahead to the start of a loop, or repeats itself in a one-shot.
                int64_t next = k + 1 < half ? k + 1 : (wrap_ ? 0 : k);
                y = 0.5f * (y + room[size_t(next)]);
            }
            At(f, c) += y * wet * 3.f;
        }
    }
}

ClipPtr Mix::ToClip(std::string name, float peak) const {
    float top = 0.f;
    for (float v : data_) top = std::max(top, std::fabs(v));
    // A silent mix gets gain 0, which avoids dividing by zero.
    return Pcm(std::move(name), top > 0.f ? peak / top : 0.f);
}

ClipPtr Mix::Pcm(std::string name, float gain) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate_;
    clip->channels = channels_;
    clip->samples.resize(data_.size());
    for (size_t i = 0; i < data_.size(); ++i)
        clip->samples[i] = int16_t(std::lrint(std::clamp(data_[i] * gain, -1.f, 1.f) * 32767.f));
    return clip;
}

void Mix::BlockDc(float hz) {
    const float r = std::exp(-2.f * kPi * hz / float(rate_));
    for (int c = 0; c < channels_; ++c) {
        float x1 = 0.f, y1 = 0.f;
        // A loop first runs over its last half second, so the join carries the filter's state.
        Process(c, std::min<int64_t>(frames_, rate_ / 2), [&](float x) {
            // A constant input makes x - x1 zero, so what is left in y1 fades by r per sample.
            y1 = x - x1 + r * y1;
            x1 = x;
            return y1;
        });
    }
}

void Mix::Limit(float ceiling) {
    const int64_t look = std::max(1, rate_ / 500);
    const float release = 1.f - std::exp(-1.f / (0.08f * float(rate_)));
    const float attack = 1.f - std::exp(-3.f / float(look));
    std::vector<float> g(size_t(frames_), 1.f);
    float r = 1.f;
    for (int64_t i = 0; i < frames_; ++i) {
        float top = 0.f;
        // One gain for all channels, so that limiting does not shift the stereo image.
        for (int c = 0; c < channels_; ++c) top = std::max(top, std::fabs(At(i, c)));
        float need = top > ceiling ? ceiling / top : 1.f;
        // Drops at once to the gain a peak needs, then recovers with a time constant of 80 ms.
        r = std::min(need, r + (1.f - r) * release);
        g[size_t(i)] = r;
    }
    // Backwards, so the gain is already down when the peak arrives.
    for (int64_t i = frames_ - 2; i >= 0; --i) {
        float next = g[size_t(i + 1)];
        // The min can only lower the gain, so the ceiling still holds. At 44100 Hz `attack` is
        // about 0.034: before a gain of 0.5 comes about 0.517, then nearer to 1 with each earlier
        // frame.
        g[size_t(i)] = std::min(g[size_t(i)], next + (1.f - next) * attack);
    }
    for (int64_t i = 0; i < frames_; ++i)
        for (int c = 0; c < channels_; ++c) At(i, c) *= g[size_t(i)];
}

ClipPtr Mix::ToClip(std::string name, Level level) {
    // Raised-cosine fades on a one-shot: 2 ms in, 5 ms out.
    auto fade = [&] {
        if (wrap_) return;
        const int64_t in = std::min<int64_t>(frames_, rate_ / 500), out = std::min<int64_t>(frames_, rate_ / 200);
        for (int64_t i = 0; i < in; ++i)
            for (int c = 0; c < channels_; ++c) At(i, c) *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(in));
        for (int64_t i = 0; i < out; ++i)
            for (int c = 0; c < channels_; ++c)
                At(frames_ - 1 - i, c) *= 0.5f - 0.5f * std::cos(kPi * float(i) / float(out));
    };
    // DC goes first, since a filter run after the fade would move the zero ends again.
    BlockDc();
    fade();
    // A little under the ceiling, so rounding to 16 bits cannot push a peak over it.
    const double ceiling = std::pow(10.0, double(level.ceilingDbtp) / 20.0) * 0.985;
    auto scale = [&](double g) {
        for (float& v : data_) v = float(double(v) * g);
    };
    for (int pass = 0; pass < 8; ++pass) {
        Loudness l = MeasureLoudness(data_.data(), frames_, channels_, rate_, wrap_);
        if (l.integrated <= -70.0) break;  // silence stays silent
        // Measured -20 against a target of -14 is 6 dB short, a factor of about 1.995.
        scale(std::pow(10.0, (double(level.lufs) - l.integrated) / 20.0));
        double tp = TruePeak(data_.data(), frames_, channels_, wrap_);
        if (tp <= ceiling) break;
        // Too peaky for its loudness: limit, then bring the loudness back up.
        Limit(float(ceiling * 0.9));
        BlockDc();  // riding the gain over uneven peaks can leave a little DC
        fade();     // and lifts a faded start back up
    }
    double tp = TruePeak(data_.data(), frames_, channels_, wrap_);
    // If the passes ran out above the ceiling, the ceiling wins and the clip ends up quieter than
    // asked.
    return Pcm(std::move(name), tp > ceiling ? float(ceiling / tp) : 1.f);
}

}  // namespace prowl::synth
