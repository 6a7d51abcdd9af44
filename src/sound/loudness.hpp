#pragma once
// Loudness as the broadcast meters read it (ITU-R BS.1770 / EBU R128): K-weighted,
// gated integrated loudness in LUFS, and true peak in dBTP from 4x oversampling.
// Used to level every made clip and by the tests that check the mix.
#include <cstdint>

#include "sound/audio_clip.hpp"

namespace prowl {

struct Loudness {
    double integrated = -70.0;  // LUFS; -70 for silence
    double truePeak = -120.0;   // dBTP
};

// `samples` interleaved, `frames` frames of `channels` (1 or 2) at `rate`. A signal
// shorter than one 400 ms gating block is read as one block of its own length, so a
// click is measured while it sounds. `loop` reads the peak across the join too.
Loudness MeasureLoudness(const float* samples, int64_t frames, int channels, int rate, bool loop = false);
Loudness MeasureLoudness(const AudioClip& clip, bool loop = false);

// Largest true peak as a linear factor of full scale (1 = 0 dBTP).
double TruePeak(const float* samples, int64_t frames, int channels, bool loop = false);

}  // namespace prowl
