/*
 * Drives a level list built by the menu fixtures and checks what its starts, clicks and reopening
 * leave in the prefs, the buttons, the loading bar and the active scene. Stored progress is set
 * before the list is built, because building it is what turns the prefs into open buttons and lit
 * stars. Scenes are registered before a start and the world is stepped after it, since the scene
 * changes during those steps and not inside the call. The last two tests need no list and check
 * how stars are worked out and stored.
 */
#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "engine/time.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "menu_fixtures.hpp"

namespace prowl {
namespace {

using test::BuildLevelList;
using test::LevelList;

struct LevelListTest : ::testing::Test {
    test::TestWorld w;
    // SelectedLevel is static and outlives a test, so it goes back to 0, which is no level's
    // number; a value found later was set by the test itself.
    void SetUp() override { LevelController::SelectedLevel = 0; }
};

TEST_F(LevelListTest, FirstRunCreatesTheUnlockAndOpensOnlyLevelOne) {
    LevelList l = BuildLevelList(w);
    test::RegisterTargetScenes();

    // The fallback of -1 shows that the 1 was really stored and is not just a default.
    EXPECT_EQ(Prefs::GetInt(keys::TotalLevelsUnlock.name, -1), 1);
    EXPECT_TRUE(l.buttons[0]->interactable);
    EXPECT_EQ(l.Label(1)->text, "1");
    for (int level = 2; level <= test::kButtons; ++level) {
        EXPECT_FALSE(l.buttons[size_t(level - 1)]->interactable) << level;
        EXPECT_EQ(l.Label(level)->text, "-") << level;
    }

    l.lc->StartGame();
    EXPECT_EQ(LevelController::SelectedLevel, 1);
    EXPECT_TRUE(l.overlay->activeSelf());
    w.Step(2);
    EXPECT_EQ(test::ActiveSceneName(), "GamePlay");
}

TEST_F(LevelListTest, OpenLevelsAreNumberedAndLitWithTheirStars) {
    keys::Set(keys::TotalLevelsUnlock, 4);
    const int stars[] = {3, 0, 2, 1};
    for (int level = 1; level <= 4; ++level) Prefs::SetInt(keys::StarKey(level), stars[level - 1]);
    Prefs::SetInt(keys::StarKey(6), 3);  // a locked level shows no stars whatever is stored

    LevelList l = BuildLevelList(w);
    for (int level = 1; level <= test::kButtons; ++level) {
        bool open = level <= 4;
        EXPECT_EQ(l.buttons[size_t(level - 1)]->interactable, open) << level;
        EXPECT_EQ(l.Label(level)->text, open ? std::to_string(level) : "-") << level;
        EXPECT_EQ(l.LitStars(level), open ? stars[level - 1] : 0) << level;
    }

    test::RegisterTargetScenes();
    l.lc->StartGame();
    // Play starts the highest open level: 4 open gives level 4, as 1 open gave level 1 on the
    // first run.
    EXPECT_EQ(LevelController::SelectedLevel, 4);
}

TEST_F(LevelListTest, LevelButtonRunsTheGameAndStoresTheLevel) {
    LevelList l = BuildLevelList(w);
    test::RegisterTargetScenes();
    // Time stands still before the click, so the 1 expected below can only come from LevelClicked;
    // without it the level would start frozen.
    Time::timeScale = 0.f;

    l.lc->LevelClicked(2);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(LevelController::SelectedLevel, 2);
    EXPECT_EQ(keys::Get(keys::LevelNo), 2);
    EXPECT_EQ(test::PlayedCount("btnClickSound"), 1);
    EXPECT_TRUE(l.overlay->activeSelf());
    w.Step(2);
    EXPECT_EQ(test::ActiveSceneName(), "GamePlay");
}

TEST_F(LevelListTest, LevelNumbersOutsideTheGameAreRefused) {
    LevelList l = BuildLevelList(w);
    test::RegisterTargetScenes();
    // 3 differs from the fixture's 0 and from each refused number, so any write to the selection
    // would show.
    LevelController::SelectedLevel = 3;
    for (int bad : {0, -1, 11}) {
        l.lc->LevelClicked(bad);
        EXPECT_EQ(LevelController::SelectedLevel, 3) << bad;
        EXPECT_FALSE(Prefs::HasKey(keys::LevelNo.name)) << bad;
        EXPECT_FALSE(l.overlay->activeSelf()) << bad;
    }
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no level 11"));
    w.Step(2);
    EXPECT_EQ(test::ActiveSceneName(), "Menu");
}

TEST_F(LevelListTest, LoadingBarRunsAtItsSpeedThenReadsDone) {
    // Many build steps keep the menu up while the bar runs.
    LevelList l = BuildLevelList(w, {.currentAmount = 0.f, .speed = 40.f});
    test::RegisterTargetScenes(100);
    l.lc->GamePlayWait();

    // 40 units a second: frames of 0.25 s add 10 each; 100 after 2.5 s.
    w.Step(4, 0.25f);
    EXPECT_EQ(l.indicator->text, "40");
    EXPECT_FLOAT_EQ(l.bar->fillAmount, 0.4f);
    EXPECT_TRUE(l.caption->activeSelf());
    // Six more frames add 60 to the 40, and the text still reads 100; Done takes one further
    // frame.
    w.Step(6, 0.25f);
    EXPECT_EQ(l.indicator->text, "100");
    w.Step(1, 0.25f);
    EXPECT_EQ(l.indicator->text, "Done");
    EXPECT_FLOAT_EQ(l.bar->fillAmount, 1.f);
    // Only 11 frames have run against 100 build steps, so a full bar does not mean the scene has
    // changed.
    EXPECT_EQ(test::ActiveSceneName(), "Menu");
}

TEST_F(LevelListTest, LoadingBarTruncatesAndStaysStillWithoutALoad) {
    // Speed 0 holds the amount at 39.99, where rounding would show 40 and truncating shows 39.
    LevelList l = BuildLevelList(w, {.currentAmount = 39.99f, .speed = 0.f});
    test::RegisterTargetScenes(100);
    w.Step(3);
    EXPECT_EQ(l.indicator->text, "");  // no load, no bar
    l.lc->GamePlayWait();
    w.Step(1);
    EXPECT_EQ(l.indicator->text, "39");
}

TEST_F(LevelListTest, FreeRoamKeepsTheSelectedLevel) {
    LevelList l = BuildLevelList(w);
    test::RegisterTargetScenes();
    l.lc->ForFreeModeLoading();
    EXPECT_TRUE(l.overlay->activeSelf());
    w.Step(2);
    EXPECT_EQ(test::ActiveSceneName(), "GamePlay_freeMood");
    EXPECT_EQ(LevelController::SelectedLevel, 0);
    EXPECT_FALSE(Prefs::HasKey(keys::LevelNo.name));
}

TEST_F(LevelListTest, MissingSceneLeavesTheMenuUsable) {
    LevelList l = BuildLevelList(w);
    // With no scene registered the load fails, and the overlay must not stay up over the menu's
    // buttons.
    SceneManager::ClearRegistry();
    l.lc->ForFreeModeLoading();
    EXPECT_FALSE(l.overlay->activeSelf());
    w.Step(2);
    EXPECT_EQ(l.indicator->text, "");
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "could not be loaded"));
}

