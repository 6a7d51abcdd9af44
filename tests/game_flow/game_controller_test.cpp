/*
 * Plays built levels frame by frame and compares countdown, kills, completion and game over with
 * the texts, panels, sounds and stored progress they lead to. A level starts frozen at time scale
 * 0, so a test sets Time::timeScale to 1 before it steps when game time has to pass. The time
 * scale, the kill total, the selected level and the sound record are static, which is why the
 * loops build a new TestWorld for every case. Waits are checked from both sides, with one step
 * that ends just short of the limit and a second that passes it.
 */
#include <gtest/gtest.h>

#include "engine/time.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/level_fixture.hpp"

namespace prowl {
namespace {

using test::BuildLevel;
using test::Level;
using test::LevelOptions;
using test::PlayedCount;

// Compares whole messages, because "Complete" is also the beginning of "Completed" and a search
// for part of a line could not tell the two apart.
int ExactLines(const test::TestWorld& w, const std::string& message) {
    int n = 0;
    for (auto& l : w.logs) n += l.message == message;
    return n;
}

TEST(GameController, StartFreezesAndShowsTheTarget) {
    test::TestWorld w;
    Level l = BuildLevel(w, {.level = 4, .countdown = 90.f, .target = 12});
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(l.kills->text, "0/12");
    EXPECT_EQ(GameController::totalKilled, 0);
    EXPECT_FALSE(l.gc->isgameOver);
    EXPECT_EQ(l.sc->audioLoop->clip, l.sc->ingameMusic);
    EXPECT_TRUE(l.sc->audioLoop->isPlaying());
}

TEST(GameController, CountdownShowsItsRoundedWholeSeconds) {
    // Frames of zero length show the entry as it stands; a remainder that rounds up
    // carries into the minutes instead of reading ":60".
    struct Case { float entry; const char* shown; };
    // The seconds are rounded first and split into minutes afterwards: 119.6 becomes 120 and reads
    // 02:00. A half goes up, so 60.5 becomes 61 and reads 01:01.
    const Case cases[] = {
        {90.f, "01:30"},  {89.98f, "01:30"}, {7.f, "00:07"},     {60.5f, "01:01"},   {59.4f, "00:59"},
        {59.6f, "01:00"}, {119.6f, "02:00"}, {179.6f, "03:00"},  {1799.7f, "30:00"}, {754.f, "12:34"},
        {1.4f, "00:01"},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        Level l = BuildLevel(w);
        // Written after the build, whose own frame has already taken time off. The zero-length
        // step then redraws the text without changing the value, and 1.4 stays above the limit of
        // 1 that ends the level.
        l.entry() = c.entry;
        w.Step(1, 0.f);
        EXPECT_EQ(l.timer->text, c.shown) << c.entry;
    }
}

TEST(GameController, FirstFrameOfNinetySecondsShowsOneThirty) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    // The level's first frame still takes its 0.02 s off although the level is frozen afterwards:
    // 90 - 0.02 = 89.98, which rounds back to 90 and shows 01:30.
    EXPECT_NEAR(l.entry(), 89.98f, 1e-4);
    EXPECT_EQ(l.timer->text, "01:30");
}

TEST(GameController, TimeOverComesWithOneSecondLeft) {
    test::TestWorld w;
    Level l = BuildLevel(w, {.countdown = 1.5f});
    Time::timeScale = 1.f;
    int frames = 0;
    // The build's frame leaves 1.48, and five steps of 0.1 bring it to about 0.98. The cap of 100
    // frames ends the loop if the countdown stands still.
    while (l.entry() > 1.f && frames < 100) {
        w.Step(1, 0.1f);
        ++frames;
    }
    ASSERT_LE(l.entry(), 1.f);
    EXPECT_FALSE(l.gc->isgameOver) << "the frame that reaches 1.0 still counts";
    EXPECT_NE(l.reason->text, "TIME OVER");
    float left = l.entry();

    // The limit is tested before time is taken off, so this frame finds 0.98, ends the level and
    // leaves the value untouched.
    w.Step(1, 0.1f);
    EXPECT_TRUE(l.gc->isgameOver);
    EXPECT_EQ(l.timer->text, "00:00");
    EXPECT_EQ(l.reason->text, "TIME OVER");
    EXPECT_TRUE(l.gameOverPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(PlayedCount("gameOverMusic"), 1);
    EXPECT_EQ(l.entry(), left) << "the countdown stops";

    // Time over froze the game, so the scale is raised by hand; otherwise the next five steps
    // could not show that the countdown has stopped for good.
    Time::timeScale = 1.f;
    w.Step(5, 0.1f);
    EXPECT_EQ(l.entry(), left);
    EXPECT_EQ(PlayedCount("gameOverMusic"), 1) << "time over comes once";
}

TEST(GameController, EntryAtOrBelowOneEndsTheLevelInTheFirstFrame) {
    // The limit includes 1 itself. The frame run by the build already ends these levels, so
    // nothing is stepped here.
    for (float entry : {1.f, 0.5f, 0.f}) {
        test::TestWorld w;
        Level l = BuildLevel(w, {.countdown = entry});
        EXPECT_TRUE(l.gc->isgameOver) << entry;
        EXPECT_EQ(l.timer->text, "00:00") << entry;
        EXPECT_EQ(l.reason->text, "TIME OVER") << entry;
        EXPECT_TRUE(l.gameOverPanel->activeSelf()) << entry;
    }
}

TEST(GameController, CountdownFollowsTheTimeScale) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    float start = l.entry();
    w.StepSeconds(2.f, 0.1f);
    EXPECT_EQ(l.entry(), start) << "frozen at time scale 0";

    Time::timeScale = 0.01f;
    w.StepSeconds(2.f, 0.1f);
    // Two seconds at scale 0.01 are 0.02 s of game time; the two at full speed below bring the
    // total to 2.02.
    EXPECT_NEAR(l.entry(), start - 0.02f, 1e-4) << "a hundredth of the speed";

    Time::timeScale = 1.f;
    w.StepSeconds(2.f, 0.1f);
    EXPECT_NEAR(l.entry(), start - 2.02f, 1e-3);
}

TEST(GameController, CompletionRecordsProgressAfterThreeSeconds) {
    // Taken from the fixture's default level count, so the last-level row follows that count if it
    // changes.
    constexpr int kLast = test::LevelOptions{}.levels;
    // unlock is stored before the level is played, and the fields ending in After hold what
    // completion must leave. Finishing 3 with 3 open gives 4 and 4, while finishing 2 with 3 open
    // leaves 3 and 2. On the last level the unlock count stays put, but the selected level still
    // moves one past it.
    struct Case { int level; int unlock; int prevAfter; int unlockAfter; int selectedAfter; bool opened; };
    const Case cases[] = {
        {3, 3, 3, 4, 4, true},     // the newest open level opens the next
        {2, 3, 2, 3, 2, false},    // an older level opens nothing
        {kLast, kLast, kLast, kLast, kLast + 1, true} // never past the last; the selected level wraps on next level
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        keys::Set(keys::TotalLevelsUnlock, c.unlock);
        Level l = BuildLevel(w, {.level = c.level, .target = 2});
        Time::timeScale = 1.f;
        l.Kill();
        EXPECT_EQ(l.kills->text, "1/2");
        l.Kill();
        EXPECT_EQ(l.kills->text, "2/2");
        EXPECT_TRUE(l.gc->isgameOver) << "countdown stops at once";
        float left = l.entry();

        // The wait is 3 s. Stopping at 2.9 and then at 3.1 keeps clear of the rounding that builds
        // up when steps of 0.1 are added.
        w.StepSeconds(2.9f, 0.1f);
        EXPECT_FALSE(l.completePanel->activeSelf()) << c.level;
        EXPECT_EQ(keys::Get(keys::PrevLevel), 0) << "nothing recorded yet";
        EXPECT_EQ(l.entry(), left) << "time cannot run out during the wait";

        w.StepSeconds(0.2f, 0.1f);
        EXPECT_TRUE(l.completePanel->activeSelf()) << c.level;
        EXPECT_FALSE(l.controls->activeSelf());
        EXPECT_TRUE(l.gc->isComplete);
        EXPECT_EQ(Time::timeScale, 1.f) << "the panel is shown over the running level";
        EXPECT_EQ(PlayedCount("gameComplete"), 1);
        EXPECT_TRUE(w.Logged("Completed"));
        EXPECT_EQ(ExactLines(w, "Complete"), c.opened ? 1 : 0) << c.level;
        EXPECT_EQ(keys::Get(keys::PrevLevel), c.prevAfter) << c.level;
        EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), c.unlockAfter) << c.level;
        EXPECT_EQ(LevelController::SelectedLevel, c.selectedAfter) << c.level;
    }
}

