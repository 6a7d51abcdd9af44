#pragma once
// Song: a few bars of music rendered into a wrapping stereo mix, so a note or echo
// that rings past the last bar sounds at the start and the loop is seamless. It knows
// its key (a root note and a seven-step mode), places instrument notes and drum hits
// by beat, and makes melodies that move over the chords.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "sound/synth.hpp"

namespace prowl::synth {

enum class Tone { Flute, Brass, Marimba, Chip, Keys, Pluck, Pad, Bass, SubBass, Bell };
enum class Drum { Kick, Snare, HatClosed, HatOpen, Clap, TomLow, TomHigh, Shaker, Wood, Count };

using Mode = std::array<int, 7>;
inline constexpr Mode kMajor = {0, 2, 4, 5, 7, 9, 11};
inline constexpr Mode kMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr Mode kDorian = {0, 2, 3, 5, 7, 9, 10};
inline constexpr Mode kMixolydian = {0, 2, 4, 5, 7, 9, 10};

struct MelodyStyle {
    uint32_t seed = 1;
    int low = 7, high = 14;       // scale steps from the root
    double step = 0.5;            // beats per rhythm unit
    float rests = 0.1f;           // chance of a rest instead of a note
    float leaps = 0.25f;          // chance of a leap of a third or more between chord tones
};

class Song {
public:
    // `chords`: the scale step (0..6) of each bar's chord, repeated to fill `bars`.
    // With `tailSeconds` > 0 the song does not loop: it ends that long after its last bar.
    Song(float bpm, int bars, int root, Mode mode, std::vector<int> chords, int beatsPerBar = 4,
         double tailSeconds = 0.0);

    int bars() const { return bars_; }
    int beatsPerBar() const { return beatsPerBar_; }
    int chord(int bar) const { return chords_[size_t(bar) % chords_.size()]; }
    // MIDI note of scale step `i` (0 = root, 7 = an octave up, negative below).
    float Step(int i) const;
    // Scale steps of the chord of `bar`: root, third, fifth (and seventh), from `base` up.
    std::vector<int> ChordSteps(int bar, int base, int count = 3) const;

    void Note(Tone tone, double beat, double beats, float midi, float velocity, float pan = 0.f);
    void Hit(Drum drum, double beat, float velocity, float pan = 0.f);
    // One bar of a drum from a 16-step pattern: 'x' loud, 'o' soft, anything else rest.
    void Pattern(Drum drum, int bar, const std::string& steps, float velocity, float pan = 0.f);
    // A phrase of `bars` bars from `bar` on, as scale steps; `close` ends it on the root.
    struct NoteEvent { double beat, beats; int step; float velocity; };
    std::vector<NoteEvent> Phrase(const MelodyStyle& style, int bar, int bars, bool close, uint32_t seed) const;
    void Play(Tone tone, const std::vector<NoteEvent>& notes, float velocity, float pan = 0.f, int transpose = 0);

    Mix& mix() { return mix_; }
    // Adds the room and makes the clip at `level`.
    ClipPtr Finish(std::string name, float reverbSize, float reverbWet, Level level);

private:
    int64_t FrameAt(double beat) const;
    const std::vector<float>& DrumSample(Drum d);
    float bpm_;
    int bars_, root_, beatsPerBar_;
    Mode mode_;
    std::vector<int> chords_;
    Mix mix_;
    Noise noise_{7};
    std::array<std::vector<float>, size_t(Drum::Count)> drums_;
    using NoteKey = std::tuple<int, int, int64_t>;  // tone, pitch in cents, frames
    std::map<NoteKey, std::vector<float>> notes_;
};

}  // namespace prowl::synth
