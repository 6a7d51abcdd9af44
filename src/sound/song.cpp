/*
 * Renders notes and drum hits from formulas and adds them to one stereo mix. Note works out place,
 * length and pitch, has one of the tone functions fill a mono buffer, and keeps that buffer for
 * repeats; DrumSample does the same for drums. Phrase only composes a list of events from a seed,
 * and Play turns such a list into Note calls. Melodies and chords count in scale steps, seven to
 * the octave, which Step converts to MIDI pitch. Finish comes last, as it adds reverb to the whole
 * mix and makes the clip.
 */
#include "sound/song.hpp"

#include <algorithm>
#include <cmath>

namespace prowl::synth {
namespace {
constexpr float kDt = 1.f / float(kRate);

// Rounds down for negative a as well, with b positive: FloorDiv(-1, 7) is -1 where plain division
// gives 0. With Mod(-1, 7) = 6, step -1 becomes the seventh note of the octave below.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return ((a % b) + b) % b; }

// Seconds an instrument rings on after its note ends.
float Tail(Tone t) {
    // Note adds this to the buffer length, so it must cover the release a tone uses, or the sound
    // is cut off while still audible.
    switch (t) {
        case Tone::Marimba: return 0.6f;
        case Tone::Keys: return 0.35f;
        case Tone::Pluck: return 0.25f;
        case Tone::Pad: return 0.8f;
        case Tone::Bell: return 1.5f;
        case Tone::Flute: return 0.18f;
        case Tone::Brass: return 0.15f;
        default: return 0.08f;
    }
}

// One note's waveform into `buf`, for each tone.
struct NoteWave {
    int64_t n;   // frames, with the tail
    float f;     // Hz
    double dt;   // cycles per frame
    float hold;  // seconds the note is held, before its tail
};

// A held tone with a vibrato (`depth` deep at `hz`, growing in over 1 / `onset` seconds)
// and an ADSR envelope; `wave` gives the sample at a phase.
struct Vibrato { float depth, onset; double hz; };
struct Envelope { float attack, decay, sustain, release; };

template <class Wave>
void Held(std::vector<float>& buf, const NoteWave& w, Vibrato vib, Envelope env, Wave wave) {
    double ph = 0.0;
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        // The phase is summed frame by frame, so the changing pitch never makes the wave jump.
        // With the flute's depth of 0.006, a 440 Hz note swings by 2.64 Hz once a third of a
        // second has passed.
        ph += w.dt * (1.f + vib.depth * std::min(1.f, t * vib.onset) * Sine(t * vib.hz));
        buf[size_t(i)] = wave(ph) * Adsr(t, w.hold, env.attack, env.decay, env.sustain, env.release);
    }
}

void Flute(std::vector<float>& buf, const NoteWave& w, Noise& noise) {
    OnePole breath;
    breath.Cutoff(2500.f);
    // The breath filter and the noise carry state from call to call, so the wave function must run
    // exactly once per frame, in order.
    Held(buf, w, {0.006f, 3.f, 5.2}, {0.07f, 0.15f, 0.75f, 0.18f}, [&](double ph) {
        return Sine(ph) + 0.22f * Sine(2 * ph) + 0.07f * Sine(3 * ph) + 0.04f * breath.Low(noise.Next());
    });
}

void Brass(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    double ph2 = 0.0;
    Biquad lp;
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        float env = Adsr(t, w.hold, 0.035f, 0.25f, 0.7f, 0.15f);
        // The cutoff follows the envelope, from 1.5 to 7.5 times the pitch: 660 to 3300 Hz for a
        // 440 Hz note. It is refreshed every 32 frames to save work, and frame 0 sets it before
        // the first Run.
        if ((i & 31) == 0) lp.Lowpass(w.f * (1.5f + 6.f * env), 0.9f);
        ph += w.dt;
        // The second saw is 0.4% sharp, so at 440 Hz the pair beats about 1.76 times a second.
        ph2 += w.dt * 1.004;
        float v = lp.Run(0.5f * (Saw(ph, w.dt) + Saw(ph2, w.dt * 1.004)));
        buf[size_t(i)] = v * env;
    }
}

void Marimba(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    Decay d1(5.f), d2(22.f), d3(50.f);
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        ph += w.dt;
        // The higher partials die away faster, leaving the fundamental. The phase must stay
        // unwrapped, since 9.8 is not a whole number and a wrap would make that partial jump.
        float v = Sine(ph) * d1.Next() + 0.3f * Sine(4 * ph) * d2.Next() + 0.1f * Sine(9.8 * ph) * d3.Next();
        // Full until the hold ends, then a straight line to zero over the tail: 0.5 at 0.3 s after
        // release.
        float gate = t < w.hold ? 1.f : std::max(0.f, 1.f - (t - w.hold) / Tail(Tone::Marimba));
        buf[size_t(i)] = v * gate * std::min(1.f, t * 800.f);
    }
}

