#include "app/autoplay/bot_skill.hpp"

namespace prowl {

SkillTraits TraitsOf(BotSkill skill) {
    SkillTraits t;
    if (skill == BotSkill::Casual) {
        t.reactionSeconds = 0.35f;
        t.aimNoiseDegrees = 14.f;
        t.aimDriftSeconds = 0.8f;
        t.screenOnly = true;
        t.keySteering = true;
        // A new player drinks when the bar warns and stops once it looks fine.
        t.drinkBelow = 25.f;
        t.drinkUpTo = 80.f;
        t.callsHelpersEarly = false;
    }
    return t;
}

std::optional<BotSkill> ParseBotSkill(std::string_view text) {
    if (text == "expert") return BotSkill::Expert;
    if (text == "casual") return BotSkill::Casual;
    return std::nullopt;
}

const char* NameOf(BotSkill skill) { return skill == BotSkill::Casual ? "casual" : "expert"; }

}  // namespace prowl