TEST_F(LevelListTest, ReopenedAfterAResetTheLevelsLockAgain) {
    keys::Set(keys::TotalLevelsUnlock, 4);
    Prefs::SetInt(keys::StarKey(1), 3);
    LevelList l = BuildLevelList(w);
    // Level 4 has to be open first, or finding it locked after the reset would prove nothing.
    ASSERT_TRUE(l.buttons[3]->interactable);

    Prefs::DeleteAll();
    l.Reopen();
    EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 1);
    EXPECT_TRUE(l.buttons[0]->interactable);
    EXPECT_EQ(l.LitStars(1), 0);
    for (int level = 2; level <= 4; ++level) {
        EXPECT_FALSE(l.buttons[size_t(level - 1)]->interactable) << level;
        EXPECT_EQ(l.Label(level)->text, "-") << level;
    }
}

TEST_F(LevelListTest, CorruptCountsAreBoundedByTheButtons) {
    // Each stored number is out of range in its own way: more levels than the 5 buttons, far more
    // stars than a button has, and a negative count.
    keys::Set(keys::TotalLevelsUnlock, 50);
    Prefs::SetInt(keys::StarKey(2), 2000000000);
    Prefs::SetInt(keys::StarKey(3), -4);
    LevelList l = BuildLevelList(w, {.buttons = 5});
    for (Button* b : l.buttons) EXPECT_TRUE(b->interactable);
    EXPECT_EQ(l.LitStars(2), test::kStarsPerButton);
    EXPECT_EQ(l.LitStars(3), 0);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "50 levels open but only 5 level buttons"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no Star4"));

    test::RegisterTargetScenes();
    l.lc->StartGame();
    EXPECT_EQ(LevelController::SelectedLevel, int(l.buttons.size())) << "the last button's level";
}

