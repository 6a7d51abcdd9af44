/*
 * Connects the command line to the bot and turns the bot's report into an exit code. Starting
 * checks the level range, sets the input and steering modes, then gives the bot a shared report;
 * finishing fills in levels without a result and judges the whole. The report is held here as well
 * as by the bot, so the two calls belong in that order around the run loop.
 */
#include "app/autoplay/autoplay.hpp"

#include <cstdio>
#include <memory>

#include "app/autoplay/autoplay_bot.hpp"
#include "app/autoplay/bot_skill.hpp"
#include "app/autoplay/level_range.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/player/fish_controller.hpp"
#include "scenes/level_data.hpp"

namespace prowl {

namespace {
std::shared_ptr<AutoplayReport>& Report() {
    static std::shared_ptr<AutoplayReport> report;
    return report;
}
}  // namespace

int StartAutoplay(const AppOptions& o) {
    Report().reset();
    if (!o.autoplay) return 0;
    std::string error;
    std::optional<LevelRange> range = ParseLevelRange(o.levels, LevelTable::Shared().Count(), error);
    if (!range) {
        std::fprintf(stderr, "prowl: %s\n", error.c_str());
        return 2;
    }
    // A skill text that does not parse plays as expert.
    const BotSkill skill = ParseBotSkill(o.skill).value_or(BotSkill::Expert);
    Report() = std::make_shared<AutoplayReport>();
    // A key-steering bot moves through the keyboard axes; the others steer alone.
    Input::SetKeyboardAxes(TraitsOf(skill).keySteering);
    // The bot turns the animal as classic steering does, whatever the player chose.
    FishController::steeringOverride = SteeringMode::Classic;
    Engine::Get().PersistentScene()->System<AutoplayBot>().Configure(*range, Report(), o.loops, o.shop, skill,
                                                                     unsigned(o.seed.value_or(1)));
    return 0;
}

int FinishAutoplay() {
    // Moving the pointer out empties the holder, so a second call returns 0.
    std::shared_ptr<AutoplayReport> report = std::move(Report());
    if (!report) return 0;
    if (!report->finished) {
        for (int level = report->range.first; level <= report->range.last; ++level) {
            bool seen = false;
            // A result from a level played just to open another does not count as seen.
            for (const LevelResult& r : report->results) seen |= r.listed && r.level == level;
            if (seen) continue;
            LevelResult r;
            r.level = level;
            r.outcome = "not played";
            std::printf("%s\n", FormatResult(r).c_str());
            report->results.push_back(r);
        }
        report->finished = true;
        std::fflush(stdout);
    }
    return report->AllCompleted() ? 0 : 1;
}

}  // namespace prowl