void Chip(std::vector<float>& buf, const NoteWave& w) {
    OnePole lp;
    lp.Cutoff(5000.f);
    Held(buf, w, {0.004f, 4.f, 6.0}, {0.005f, 0.08f, 0.55f, 0.06f}, [&](double ph) { return lp.Low(Pulse(ph, w.dt, 0.25f)); });
}

void Keys(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    Decay di(4.f), de(1.6f);
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        ph += w.dt;
        // The sine bends its own phase by this amount. It shrinks towards 0.04, so the note starts
        // bright and mellows.
        float index = 0.25f * di.Next() + 0.04f;
        float v = Sine(ph + index * Sine(ph)) + 0.15f * Sine(2 * ph);
        float env = de.Next() * (t < w.hold ? 1.f : std::max(0.f, 1.f - (t - w.hold) / Tail(Tone::Keys)));
        buf[size_t(i)] = v * env * std::min(1.f, t * 400.f);
    }
}

void Pluck(std::vector<float>& buf, const NoteWave& w, Noise& noise) {
    // Karplus-Strong: a noise burst circulating in a delay line one period long.
    size_t period = size_t(std::max(2.f, float(kRate) / w.f));
    // The minimum of two frames keeps k and next in different cells, even for very high notes.
    std::vector<float> line(period);
    OnePole color;
    color.Cutoff(std::min(9000.f, w.f * 8.f));
    for (auto& s : line) s = color.Low(noise.Next());
    size_t k = 0;
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        float gate = t < w.hold ? 1.f : 1.f - (t - w.hold) / Tail(Tone::Pluck);
        size_t next = k + 1 == period ? 0 : k + 1;
        float y = line[k];
        // Averaging neighbours wears down high frequencies first, and 0.996 makes the rest fade
        // too. Cells of 0.8 and 0.6 store about 0.697 for the next round.
        line[k] = 0.996f * 0.5f * (y + line[next]);
        k = next;
        buf[size_t(i)] = y * gate;
    }
}

void Pad(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    double ph2 = 0.0;
    Biquad lp;
    // The cutoff is five times the pitch, held at 2400 Hz for notes above 480 Hz.
    lp.Lowpass(std::min(2400.f, w.f * 5.f), 0.7f);
    double ph3 = 0.0;
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        ph += w.dt * 0.996;
        ph2 += w.dt;
        ph3 += w.dt * 1.004;
        float v = lp.Run((Saw(ph, w.dt) + Saw(ph2, w.dt) + Saw(ph3, w.dt)) * 0.33f);
        buf[size_t(i)] = v * Adsr(t, w.hold, 0.45f, 0.3f, 0.85f, Tail(Tone::Pad));
    }
}

void Bass(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    OnePole lp;
    lp.Cutoff(w.f * 4.f);
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        ph += w.dt;
        float v = Sine(ph) + 0.45f * lp.Low(Saw(ph, w.dt));
        // The envelope is applied after Soft, so the shaping does not change as the note fades.
        buf[size_t(i)] = Soft(v * 1.3f) * Adsr(t, w.hold, 0.006f, 0.2f, 0.65f, 0.07f);
    }
}

void SubBass(std::vector<float>& buf, const NoteWave& w) {
    double ph = 0.0;
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        ph += w.dt;
        float v = Sine(ph) + 0.2f * Sine(2 * ph);
        buf[size_t(i)] = v * Adsr(t, w.hold, 0.05f, 0.3f, 0.8f, 0.08f);
    }
}

void Bell(std::vector<float>& buf, const NoteWave& w) {
    static const float ratio[4] = {1.f, 2.76f, 5.4f, 8.93f};
    static const float amp[4] = {1.f, 0.5f, 0.25f, 0.12f};
    static const float decay[4] = {2.f, 3.5f, 6.f, 9.f};
    Decay d[4] = {Decay(decay[0]), Decay(decay[1]), Decay(decay[2]), Decay(decay[3])};
    for (int64_t i = 0; i < w.n; ++i) {
        float t = float(i) * kDt;
        float v = 0.f;
        // The pitch is constant, so the phase can be computed straight from i. The hold time is
        // not used here: it only lengthens the buffer, and the partials fade at their own rates.
        for (int p = 0; p < 4; ++p) v += amp[p] * Sine(double(i) * w.dt * ratio[p]) * d[p].Next();
        buf[size_t(i)] = v * std::min(1.f, t * 500.f);
    }
}
}  // namespace

