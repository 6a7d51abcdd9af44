#pragma once
// The game's sound effects, made by code: short mono clips, and two loopable
// ambiences (rain, water) whose ends join without a seam.
#include <string_view>

#include "sound/audio_clip.hpp"

namespace prowl::synth {

// btnClickSound, cashCountSound, checkPointSound, rainSound, eatSound, coinPickSound,
// waterSound, wolf_Roar, playerEatingSound, enemyDemage, enemyDeath, jumpBtnSound,
// babyBorn; nullptr for any other name.
ClipPtr MakeEffect(std::string_view name);

}  // namespace prowl::synth
