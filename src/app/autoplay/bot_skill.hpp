#pragma once
// BotSkill: how well the autoplay bot plays. Expert knows where every animal is, acts
// at once and steers with the analogue axes. Casual plays as a new player: it knows
// only what the screen shows (the camera's view and the mini-map's range) and searches
// for the rest, reacts to anything new after a human delay, and steers with the
// movement keys, aiming with a drifting error.
#include <optional>
#include <string_view>

namespace prowl {

enum class BotSkill { Expert, Casual };

struct SkillTraits {
    float reactionSeconds = 0.f;    // from something new to acting on it
    float aimNoiseDegrees = 0.f;    // spread of the drifting aim error
    float aimDriftSeconds = 1.f;    // how long the error takes to change
    bool screenOnly = false;        // knows only what the view and the mini-map show
    bool keySteering = false;       // W/A/S/D instead of the analogue axes
    float drinkBelow = 35.f;        // thirst points at which it goes to drink
    float drinkUpTo = 97.f;         // and the level it drinks to
    bool callsHelpersEarly = true;  // fire buttons for a closing predator or a near prey, not only when hurt
};

SkillTraits TraitsOf(BotSkill skill);
// "expert" or "casual".
std::optional<BotSkill> ParseBotSkill(std::string_view text);
const char* NameOf(BotSkill skill);

}  // namespace prowl
