#pragma once
// WriteWav: saves a clip as a 16-bit PCM RIFF/WAVE file, to listen to or inspect it.
#include <filesystem>

#include "sound/audio_clip.hpp"

namespace prowl {

// False (with a warning) when the clip is malformed or the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace prowl
