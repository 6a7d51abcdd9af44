#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/clip_recipes.hpp"
#include "sound/song.hpp"
#include "sound/synth.hpp"
#include "sound/voice.hpp"

namespace prowl {
namespace {
using namespace synth;

constexpr float kDt = 1.f / float(kRate);
// How loud each kind of clip is made; footsteps sit above the level music (-18) so
// they are heard over it.
constexpr Level kEffect{-14.f}, kButton{-18.f}, kAmbience{-20.f};

int64_t At(float seconds) { return int64_t(seconds * kRate); }

ClipPtr Click() {
    Mix m(0.08, 1, false);
    Noise n(3);
    double ph = 0.0;
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        ph += (1100.0 + 500.0 * std::exp(-t * 120.f)) / kRate;
        m.Add(i, (Sine(ph) + 0.3f * Sine(ph * 2.7)) * std::exp(-t * 85.f) + 0.4f * n.Next() * std::exp(-t * 900.f));
    }
    return m.ToClip("btnClickSound", kButton);
}

ClipPtr CashCount() {
    Mix m(1.3, 1, false);
    for (int k = 0; k < 14; ++k) {
        float start = 0.08f * float(k);
        // Round ticks, a sine with a soft second harmonic: bright enough to count by,
        // without the hiss of a square wave's upper partials.
        float hz = 1250.f + 30.f * float(k);
        for (int64_t i = 0; i < At(0.12f); ++i) {
            float t = float(i) * kDt;
            float v = Sine(hz * t) * 0.8f + Sine(hz * 2.f * t) * 0.25f * std::exp(-t * 60.f);
            m.Add(At(start) + i, v * std::exp(-t * 45.f));
        }
    }
    return m.ToClip("cashCountSound", Level{-15.f});
}

ClipPtr CheckPoint() {
    Song s(120.f, 1, 88, kMajor, {0}, 4, 1.4);
    s.Note(Tone::Bell, 0.0, 0.5, 88.f, 0.6f, -0.2f);   // E6
    s.Note(Tone::Bell, 0.5, 1.0, 95.f, 0.6f, 0.2f);    // B6
    s.Note(Tone::Keys, 0.5, 1.0, 76.f, 0.25f);
    Mix& st = s.mix();
    // The effects source is mono: fold the two sides together.
    Mix m(double(st.frames()) / kRate, 1, false);
    for (int64_t i = 0; i < st.frames(); ++i) m.Add(i, 0.5f * (st.At(i, 0) + st.At(i, 1)));
    m.Reverb(0.5f, 0.2f);
    return m.ToClip("checkPointSound", kEffect);
}

ClipPtr Rain() {
    // A minute long, so one shot lasts a whole shower; every part wraps so it also loops.
    constexpr double len = 60.0;
    Mix m(len, 1, true);
    Noise n(42);
    std::vector<float> white(size_t(m.frames()));
    for (auto& w : white) w = n.Next();
    Biquad lp, hp;
    lp.Lowpass(5500.f, 0.6f);
    hp.Highpass(350.f, 0.6f);
    OnePole body;
    body.Cutoff(900.f);
    auto rain = [&](int64_t i) {
        return hp.Run(lp.Run(white[size_t(i)])) * 0.5f + body.Low(white[size_t(i)]) * 0.6f;
    };
    // The filters run over the end first, so the start continues from there.
    for (int64_t i = m.frames() - kRate / 10; i < m.frames(); ++i) rain(i);
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        // Gusts: whole cycles over the loop, so the ends meet.
        float gust = 0.75f + 0.15f * Sine(t * 3.0 / len) + 0.1f * Sine(t * 7.0 / len + 0.3);
        m.At(i, 0) = rain(i) * gust;
    }
    // Drops on leaves and puddles.
    int drops = int(len * 35.0);
    for (int d = 0; d < drops; ++d) {
        int64_t start = int64_t(n.Uniform() * float(m.frames()));
        float hz = 1200.f + 3500.f * n.Uniform();
        float amp = 0.15f + 0.5f * n.Uniform() * n.Uniform();
        double ph = 0.0;
        Decay fall(160.f);
        for (int64_t i = 0; i < At(0.025f); ++i) {
            float t = float(i) * kDt;
            ph += (hz * (1.f + 2.f * t)) / kRate;
            m.Add(start + i, Sine(ph) * amp * fall.Next());
        }
    }
    return m.ToClip("rainSound", kAmbience);
}