// At least one bar and one chord are kept whatever is passed. The mix length is computed from
// bars_ and beatsPerBar_, so both must be declared before mix_: 8 bars of 4 beats at 120 bpm give
// 16 s plus the tail.
Song::Song(float bpm, int bars, int root, Mode mode, std::vector<int> chords, int beatsPerBar, double tailSeconds)
    : bpm_(bpm),
      bars_(std::max(1, bars)),
      root_(root),
      beatsPerBar_(beatsPerBar),
      mode_(mode),
      chords_(chords.empty() ? std::vector<int>{0} : std::move(chords)),
      mix_(double(bars_) * beatsPerBar_ * 60.0 / bpm + std::max(0.0, tailSeconds), 2, tailSeconds <= 0.0) {}

// With root 60, step 9 is 60 + 12 + mode_[2] and step -1 is 60 - 12 + mode_[6].
float Song::Step(int i) const { return float(root_ + 12 * FloorDiv(i, 7) + mode_[size_t(Mod(i, 7))]); }

std::vector<int> Song::ChordSteps(int bar, int base, int count) const {
    int d = chord(bar);
    std::vector<int> out;
    // The chord's tones (every other step from its root), lifted to sit at or above `base`.
    for (int k = 0; k < count; ++k) {
        // The first three tones are folded into the seven steps from base; later ones may lie
        // above. Chord 4 with base 0 gives 4, 6 and 8, where 8 drops to 1, so the sorted result is
        // 1, 4, 6. A fourth tone stays at 10.
        int s = d + 2 * k;
        while (s < base) s += 7;
        while (s >= base + 7 && k < 3) s -= 7;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Rounds from the absolute beat, so rounding errors do not add up along the song.
int64_t Song::FrameAt(double beat) const { return int64_t(std::llround(beat * 60.0 / bpm_ * kRate)); }

void Song::Note(Tone tone, double beat, double beats, float midi, float velocity, float pan) {
    const int64_t start = FrameAt(beat);
    const float hold = float(beats * 60.0 / bpm_);
    const float len = hold + Tail(tone);
    const int64_t n = int64_t(len * kRate);
    const float f = MidiHz(midi);
    const double dt = double(f) / kRate;
    // Songs repeat their notes bar after bar: each distinct one is rendered once.
    const NoteKey key{int(tone), int(std::lround(midi * 100.f)), n};
    // Velocity and pan are left out of the key because they are applied while mixing, so loud and
    // soft repeats share one buffer. Pitch is compared in hundredths of a semitone.
    if (auto it = notes_.find(key); it != notes_.end()) {
        mix_.AddBlock(start, it->second.data(), n, pan, velocity);
        return;
    }
    std::vector<float>& buf = notes_[key];
    buf.assign(size_t(std::max<int64_t>(0, n)), 0.f);
    const NoteWave wave{n, f, dt, hold};

    // Flute and Pluck draw from the shared noise_, so the order in which new notes are first
    // rendered affects their sound.
    switch (tone) {
        case Tone::Flute: Flute(buf, wave, noise_); break;
        case Tone::Brass: Brass(buf, wave); break;
        case Tone::Marimba: Marimba(buf, wave); break;
        case Tone::Chip: Chip(buf, wave); break;
        case Tone::Keys: Keys(buf, wave); break;
        case Tone::Pluck: Pluck(buf, wave, noise_); break;
        case Tone::Pad: Pad(buf, wave); break;
        case Tone::Bass: Bass(buf, wave); break;
        case Tone::SubBass: SubBass(buf, wave); break;
        case Tone::Bell: Bell(buf, wave); break;
    }
    mix_.AddBlock(start, buf.data(), n, pan, velocity);
}

const std::vector<float>& Song::DrumSample(Drum d) {
    auto& s = drums_[size_t(d)];
    if (!s.empty()) return s;
    // Each drum has its own fixed seed, so its sound does not depend on which drums or notes were
    // rendered before.
    Noise n(101 + uint32_t(d));
    // Calls fn once per frame in time order, which the functions below rely on to advance their
    // phase, filters and noise.
    auto make = [&](float seconds, auto&& fn) {
        s.resize(size_t(seconds * kRate));
        for (size_t i = 0; i < s.size(); ++i) s[i] = fn(float(i) * kDt);
    };
    switch (d) {
        case Drum::Kick: {
            double ph = 0.0;
            make(0.35f, [&](float t) {
                // The pitch drops from 160 Hz towards 45 Hz and is near 51 Hz after 0.1 s.
                ph += (45.0 + 115.0 * std::exp(-t * 30.f)) / kRate;
                return Soft(1.6f * Sine(ph) * std::exp(-t * 9.f)) + 0.3f * n.Next() * std::exp(-t * 300.f);
            });
            break;
        }
        case Drum::Snare: {
            Biquad bp;
            bp.Bandpass(3500.f, 0.6f);
            make(0.25f, [&](float t) {
                return 0.8f * bp.Run(n.Next()) * std::exp(-t * 17.f) + 0.5f * Sine(185.0 * t) * std::exp(-t * 28.f);
            });
            break;
        }
        case Drum::HatClosed:
        case Drum::HatOpen: {
            Biquad hp;
            hp.Highpass(7500.f, 0.8f);
            // Both hats share the filter and differ in decay and length. Each has faded below 2%
            // of its start when its sample ends.
            float decay = d == Drum::HatClosed ? 55.f : 10.f;
            make(d == Drum::HatClosed ? 0.08f : 0.4f, [&](float t) { return hp.Run(n.Next()) * std::exp(-t * decay); });
            break;
        }
        case Drum::Clap: {
            Biquad bp;
            bp.Bandpass(1300.f, 1.2f);
            make(0.3f, [&](float t) {
                float burst = 0.f;
                // Three bursts start at 0, 11 and 22 ms, and the longer tail sets in with the
                // third. Taking the maximum instead of a sum keeps the envelope at or below 1.
                for (int k = 0; k < 3; ++k) {
                    float u = t - 0.011f * float(k);
                    if (u >= 0.f) burst = std::max(burst, std::exp(-u * 180.f));
                }
                float tail = t > 0.022f ? std::exp(-(t - 0.022f) * 18.f) : 0.f;
                return 1.6f * bp.Run(n.Next()) * std::max(burst, tail);
            });
            break;
        }
        case Drum::TomLow:
        case Drum::TomHigh: {
            double ph = 0.0;
            float base = d == Drum::TomLow ? 95.f : 155.f;
            make(0.45f, [&](float t) {
                // The pitch starts at one and a half times base and settles: 142.5 to 95 Hz for
                // the low tom.
                ph += (base + base * 0.5f * std::exp(-t * 18.f)) / kRate;
                return Sine(ph) * std::exp(-t * 8.f) + 0.15f * n.Next() * std::exp(-t * 120.f);
            });
            break;
        }
        case Drum::Shaker: {
            Biquad hp;
            hp.Highpass(5000.f, 0.7f);
            make(0.09f, [&](float t) {
                float env = t < 0.02f ? t / 0.02f : std::exp(-(t - 0.02f) * 45.f);
                return hp.Run(n.Next()) * env;
            });
            break;
        }
        case Drum::Wood: {
            Biquad bp;
            bp.Bandpass(1750.f, 8.f);
            make(0.12f, [&](float t) {
                return 0.6f * Sine(1700.0 * t) * std::exp(-t * 45.f) + 2.f * bp.Run(n.Next()) * std::exp(-t * 60.f);
            });
            break;
        }
        case Drum::Count: break;
    }
    return s;
}

void Song::Hit(Drum drum, double beat, float velocity, float pan) {
    const auto& s = DrumSample(drum);
    int64_t start = FrameAt(beat);
    mix_.AddBlock(start, s.data(), int64_t(s.size()), pan, velocity);
}

void Song::Pattern(Drum drum, int bar, const std::string& steps, float velocity, float pan) {
    // The string fills one bar whatever its length: 16 characters over 4 beats are 0.25 beat each,
    // so index 4 falls on beat 1. An 'o' plays at half velocity, and characters other than 'x' and
    // 'o' are silent. The minimum of 1 avoids dividing by zero.
    double perStep = double(beatsPerBar_) / double(std::max<size_t>(1, steps.size()));
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == 'x') Hit(drum, bar * beatsPerBar_ + double(i) * perStep, velocity, pan);
        if (steps[i] == 'o') Hit(drum, bar * beatsPerBar_ + double(i) * perStep, velocity * 0.5f, pan);
    }
}