// The counter never passes the target: "kills 9/8" was seen on level 6.
TEST(GameController, KillsPastTheTargetCountNoMoreAndStartNoSecondCompletion) {
    test::TestWorld w;
    // Level 5 is the newest open one, so its completion raises the stored count to 6. A second
    // completion would show up in the counts checked at the end.
    keys::Set(keys::TotalLevelsUnlock, 5);
    Level l = BuildLevel(w, {.level = 5, .target = 1});
    Time::timeScale = 1.f;
    l.Kill();
    w.StepSeconds(1.f, 0.1f);
    l.Kill();  // within the wait
    EXPECT_EQ(l.kills->text, "1/1");
    EXPECT_EQ(GameController::totalKilled, 1);
    w.StepSeconds(3.f, 0.1f);
    l.Kill();  // after the panel is up
    EXPECT_EQ(l.kills->text, "1/1");
    EXPECT_EQ(GameController::totalKilled, 1);
    // Longer than the 3 s wait, so a second completion started by the late kill would have come up
    // by now.
    w.StepSeconds(4.f, 0.1f);

    EXPECT_EQ(PlayedCount("gameComplete"), 1);
    EXPECT_EQ(w.CountLogged("Completed"), 1);
    EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 6);
    EXPECT_EQ(LevelController::SelectedLevel, 6) << "the selected level moves once";
}

