#pragma once
// The game's sound effects, made by code: short mono clips, and loopable ambiences
// (rain, water, the player's walking and running footsteps) whose ends join without a seam.
#include <string_view>

#include "sound/audio_clip.hpp"

namespace prowl::synth {

// btnClickSound, cashCountSound, checkPointSound, rainSound, eatSound, coinPickSound,
// waterSound, walkSound, runSound, wolf_Roar, playerEatingSound, enemyDemage, enemyDeath,
// jumpBtnSound, babyBorn; nullptr for any other name.
ClipPtr MakeEffect(std::string_view name);

}  // namespace prowl::synth