// The same arguments and chords always give the same phrase, as the random numbers come from the
// seed alone. The last bar uses an ending rhythm and finishes on step 0 of the scale if close is
// set, otherwise on step 4, in whichever octave is nearest.
std::vector<Song::NoteEvent> Song::Phrase(const MelodyStyle& style, int bar, int bars, bool close,
                                          uint32_t seed) const {
    // Rhythms of one bar in rhythm units (negative: a rest); eight units fill a bar of four
    // beats at half a beat per unit.
    static const std::vector<std::vector<int>> rhythms = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {1, 1, 2, 4}, {4, 2, 2},
        {2, 2, 4},    {3, 3, 2},    {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {2, -1, 1, 2, 2},
    };
    static const std::vector<std::vector<int>> endings = {{2, 2, 4}, {4, 4}, {2, 6}, {3, 5}};
    Noise rnd(seed * 2654435761u + 17u);
    const int unitsPerBar = int(std::lround(beatsPerBar_ / style.step));
    std::vector<NoteEvent> out;
    int cur = (style.low + style.high) / 2;
    for (int b = 0; b < bars; ++b) {
        bool last = b == bars - 1;
        const auto& base = last ? endings[size_t(rnd.Int(0, int(endings.size()) - 1))]
                                : rhythms[size_t(rnd.Int(0, int(rhythms.size()) - 1))];
        // Patterns are written for eight units; stretch them to the bar's unit count.
        int scale = std::max(1, unitsPerBar / 8);
        int unit = 0;
        for (size_t k = 0; k < base.size(); ++k) {
            int len = std::abs(base[k]) * scale;
            double beat = double(bar + b) * beatsPerBar_ + unit * style.step;
            // Kept because unit moves on before a note can be skipped, so a rest still takes up
            // its time.
            int atUnit = unit;
            unit += len;
            // Random rests spare the first note of a bar and the whole last bar. A random number
            // is drawn only if the earlier tests pass, so reordering them would change the rest of
            // the melody.
            if (base[k] < 0 || (!last && k > 0 && rnd.Uniform() < style.rests)) continue;
            // With scale 1, units 0, 2, 4 and 6 are strong. The rhythm 3, 1, 2, 2 starts notes at
            // 0, 3, 4 and 6, so only its second note is weak.
            bool strong = atUnit % (2 * scale) == 0;
            bool final = last && k + 1 == base.size();
            int chordRoot = chord(bar + b);
            auto isChordTone = [&](int s) {
                // Root, third and fifth of the chord in any octave: over chord 4, step 8 gives 4
                // and counts.
                int r = Mod(s - chordRoot, 7);
                return r == 0 || r == 2 || r == 4;
            };
            int next = cur;
            if (final) {
                int target = close ? 0 : 4;
                int best = cur, dist = 99;
                // The strict comparison lets the lower step win a tie. If the range holds no
                // target step, the current one stays.
                for (int s = style.low; s <= style.high; ++s)
                    if (Mod(s, 7) == target && std::abs(s - cur) < dist) best = s, dist = std::abs(s - cur);
                next = best;
            } else if (strong) {
                int reach = rnd.Uniform() < style.leaps ? 4 : 2;
                std::vector<int> options;
                // Strong notes move to another chord tone up to 2 steps away, or 4 for a leap.
                // With no candidate in range the pitch repeats.
                for (int s = cur - reach; s <= cur + reach; ++s)
                    if (s >= style.low && s <= style.high && isChordTone(s) && s != cur) options.push_back(s);
                if (!options.empty()) next = options[size_t(rnd.Int(0, int(options.size()) - 1))];
            } else {
                int dir = rnd.Uniform() < 0.5f ? -1 : 1;
                // Weak notes move one step and turn back at the edge of the range, which therefore
                // needs at least two steps.
                if (cur + dir < style.low || cur + dir > style.high) dir = -dir;
                next = cur + dir;
            }
            cur = next;
            float vel = strong ? 1.f : 0.8f;
            out.push_back({beat, len * style.step, cur, vel});
        }
    }
    return out;
}

void Song::Play(Tone tone, const std::vector<NoteEvent>& notes, float velocity, float pan, int transpose) {
    // Notes are held for 95% of their length, leaving a small gap before the next. Transpose is in
    // semitones and added after Step, so it can leave the scale.
    for (auto& e : notes) Note(tone, e.beat, e.beats * 0.95, Step(e.step) + float(transpose), velocity * e.velocity, pan);
}

ClipPtr Song::Finish(std::string name, float reverbSize, float reverbWet, Level level) {
    // Reverb goes in before the clip is made, so level applies to the sound with its echo. It
    // changes mix_ itself, so a second call would add it again.
    if (reverbWet > 0.f) mix_.Reverb(reverbSize, reverbWet);
    return mix_.ToClip(std::move(name), level);
}

}  // namespace prowl::synth