// A completed level needs a living player: a death in the kill's frame (either order)
// or within the wait is a game over; the extra-time reward lets the kills count again.
TEST(GameController, DeadPlayerCompletesNothing) {
    // The first three deaths go through the controller's OnGameOver, the last through
    // Pause::GameOver. The numeric value of the death labels a failed check.
    enum class Death { BeforeKill, AfterKill, DuringWait, ThirstDuringWait };
    for (Death death : {Death::BeforeKill, Death::AfterKill, Death::DuringWait, Death::ThirstDuringWait}) {
        test::TestWorld w;
        keys::Set(keys::TotalLevelsUnlock, 4);
        Level l = BuildLevel(w, {.level = 4, .target = 1});
        Time::timeScale = 1.f;
        if (death == Death::BeforeKill) l.gc->OnGameOver();
        l.Kill();
        if (death == Death::AfterKill) l.gc->OnGameOver();
        w.StepSeconds(1.f, 0.1f);
        if (death == Death::DuringWait) l.gc->OnGameOver();
        if (death == Death::ThirstDuringWait) l.pause->GameOver();
        // Five seconds outlast both the 3 s wait for completion and the 3 s wait for the game-over
        // panel.
        w.StepSeconds(5.f, 0.1f);
        const int d = int(death);
        EXPECT_FALSE(l.completePanel->activeSelf()) << d;
        EXPECT_FALSE(l.gc->isComplete) << d;
        EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 4) << d;
        EXPECT_EQ(PlayedCount("gameComplete"), 0) << d;
        // Only the controller's own game over writes "HEALTH OVER", so the thirst case is left out
        // of the check on that line.
        if (death != Death::ThirstDuringWait) {
            EXPECT_EQ(l.reason->text, "HEALTH OVER") << d;
            w.StepSeconds(3.f, 0.1f);
        }
        EXPECT_TRUE(l.gameOverPanel->activeSelf()) << d;

        // No new kill is made: the total already stands at the target, so the reward alone must
        // start the completion again, and 3.2 s cover its full wait.
        l.gc->ExtraTime_reward();
        w.StepSeconds(3.2f, 0.1f);
        EXPECT_TRUE(l.completePanel->activeSelf()) << d << ": the kills count once alive again";
        EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 5) << d;
    }
}