ClipPtr Eat() {
    // A bite: teeth click, then a burst of crackles as the bone gives.
    Mix m(0.55, 1, false);
    Noise n(9);
    Biquad bp;
    bp.Bandpass(2800.f, 1.5f);
    OnePole thumpLp;
    thumpLp.Cutoff(300.f);
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        float crackle = 0.f;
        if (t > 0.02f && t < 0.32f && n.Uniform() < 0.08f * std::exp(-(t - 0.02f) * 6.f)) crackle = n.Next() * 6.f;
        float v = bp.Run(crackle) + thumpLp.Low(n.Next()) * 3.f * std::exp(-t * 25.f);
        float click = t < 0.01f ? Sine(t * 3200.f) * (1.f - t / 0.01f) : 0.f;
        m.Add(i, v * std::exp(-t * 6.f) + click * 0.6f);
    }
    return m.ToClip("eatSound", kEffect);
}

ClipPtr Coin() {
    Mix m(0.4, 1, false);
    auto tone = [&](float start, float hz, float len, float decay) {
        for (int64_t i = 0; i < At(len); ++i) {
            float t = float(i) * kDt;
            m.Add(At(start) + i, Pulse(hz * t, hz / kRate, 0.5f) * std::exp(-t * decay) * std::min(1.f, t * 2000.f));
        }
    };
    tone(0.f, 987.8f, 0.075f, 4.f);     // B5
    tone(0.075f, 1318.5f, 0.32f, 9.f);  // E6
    return m.ToClip("coinPickSound", kEffect);
}

ClipPtr Water() {
    // Lapping water with bubbles; the swell runs whole cycles over the loop.
    constexpr double len = 4.0;
    Mix m(len, 1, true);
    Noise n(77);
    OnePole lp1, lp2;
    lp1.Cutoff(700.f);
    lp2.Cutoff(700.f);
    for (int lap = 0; lap < 2; ++lap) {
        Noise w(5);
        for (int64_t i = 0; i < m.frames(); ++i) {
            float t = float(i) * kDt;
            float swell = 0.55f + 0.45f * Sine(t * 2.0 / len) * Sine(t * 3.0 / len + 0.25);
            float v = lp2.Low(lp1.Low(w.Next())) * 3.f * (0.4f + 0.6f * swell * swell);
            if (lap == 1) m.At(i, 0) = v;
        }
    }
    for (int b = 0; b < int(len * 9.0); ++b) {
        int64_t start = int64_t(n.Uniform() * float(m.frames()));
        float hz = 350.f + 650.f * n.Uniform();
        float blen = 0.025f + 0.05f * n.Uniform();
        float amp = 0.2f + 0.3f * n.Uniform();
        double ph = 0.0;
        for (int64_t i = 0; i < At(blen); ++i) {
            float t = float(i) * kDt;
            ph += hz * (1.f + 1.5f * t / blen) / kRate;
            float env = std::sin(kPi * t / blen);
            m.Add(start + i, Sine(ph) * amp * env * env);
        }
    }
    return m.ToClip("waterSound", kAmbience);
}

// Soft padded paws on grass, as a loop: a quiet rustle bed under the footfalls, which come
// in strides of `perStride` falls `gap` seconds apart, a stride every `stride` seconds.
ClipPtr Footsteps(const char* name, double len, float stride, int perStride, float gap, float thud, uint32_t seed,
                  Level level) {
    Mix m(len, 1, true);
    // The bed runs two laps through its filters and keeps the second, so its end leads
    // into its start.
    OnePole lp;
    lp.Cutoff(900.f);
    OnePole hp;
    hp.Cutoff(150.f);
    for (int lap = 0; lap < 2; ++lap) {
        Noise w(seed);
        for (int64_t i = 0; i < m.frames(); ++i) {
            float v = hp.High(lp.Low(w.Next())) * 0.35f;
            if (lap == 1) m.At(i, 0) = v;
        }
    }
    Noise n(seed + 1);
    const int strides = int(std::lround(len / stride));
    for (int k = 0; k < strides; ++k)
        for (int f = 0; f < perStride; ++f) {
            float start = 0.05f + float(k) * stride + float(f) * gap + 0.008f * n.Next();
            float amp = 0.75f + 0.25f * n.Uniform();
            Biquad bp;
            bp.Bandpass(1100.f + 500.f * n.Uniform(), 1.2f);
            for (int64_t i = 0; i < At(0.16f); ++i) {
                float t = float(i) * kDt;
                // A soft onset: paws, not boots.
                float env = std::min(1.f, t / 0.006f) * std::exp(-t * 28.f);
                float rustle = bp.Run(n.Next()) * 1.6f;
                float body = Sine(80.f * t) * thud * std::exp(-t * 40.f);
                m.Add(At(start) + i, (rustle + body) * env * amp);
            }
        }
    return m.ToClip(name, level);
}

