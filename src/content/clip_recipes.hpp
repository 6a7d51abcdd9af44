#pragma once
// The recipes of the game's clips, made by code with the synth: the music (four
// seamless loops, the menu's and three in-level tracks, and the two level-end jingles)
// and the sound effects (short mono clips, and loopable ambiences: rain, water, the
// player's walking and running footsteps, whose ends join without a seam).
#include <string_view>

#include "sound/audio_clip.hpp"

namespace prowl {

// "menuMusic", "ingameMusic", "ingameMusic_2", "ingameMusic_3", "gameOverMusic",
// "gameComplete"; nullptr for any other name.
ClipPtr ComposeMusic(std::string_view name);

// btnClickSound, cashCountSound, checkPointSound, rainSound, eatSound, coinPickSound,
// waterSound, walkSound, runSound, wolf_Roar, playerEatingSound, enemyDemage, enemyDeath,
// jumpBtnSound, strikeMiss, babyBorn, predatorGrowl; nullptr for any other name.
ClipPtr MakeEffect(std::string_view name);

}  // namespace prowl