// The reward is extra time: it lifts the countdown to 40 s and never cuts it down.
TEST(GameController, ExtraTimeRewardResumesAfterEitherGameOverAndNeverLowersTheCountdown) {
    enum class Cause { Time, Health };
    // A countdown of 25 is lifted to 40, loses one frame and reads 39.98, shown as 00:40. One of
    // 143 is above 40 and stays, shown as 02:23.
    const struct {
        Cause cause;
        float countdown;  // at the start; a health over comes at once
        float left;       // after the reward and one 0.02 s frame (within a frame)
        const char* shown;
    } cases[] = {
        {Cause::Time, 0.5f, 39.98f, "00:40"},
        {Cause::Health, 25.f, 39.98f, "00:40"},
        {Cause::Health, 143.f, 142.98f, "02:23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countdown);
        test::TestWorld w;
        Level l = BuildLevel(w, {.countdown = c.countdown});
        // The time case needs no such steps: it starts at 0.5, below the limit, so its panel is up
        // as soon as the level is built.
        if (c.cause == Cause::Health) {
            Time::timeScale = 1.f;
            l.gc->OnGameOver();
            EXPECT_TRUE(l.gc->isgameOver);
            EXPECT_FALSE(l.controls->activeSelf());
            EXPECT_EQ(l.reason->text, "HEALTH OVER");
            w.StepSeconds(2.9f, 0.1f);
            EXPECT_FALSE(l.gameOverPanel->activeSelf()) << "the panel waits 3 s";
            w.StepSeconds(0.2f, 0.1f);
        }
        ASSERT_TRUE(l.gameOverPanel->activeSelf());
        ASSERT_EQ(Time::timeScale, 0.f);
        std::string reason = l.reason->text;

        l.gc->ExtraTime_reward();
        EXPECT_FALSE(l.gameOverPanel->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_FALSE(l.gc->isgameOver);
        w.Step(1, 0.02f);
        // The tolerance covers one frame. The 143 s level lost 0.02 s in the build and loses
        // another here, giving 142.96, while the lifted ones start from 40 exactly.
        EXPECT_NEAR(l.entry(), c.left, 0.021f);
        EXPECT_EQ(l.timer->text, c.shown);
        EXPECT_EQ(l.reason->text, reason) << "the reason line keeps its text";
    }
}

TEST(GameController, RoarsEverySecondFiveFromOneWhilePlaying) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    w.StepSeconds(3.f, 0.1f);
    EXPECT_EQ(PlayedCount("wolf_Roar"), 0) << "no roar while frozen";
    Time::timeScale = 1.f;
    // Only running time counts towards the first roar, not the 3 s spent frozen. 0.95 s falls
    // short of it, the next step reaches 1.05, and 5 s more pass the second roar at 6.
    w.StepSeconds(0.95f, 0.05f);
    EXPECT_EQ(PlayedCount("wolf_Roar"), 0);
    w.StepSeconds(0.1f, 0.05f);
    EXPECT_EQ(PlayedCount("wolf_Roar"), 1) << "first roar 1 s in";
    w.StepSeconds(5.f, 0.05f);
    EXPECT_EQ(PlayedCount("wolf_Roar"), 2);
    l.gc->OnGameOver();
    w.StepSeconds(10.f, 0.05f);
    EXPECT_EQ(PlayedCount("wolf_Roar"), 2) << "silent once the level is over";
}

TEST(GameController, RunsWithoutSoundControllerOrAds) {
    test::TestWorld w;
    // The countdown falls from 1.18 to 0.98 in two frames and the third ends the level. Game over
    // must get as far as its panel with no sound controller to call.
    Level l = BuildLevel(w, {.countdown = 1.2f, .sound = false});
    Time::timeScale = 1.f;
    w.StepSeconds(1.f, 0.1f);
    EXPECT_TRUE(l.gc->isgameOver);
    EXPECT_TRUE(l.gameOverPanel->activeSelf());
    EXPECT_TRUE(AudioDevice::played().empty());
}

TEST(GameController, BloodAndDeathTextCopiesAndFlash) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    GameObject* blood = w.Make("Blood");
    GameObject* anchor = w.Make("Anchor");
    anchor->transform()->SetPosition({1, 2, 3});
    GameObject* deathTxt = w.Make("DeathTxt");
    GameObject* animal = w.Make("Animal");
    animal->transform()->SetPosition({-4, 0, 7});
    GameObject* splash = w.Make("Splash");
    // Hidden first, so that finding it active later is the work of BloodAplah_Func.
    splash->SetActive(false);
    l.gc->bloodEffact = blood;
    l.gc->bloodEffact_Pos_To_Inst = anchor;
    l.gc->enemyDeathTxt = deathTxt;
    l.gc->bloodSplash = splash;

    l.gc->BloodAffect_();
    l.gc->EnemyDeath_Txt(animal);
    // A null animal has no position to place a text at, and the call must come back without harm
    // to the level.
    l.gc->EnemyDeath_Txt(nullptr);
    GameObject* bloodCopy = GameObject::Find("Blood(Clone)");
    GameObject* txtCopy = GameObject::Find("DeathTxt(Clone)");
    ASSERT_TRUE(bloodCopy && txtCopy);
    EXPECT_EQ(bloodCopy->transform()->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(txtCopy->transform()->Position(), glm::vec3(-4, 0, 7));

    Time::timeScale = 1.f;
    l.gc->BloodAplah_Func();
    EXPECT_TRUE(splash->activeSelf());
    // The splash is still up after 0.4 s and gone by 0.6, so its time runs out between the two.
    w.StepSeconds(0.4f, 0.1f);
    EXPECT_TRUE(splash->activeSelf());
    w.StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(splash->activeSelf());
}

}  // namespace
}  // namespace prowl