TEST_F(LevelListTest, PlayBeforeTheListWasShownStartsLevelOne) {
    test::RegisterTargetScenes();
    GameObject* panel = w.Make("LevelSelection");
    // The panel is switched off before the component is added, so StartGame has no filled list to
    // rely on. It must store the first unlock itself, and having no buttons must not bring the
    // level down to 0.
    panel->SetActive(false);
    auto* lc = panel->AddComponent<LevelController>();
    lc->StartGame();
    EXPECT_EQ(LevelController::SelectedLevel, 1);
    EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 1);
}

TEST(LevelStars, EarnedByTheShareOfTheCountdownLeft) {
    struct Case { float left, countdown; int stars; };
    // Both limits count as reached: 45 of 90 is exactly half and gives 3, 22.5 is exactly a
    // quarter and gives 2, and 0.1 less drops a star in each case. Running down to 0 still gives
    // 1.
    const Case cases[] = {
        {90, 90, 3}, {45, 90, 3}, {44.9f, 90, 2}, {22.5f, 90, 2}, {22.4f, 90, 1}, {0, 90, 1},
        {10, 0, 1},  // no countdown configured: the least
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelController::StarsFor(c.left, c.countdown), c.stars) << c.left << " of " << c.countdown;
}

TEST(LevelStars, BestCountIsKept) {
    test::TestWorld w;
    LevelController::RecordStars(3, 10, 90);
    EXPECT_EQ(Prefs::GetInt(keys::StarKey(3)), 1);
    LevelController::RecordStars(3, 80, 90);
    EXPECT_EQ(Prefs::GetInt(keys::StarKey(3)), 3);
    // 30 of 90 is a third, worth 2 stars, and must not lower the stored 3.
    LevelController::RecordStars(3, 30, 90);
    EXPECT_EQ(Prefs::GetInt(keys::StarKey(3)), 3);
    Prefs::SetInt(keys::StarKey(3), 99);  // hand-edited: mended to what a level can give
    // This run earns 2, so keeping the larger number alone would leave 99; the stored count has to
    // be capped at 3 as well.
    LevelController::RecordStars(3, 30, 90);
    EXPECT_EQ(Prefs::GetInt(keys::StarKey(3)), 3);
    // 80 of 90 would earn 3 stars, but level 0 is not a level and nothing may be stored for it.
    LevelController::RecordStars(0, 80, 90);
    EXPECT_FALSE(Prefs::HasKey(keys::StarKey(0)));
}

}  // namespace
}  // namespace prowl
