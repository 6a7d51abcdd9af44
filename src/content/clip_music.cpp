/*
 * Composes the music as notes and drum patterns on a Song, one function per clip. Each function
 * sets up the song with its chords, lays the parts into it and ends with Finish, under the same
 * name that ComposeMusic matched. The loops take pads, bass and arpeggios from the bar's chord, so
 * a change to the chord list moves them together, while the jingles spell out their notes.
 */
#include <string>
#include <vector>

#include "content/clip_recipes.hpp"
#include "sound/song.hpp"

namespace prowl {
namespace {
using namespace synth;

// Every loop equally loud; the jingles, played over the effects, nearer the effects.
constexpr Level kLoop{-18.f}, kJingle{-16.f};

// Joins the sections into one chord list with an entry per bar. The total must match the song's
// bar count: the menu's 8 + 4 + 4 gives its 16.
std::vector<int> Bars(std::initializer_list<std::vector<int>> sections) {
    std::vector<int> out;
    for (auto& s : sections) out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Holds each chord tone for the whole bar, with odd and even scale steps panned to opposite sides.
// An odd negative step leaves -1 from % 2, which still counts as odd. The transpose is added after
// the scale lookup, so it counts semitones, not scale steps.
void PadChords(Song& s, int base, float vel, int transpose = 0) {
    for (int b = 0; b < s.bars(); ++b)
        for (int step : s.ChordSteps(b, base))
            s.Note(Tone::Pad, b * s.beatsPerBar(), s.beatsPerBar(), s.Step(step) + float(transpose), vel,
                   step % 2 ? -0.35f : 0.35f);
}

// The middle of a tune: its range of scale steps and its phrase's seed.
struct Bridge { int low, high; uint32_t seed; };
struct TuneMix { float velocity, bridgeVelocity, pan; };

// A 16-bar tune in four phrases, A A' B A'': a phrase and its answer on `m`, a bridge
// higher up, and the answer again to close.
void Tune(Song& s, Tone tone, const MelodyStyle& m, Bridge bridge, TuneMix mix) {
    // The three outer phrases share m.seed, which ties the answers to the opening phrase. The bar
    // numbers are fixed, so the song needs at least 16 bars.
    s.Play(tone, s.Phrase(m, 0, 4, false, m.seed), mix.velocity, mix.pan);
    s.Play(tone, s.Phrase(m, 4, 4, true, m.seed), mix.velocity, mix.pan);
    // Works on a copy, so the bridge keeps the style's step, rests and leaps and the closing
    // phrase still gets the original range.
    MelodyStyle hi = m;
    hi.low = bridge.low, hi.high = bridge.high;
    s.Play(tone, s.Phrase(hi, 8, 4, false, bridge.seed), mix.bridgeVelocity, mix.pan);
    s.Play(tone, s.Phrase(m, 12, 4, true, m.seed), mix.velocity, mix.pan);
}

// Calm and warm: a harp arpeggio and a flute over I-vi-IV-V in C major.
ClipPtr Menu() {
    Song s(84.f, 16, 60, kMajor, Bars({{0, 5, 3, 4, 0, 5, 3, 4}, {3, 4, 2, 5}, {0, 5, 3, 4}}));
    PadChords(s, -3, 0.09f);
    static const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int b = 0; b < s.bars(); ++b) {
        auto tones = s.ChordSteps(b, -2, 4);
        // Notes start every half beat but last 1.5 beats, so each rings on under the next two.
        for (int k = 0; k < 8; ++k)
            s.Note(Tone::Pluck, b * 4 + k * 0.5, 1.5, s.Step(tones[size_t(arp[k])]), k % 4 == 0 ? 0.4f : 0.28f,
                   k % 2 ? 0.4f : -0.4f);
        // Fourteen steps down a seven-note scale is two octaves, so the C chord's root goes from
        // 60 to 36. The same offset sets the bass in the other loops.
        s.Note(Tone::SubBass, b * 4, 3.9, s.Step(s.chord(b) - 14), 0.45f);
    }
    MelodyStyle m{.seed = 11, .low = 7, .high = 14, .step = 0.5, .rests = 0.08f, .leaps = 0.3f};
    Tune(s, Tone::Flute, m, {9, 16, 23}, {0.42f, 0.45f, 0.1f});
    for (int b = 8; b < 16; ++b) s.Pattern(Drum::Shaker, b, "o.x.o.x.o.x.o.x.", 0.12f, 0.3f);
    return s.Finish("menuMusic", 0.85f, 0.35f, kLoop);
}

// Adventurous: brass over a driving beat, i-VI-III-VII in D minor.
ClipPtr Ingame1() {
    Song s(112.f, 16, 62, kMinor, Bars({{0, 5, 2, 6, 0, 5, 2, 6}, {3, 5, 6, 0}, {0, 5, 2, 6}}));
    PadChords(s, -4, 0.08f);
    for (int b = 0; b < s.bars(); ++b) {
        float root = s.Step(s.chord(b) - 14);
        for (int k = 0; k < 8; ++k) s.Note(Tone::Bass, b * 4 + k * 0.5, 0.4, root + (k == 3 || k == 7 ? 12.f : 0.f),
                                           k % 2 ? 0.32f : 0.42f);
        auto tones = s.ChordSteps(b, 7, 3);
        // Three tones cycle over sixteen quarter-beat notes, so the figure shifts against the
        // beat. Since 15 % 3 is 0, a bar ends on the tone it began with.
        for (int k = 0; k < 16; ++k)
            s.Note(Tone::Pluck, b * 4 + k * 0.25, 0.25, s.Step(tones[size_t(k % 3)]), 0.1f, -0.5f);
        // True in bars 3, 7, 11 and 15, the last of each four-bar phrase, so the fill leads into
        // the next one.
        bool fill = b % 4 == 3;
        s.Pattern(Drum::Kick, b, fill ? "x.....x.x.x.x..." : "x.....x.x.......", 0.8f);
        s.Pattern(Drum::Snare, b, fill ? "....x.......xoxx" : "....x.......x...", 0.36f, 0.1f);
        s.Pattern(Drum::HatClosed, b, "x.o.x.o.x.o.x.o.", 0.22f, 0.3f);
    }
    MelodyStyle m{.seed = 5, .low = 4, .high = 11, .step = 0.5, .rests = 0.12f, .leaps = 0.25f};
    Tune(s, Tone::Brass, m, {7, 13, 9}, {0.4f, 0.42f, 0.15f});
    return s.Finish("ingameMusic", 0.6f, 0.22f, kLoop);
}

// Jungle: marimba over toms, shaker and woodblock, A dorian.
ClipPtr Ingame2() {
    Song s(96.f, 16, 57, kDorian, Bars({{0, 3, 0, 6, 0, 3, 0, 6}, {3, 3, 6, 6}, {0, 3, 0, 6}}));
    PadChords(s, -3, 0.07f);
    for (int b = 0; b < s.bars(); ++b) {
        float root = s.Step(s.chord(b) - 14);
        s.Note(Tone::Pluck, b * 4, 1.4, root, 0.55f);
        // Seven is added in semitones, so this is a perfect fifth over the root whatever the
        // chord.
        s.Note(Tone::Pluck, b * 4 + 1.5, 1.0, root + 7.f, 0.4f);
        s.Note(Tone::Pluck, b * 4 + 2.5, 1.4, root, 0.5f);
        s.Pattern(Drum::TomLow, b, "x..x..x...x.x...", 0.6f, -0.2f);
        s.Pattern(Drum::TomHigh, b, b % 2 ? "......x.....x.xx" : "......x.......x.", 0.45f, 0.3f);
        s.Pattern(Drum::Shaker, b, "oxoxoxoxoxoxoxox", 0.16f, 0.5f);
        s.Pattern(Drum::Wood, b, "..x...x...x..x..", 0.22f, -0.5f);
        s.Pattern(Drum::Kick, b, "x.......x.......", 0.45f);
    }
    MelodyStyle m{.seed = 3, .low = 7, .high = 15, .step = 0.5, .rests = 0.1f, .leaps = 0.35f};
    s.Play(Tone::Marimba, s.Phrase(m, 0, 4, false, 3), 0.5f, -0.1f);
    s.Play(Tone::Marimba, s.Phrase(m, 4, 4, true, 3), 0.5f, -0.1f);
    s.Play(Tone::Marimba, s.Phrase(m, 8, 4, false, 31), 0.5f, -0.1f);
    // Same style, bars and seed as the line above, so it doubles the bridge; keep the two calls in
    // step when changing either.
    s.Play(Tone::Marimba, s.Phrase(m, 8, 4, false, 31), 0.22f, 0.4f, 12);
    s.Play(Tone::Marimba, s.Phrase(m, 12, 4, true, 3), 0.5f, -0.1f);
    return s.Finish("ingameMusic_2", 0.7f, 0.25f, kLoop);
}

// Upbeat chase: a chip lead with echo, keys stabs and four-on-the-floor, vi-IV-I-V in G.
ClipPtr Ingame3() {
    // 8 + 4 + 8 chords for 20 bars. Tune covers only 16, so the phrases are laid by hand, with the
    // opening pair played again after the bridge.
    Song s(128.f, 20, 67, kMajor, Bars({{5, 3, 0, 4, 5, 3, 0, 4}, {3, 4, 2, 5}, {5, 3, 0, 4, 5, 3, 0, 4}}));
    MelodyStyle m{.seed = 8, .low = 0, .high = 8, .step = 0.5, .rests = 0.2f, .leaps = 0.3f};
    s.Play(Tone::Chip, s.Phrase(m, 0, 4, false, 8), 0.3f);
    s.Play(Tone::Chip, s.Phrase(m, 4, 4, true, 8), 0.3f);
    MelodyStyle hi = m;
    hi.low = 3, hi.high = 10;
    s.Play(Tone::Chip, s.Phrase(hi, 8, 4, false, 41), 0.3f);
    s.Play(Tone::Chip, s.Phrase(m, 12, 4, false, 8), 0.3f);
    s.Play(Tone::Chip, s.Phrase(m, 16, 4, true, 8), 0.3f);
    // Echo on the lead alone; the beat stays dry.
    s.mix().Echo(float(0.75 * 60.0 / 128.0), 0.35f, 0.35f, 0.4f, true);
    // These parts must come after the Echo call, which works on what the mix already holds. Its
    // delay is three quarters of a beat, 0.75 * 60 / 128 or about 0.35 s, so a new tempo needs the
    // 128 there changed too.
    for (int b = 0; b < s.bars(); ++b) {
        float root = s.Step(s.chord(b) - 14);
        // The bass plays at 0.5, 1.5, 2.5 and 3.5, between the kicks on the beats.
        for (int k = 0; k < 4; ++k) s.Note(Tone::Bass, b * 4 + k + 0.5, 0.4, root + (k % 2 ? 12.f : 0.f), 0.4f);
        for (double beat : {0.0, 1.5, 3.0})
            for (int step : s.ChordSteps(b, -3))
                s.Note(Tone::Keys, b * 4 + beat, 0.6, s.Step(step), 0.14f, step % 2 ? -0.3f : 0.3f);
        bool fill = b % 4 == 3;
        s.Pattern(Drum::Kick, b, "x...x...x...x...", 0.8f);
        s.Pattern(Drum::Clap, b, fill ? "....x.......x.xx" : "....x.......x...", 0.45f);
        s.Pattern(Drum::HatOpen, b, "..x...x...x...x.", 0.16f, 0.25f);
        s.Pattern(Drum::HatClosed, b, "o.o.o.o.o.o.o.o.", 0.12f, -0.25f);
    }
    return s.Finish("ingameMusic_3", 0.5f, 0.18f, kLoop);
}

// The level is lost: a sagging brass line down to a dark C minor chord.
ClipPtr GameOver() {
    Song s(96.f, 1, 60, kMinor, {0}, 7, 1.0);
    static const float line[4] = {67.f, 66.f, 65.f, 64.f};
    // Falls a semitone per beat and holds the fourth note, which starts on beat 3 where the chord,
    // sub bass and tom come in.
    for (int k = 0; k < 4; ++k) s.Note(Tone::Brass, k, k == 3 ? 3.5 : 0.9, line[k] - 12.f, 0.55f);
    for (int k = 0; k < 4; ++k) s.Note(Tone::Bass, k, 0.9, line[k] - 24.f, 0.4f);
    for (float n : {48.f, 51.f, 55.f}) s.Note(Tone::Pad, 3, 4.5, n, 0.2f);
    s.Note(Tone::SubBass, 3, 4.5, 36.f, 0.5f);
    s.Hit(Drum::TomLow, 3, 0.7f);
    return s.Finish("gameOverMusic", 0.6f, 0.3f, kJingle);
}

// The level is won: a rising fanfare that lands on a bright C major chord.
ClipPtr Complete() {
    Song s(140.f, 2, 72, kMajor, {0, 0}, 4, 1.4);
    static const float up[6] = {72.f, 76.f, 79.f, 84.f, 79.f, 84.f};
    static const double at[6] = {0.0, 0.5, 1.0, 1.5, 2.25, 2.5};
    for (int k = 0; k < 6; ++k) {
        // The sixth note starts at 2.5 and is held; the chord, bass, kick and hat below repeat
        // that 2.5, so they move with it.
        double len = k == 5 ? 4.5 : 0.45;
        s.Note(Tone::Brass, at[k], len, up[k] - 12.f, 0.5f, -0.2f);
        s.Note(Tone::Chip, at[k], len, up[k], 0.14f, 0.2f);
    }
    for (float n : {60.f, 64.f, 67.f, 72.f}) s.Note(Tone::Pad, 2.5, 5.0, n, 0.16f);
    // The delay grows with pitch, rolling the chord upwards: 84 sounds at beat 2.5 and 96 at 2.86.
    for (float n : {84.f, 88.f, 91.f, 96.f}) s.Note(Tone::Bell, 2.5 + (n - 84.f) * 0.03, 0.5, n, 0.12f, 0.4f);
    s.Note(Tone::SubBass, 2.5, 5.0, 36.f, 0.45f);
    s.Pattern(Drum::Snare, 0, "..........oooxxx", 0.35f);
    s.Hit(Drum::Kick, 2.5, 0.8f);
    s.Hit(Drum::HatOpen, 2.5, 0.3f);
    return s.Finish("gameComplete", 0.6f, 0.3f, kJingle);
}

}  // namespace

ClipPtr ComposeMusic(std::string_view name) {
    if (name == "menuMusic") return Menu();
    if (name == "ingameMusic") return Ingame1();
    if (name == "ingameMusic_2") return Ingame2();
    if (name == "ingameMusic_3") return Ingame3();
    if (name == "gameOverMusic") return GameOver();
    if (name == "gameComplete") return Complete();
    return nullptr;
}

}  // namespace prowl