ClipPtr Roar() {
    // A big cat's roar: a low fundamental (about 50-130 Hz) driven hard through a wide
    // open throat (broad, low formants), with the chest's body under it.
    Mix m(2.3, 1, false);
    const Call c{.times = {0.f, 0.3f, 0.95f, 1.65f, 2.15f},
                 .hz = {62.f, 128.f, 112.f, 74.f, 52.f},
                 .formants = {300.f, 720.f, 1750.f},
                 .roughness = 0.45f,
                 .flutterHz = 23.f,
                 .breath = 0.18f,
                 .jitter = 0.03f,
                 .formantQ = 1.1f,
                 .chest = 0.45f};
    Voice(m, 0.f, c, {0.f, 0.22f, 1.35f, 2.2f}, {0.f, 1.f, 0.85f, 0.f}, 13, 1.f);
    // Air rushing out with the roar, low and soft.
    Noise n(14);
    Biquad bp;
    bp.Bandpass(700.f, 0.7f);
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        float env = std::min(1.f, t * 5.f) * std::max(0.f, 1.f - t / 2.2f);
        m.Add(i, bp.Run(n.Next()) * 0.12f * env);
    }
    return m.ToClip("wolf_Roar", kEffect);
}

ClipPtr Growl() {
    // A predator's warning: a low, rattling snarl that swells and holds, shorter and
    // rougher than the roar, with a breathy throat.
    Mix m(1.3, 1, false);
    const Call c{.times = {0.f, 0.3f, 0.85f, 1.2f},
                 .hz = {78.f, 104.f, 96.f, 70.f},
                 .formants = {420.f, 1100.f, 2400.f},
                 .roughness = 0.85f,
                 .flutterHz = 34.f,
                 .breath = 0.3f,
                 .jitter = 0.05f,
                 .formantQ = 1.6f,
                 .chest = 0.3f};
    Voice(m, 0.f, c, {0.f, 0.35f, 0.95f, 1.25f}, {0.f, 1.f, 0.9f, 0.f}, 17, 1.f);
    return m.ToClip("predatorGrowl", kEffect);
}

ClipPtr PlayerEating() {
    // Slow, wet chewing: squelches on a jaw rhythm, then a gulp.
    Mix m(1.8, 1, false);
    Noise n(21);
    for (int k = 0; k < 5; ++k) {
        // Never before the clip's start, where the chew would lose its fade-in.
        float start = 0.03f + 0.28f * float(k) + 0.03f * n.Next();
        Biquad bp;
        float from = 300.f + 80.f * n.Uniform();
        for (int64_t i = 0; i < At(0.2f); ++i) {
            float t = float(i) * kDt;
            if ((i & 31) == 0) bp.Bandpass(from + 900.f * t / 0.2f, 3.f);
            float env = std::sin(kPi * std::min(1.f, t / 0.2f));
            float thump = Sine(75.f * t) * std::exp(-t * 30.f);
            m.Add(At(start) + i, (bp.Run(n.Next()) * 2.5f + thump * 0.6f) * env);
        }
    }
    double ph = 0.0;
    for (int64_t i = 0; i < At(0.22f); ++i) {
        float t = float(i) * kDt;
        ph += (320.0 - 500.0 * t) / kRate;
        m.Add(At(1.45f) + i, Sine(ph) * std::sin(kPi * t / 0.22f) * 0.5f);
    }
    return m.ToClip("playerEatingSound", kEffect);
}

// A prey animal's cry from the clip's start: the call, its envelope (seconds, gains), its seed.
struct Cry {
    Call call;
    std::vector<float> envT, envV;
    uint32_t seed;
};

const Cry kHurt{{.times = {0.f, 0.08f, 0.3f, 0.42f}, .hz = {620.f, 900.f, 700.f, 520.f}, .formants = {1200.f, 2600.f},
                 .roughness = 0.5f, .flutterHz = 22.f, .breath = 0.1f},
                {0.f, 0.02f, 0.32f, 0.45f}, {0.f, 1.f, 0.7f, 0.f}, 31};
const Cry kDying{{.times = {0.f, 0.1f, 0.9f, 1.1f}, .hz = {760.f, 820.f, 330.f, 240.f}, .formants = {1000.f, 2300.f},
                  .roughness = 0.6f, .flutterHz = 14.f, .breath = 0.2f},
                 {0.f, 0.03f, 0.7f, 1.1f}, {0.f, 1.f, 0.6f, 0.f}, 32};

void AddCry(Mix& m, const Cry& c) { Voice(m, 0.f, c.call, c.envT, c.envV, c.seed, 1.f); }

