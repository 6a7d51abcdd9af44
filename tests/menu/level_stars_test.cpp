#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/level_fixture.hpp"

namespace prowl {
namespace {

// The completion records the level's stars from the countdown left at the last kill.
TEST(LevelStars, CompletionRecordsTheBestCount) {
    // Level 3 is the newest open level: its completion moves the selected level on, and
    // the stars must still go to level 3.
    struct Case { int level; float left; int before; int after; };
    const Case cases[] = {{2, 50, 0, 3}, {2, 30, 0, 2}, {2, 10, 0, 1}, {2, 10, 3, 3}, {3, 50, 0, 3}};
    for (const Case& c : cases) {
        test::TestWorld w;
        keys::Set(keys::TotalLevelsUnlock, 3);
        if (c.before) Prefs::SetInt(keys::StarKey(c.level), c.before);
        test::Level l = test::BuildLevel(w, {.level = c.level, .countdown = 90.f, .target = 1});
        l.pause->MyObjective_Off();
        l.entry() = c.left;
        l.Kill();
        w.StepSeconds(3.2f);
        EXPECT_TRUE(l.gc->isComplete) << c.left;
        EXPECT_EQ(Prefs::GetInt(keys::StarKey(c.level)), c.after)
            << "level " << c.level << ", " << c.left << " left, " << c.before << " before";
        EXPECT_FALSE(Prefs::HasKey(keys::StarKey(c.level + 1))) << "the next level earns nothing yet";
    }
}

}  // namespace
}  // namespace prowl
