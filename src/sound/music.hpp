#pragma once
// The game's music, composed by code: four seamless loops (menu and three in-level
// tracks) and the two level-end jingles.
#include <string_view>

#include "sound/audio_clip.hpp"

namespace prowl::synth {

// "menuMusic", "ingameMusic", "ingameMusic_2", "ingameMusic_3", "gameOverMusic",
// "gameComplete"; nullptr for any other name.
ClipPtr ComposeMusic(std::string_view name);

}  // namespace prowl::synth