ClipPtr PreyHurt() {
    Mix m(0.5, 1, false);
    AddCry(m, kHurt);
    return m.ToClip("enemyDemage", kEffect);
}

ClipPtr PreyDeath() {
    Mix m(1.4, 1, false);
    AddCry(m, kDying);
    // The body drops.
    Noise n(33);
    OnePole lp;
    lp.Cutoff(250.f);
    for (int64_t i = 0; i < At(0.3f); ++i) {
        float t = float(i) * kDt;
        m.Add(At(1.05f) + i, (Sine(60.f * t) + lp.Low(n.Next()) * 2.f) * std::exp(-t * 14.f) * 0.8f);
    }
    return m.ToClip("enemyDeath", kEffect);
}

ClipPtr Swish() {
    Mix m(0.38, 1, false);
    Noise n(55);
    Biquad bp, lp;
    lp.Lowpass(2500.f, 0.7f);
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        float u = t / 0.38f;
        // The air moved by a paw: a sweep that stays under about 2 kHz, so it whooshes
        // instead of hissing.
        if ((i & 15) == 0) bp.Bandpass(350.f + 1500.f * std::sin(kPi * std::min(1.f, u * 1.3f)), 1.6f);
        float env = u < 0.3f ? u / 0.3f : std::max(0.f, (1.f - u) / 0.7f);
        m.Add(i, lp.Run(bp.Run(n.Next())) * env * env);
    }
    return m.ToClip("jumpBtnSound", kEffect);
}

ClipPtr StrikeMiss() {
    Mix m(0.26, 1, false);
    Noise n(56);
    Biquad bp, lp;
    lp.Lowpass(3200.f, 0.7f);
    for (int64_t i = 0; i < m.frames(); ++i) {
        float t = float(i) * kDt;
        float u = t / 0.26f;
        // A paw through empty air: quicker and higher than the attack's own swish, falling
        // away at the end, so a miss sounds unlike a blow.
        if ((i & 15) == 0) bp.Bandpass(1800.f - 1300.f * u, 2.2f);
        float env = u < 0.15f ? u / 0.15f : std::max(0.f, (1.f - u) / 0.85f);
        m.Add(i, lp.Run(bp.Run(n.Next())) * env * env * 1.4f);
    }
    return m.ToClip("strikeMiss", kEffect);
}

ClipPtr BabyBorn() {
    // A music-box twinkle, then the cub's first little mew.
    Song s(150.f, 1, 84, kMajor, {0}, 4, 0.8);
    static const float notes[5] = {84.f, 88.f, 91.f, 96.f, 100.f};
    for (int k = 0; k < 5; ++k) s.Note(Tone::Bell, k * 0.25, 0.25, notes[k], 0.3f);
    Mix& st = s.mix();
    Mix m(double(st.frames()) / kRate + 0.3, 1, false);
    for (int64_t i = 0; i < st.frames(); ++i) m.Add(i, 0.5f * (st.At(i, 0) + st.At(i, 1)));
    const Call c{.times = {0.f, 0.12f, 0.35f, 0.5f},
                 .hz = {900.f, 1350.f, 1200.f, 850.f},
                 .formants = {1500.f, 3200.f},
                 .breath = 0.15f,
                 .jitter = 0.02f};
    Voice(m, 0.55f, c, {0.f, 0.05f, 0.35f, 0.52f}, {0.f, 1.f, 0.8f, 0.f}, 61, 0.6f);
    return m.ToClip("babyBorn", kEffect);
}

}  // namespace

ClipPtr MakeEffect(std::string_view name) {
    if (name == "btnClickSound") return Click();
    if (name == "cashCountSound") return CashCount();
    if (name == "checkPointSound") return CheckPoint();
    if (name == "rainSound") return Rain();
    if (name == "eatSound") return Eat();
    if (name == "coinPickSound") return Coin();
    if (name == "waterSound") return Water();
    if (name == "walkSound") return Footsteps("walkSound", 3.6, 0.6f, 2, 0.3f, 0.8f, 91, Level{-16.f});
    if (name == "runSound") return Footsteps("runSound", 3.0, 0.375f, 4, 0.06f, 1.2f, 92, Level{-15.f});
    if (name == "wolf_Roar") return Roar();
    if (name == "predatorGrowl") return Growl();
    if (name == "playerEatingSound") return PlayerEating();
    if (name == "enemyDemage") return PreyHurt();
    if (name == "enemyDeath") return PreyDeath();
    if (name == "jumpBtnSound") return Swish();
    if (name == "strikeMiss") return StrikeMiss();
    if (name == "babyBorn") return BabyBorn();
    return nullptr;
}

}  // namespace prowl
