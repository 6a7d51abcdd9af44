#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/level_fixture.hpp"

namespace prowl {
namespace {

using test::BuildLevel;
using test::Level;
using test::PlayedCount;

// Scenes the leaving buttons load: three build steps each, so the load takes frames.
void RegisterTargets() {
    // Each build step creates an object named after its scene, such as "GamePlay part", so a test
    // can see that the scene was built and not merely named. The lambdas copy the pointer, which
    // stays valid because it points to a string literal.
    for (const char* name : {"MainMenu", "GamePlay"}) {
        SceneManager::Register(name, [name] {
            auto mark = [name](Scene& s) { s.CreateObject(std::string(name) + " part"); };
            return std::vector<SceneStep>{mark, mark, mark};
        });
    }
}

// Records the overlay as it stands after each frame's routines.
struct OverlayProbe : Component {
    // Static, so the record can still be read once the load has replaced the scene the probe lived
    // in. It also outlasts the test, so it is cleared before use.
    static inline std::vector<std::string> shown;
    Ref<Image> bar;
    Ref<Text> percent;
    void LateUpdate() override {
        // The fill is noted in rounded thousandths beside the text, so a third reads "333 33%".
        // Nothing is recorded until both references are set.
        if (bar && percent) shown.push_back(std::to_string(std::lround(bar->fillAmount * 1000)) + " " + percent->text);
    }
};

void StepUntilScene(test::TestWorld& w, const std::string& name) {
    // The limit of 20 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 20 && SceneManager::GetActiveScene()->name() != name; ++i) w.Step(1, 0.02f);
}

// Plays level `level` to its completion with "TotalLevelsUnlock" at `unlock`.
Level CompleteLevel(test::TestWorld& w, int level, int unlock) {
    keys::Set(keys::TotalLevelsUnlock, unlock);
    Level l = BuildLevel(w, {.level = level, .target = 1});
    // Closing the objective sets the time scale to 1; without it the 3 s wait after the kill would
    // never pass.
    l.pause->MyObjective_Off();
    l.Kill();
    w.StepSeconds(3.1f, 0.1f);
    EXPECT_TRUE(l.completePanel->activeSelf());
    return l;
}

TEST(Pause, StartOpensTheObjectiveAndFreezes) {
    for (int level : {1, 2}) {
        test::TestWorld w;
        Level l = BuildLevel(w, {.level = level});
        EXPECT_TRUE(l.objectivePanel->activeSelf());
        EXPECT_EQ(l.objective->text, "Eat All Animals To Complete The Level.");
        EXPECT_EQ(Time::timeScale, 0.f);
        // The referee asks for track 1 in both; the menu adds its own except on level 2.
        EXPECT_EQ(PlayedCount("ingameMusic"), level == 2 ? 1 : 2) << level;

        l.pause->MyObjective_Off();
        EXPECT_FALSE(l.objectivePanel->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.f);
        l.pause->MyObjective();
        EXPECT_TRUE(l.objectivePanel->activeSelf());
        EXPECT_EQ(Time::timeScale, 0.f);
    }
}

TEST(Pause, PausePanelSlowsToAHundredthAndResumeRuns) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    // Pressed while the objective panel is still open.
    l.pause->PausePanel();
    EXPECT_TRUE(l.pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.01f);
    float before = l.entry();
    w.StepSeconds(1.f, 0.1f);
    // One second at scale 0.01 takes 0.01 s off the countdown.
    EXPECT_NEAR(l.entry(), before - 0.01f, 1e-4) << "the level runs on behind the panel";

    l.pause->Resume();
    EXPECT_FALSE(l.pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(l.objectivePanel->activeSelf()) << "resume leaves the objective panel alone";
    // One click comes from opening the panel and one from Resume.
    EXPECT_EQ(PlayedCount("btnClickSound"), 2);
}

TEST(Pause, LeavingButtonsLoadTheRightSceneAndLevel) {
    constexpr int kLast = test::LevelOptions{}.levels;
    struct Case {
        const char* what;
        int level, unlock;
        bool complete;             // played to completion first
        void (Pause::*button)();
        const char* scene;
        int selected;
        int levelNo;               // "LevelNo" afterwards; -1 when the button leaves it alone
    };
    // Completion may already have moved the selected level. After the newest level 3 it stands at
    // 4 and Next keeps it, but after a replay of 2 it still stands at 2 and Next must add one.
    // Retry after 6 goes back from 7 to 6, and past the last level Next starts again at 1.
    const Case cases[] = {
        {"home", 4, 4, false, &Pause::Home, "MainMenu", 4, -1},
        {"retry on pause", 4, 6, false, &Pause::RetryOn_Pause, "GamePlay", 4, -1},
        {"retry on the game-over panel", 5, 6, false, &Pause::Retry, "GamePlay", 5, -1},
        {"retry after completing 6", 6, 6, true, &Pause::Retry_OnComplet, "GamePlay", 6, -1},
        {"next after the newest 3", 3, 3, true, &Pause::NextLevel, "GamePlay", 4, 4},
        {"next after replaying 2", 2, 5, true, &Pause::NextLevel, "GamePlay", 3, 3},
        {"next after the last level", kLast, kLast, true, &Pause::NextLevel, "GamePlay", 1, 1},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        RegisterTargets();
        Level l;
        if (c.complete) {
            l = CompleteLevel(w, c.level, c.unlock);
        } else {
            keys::Set(keys::TotalLevelsUnlock, c.unlock);
            l = BuildLevel(w, {.level = c.level});
            // Slows time to 0.01, so the later check for 1 shows that the button itself restored
            // it.
            l.pause->PausePanel();
        }
        // Drops the sounds made so far, leaving just the clicks of the button under test to be
        // counted.
        AudioDevice::ClearRecord();
        (l.pause->*c.button)();
        EXPECT_EQ(Time::timeScale, 1.f) << c.what;
        EXPECT_TRUE(l.loading->activeSelf()) << c.what;
        EXPECT_EQ(PlayedCount("btnClickSound"), 2) << c.what << ": the button and the load both click";
        StepUntilScene(w, c.scene);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.scene) << c.what;
        EXPECT_NE(GameObject::Find(std::string(c.scene) + " part"), nullptr) << c.what;
        EXPECT_EQ(LevelController::SelectedLevel, c.selected) << c.what;
        // With -1 the key must be absent altogether, which shows that the button never wrote it.
        if (c.levelNo >= 0) EXPECT_EQ(keys::Get(keys::LevelNo), c.levelNo) << c.what;
        else EXPECT_FALSE(Prefs::HasKey(keys::LevelNo.name)) << c.what;
    }
}

TEST(Pause, LoadingBarShowsTheRealProgress) {
    test::TestWorld w;
    RegisterTargets();
    Level l = BuildLevel(w);
    auto* probe = w.Add<OverlayProbe>("Probe");
    // The probe gets the level's own bar and percent text, so it records what the player would see
    // in each frame.
    probe->bar = l.bar;
    probe->percent = l.percent;
    OverlayProbe::shown.clear();
    Time::timeScale = 0.f;  // frame waits: the overlay moves even when frozen
    l.pause->loadLevel("GamePlay");
    // Progress is shown as a share of 0.9: 0.6 / 0.9 fills the bar to 0.667, noted as 667, while
    // the text is cut down to 66% rather than rounded up.
    StepUntilScene(w, "GamePlay");
    // Progress 0, then 0.3, 0.6 and 0.9 of the three build steps.
    EXPECT_EQ(OverlayProbe::shown, (std::vector<std::string>{"0 0%", "333 33%", "667 66%", "1000 100%"}));
}

TEST(Pause, UnknownSceneLeavesThePlayerInTheLevel) {
    test::TestWorld w;
    Level l = BuildLevel(w);
    l.pause->loadLevel("NoSuchScene");
    // A few frames give the failed load time to take its overlay down again.
    w.Step(3, 0.02f);
    EXPECT_FALSE(l.loading->activeSelf()) << "the overlay does not hang";
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "NoSuchScene"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
}

TEST(Pause, QualityButtons) {
    struct Case { int index; int chosen; int level; };
    // The buttons 0, 1 and 2 choose the levels 2, 3 and 5. An index outside that range leaves the
    // level at 1 and marks no button.
    const Case cases[] = {{0, 0, 2}, {1, 1, 3}, {2, 2, 5}, {3, -1, 1}, {-1, -1, 1}};
    for (const Case& c : cases) {
        test::TestWorld w;
        Level l = BuildLevel(w);
        // No button stands for level 1, so every valid choice shows as a change.
        Application::SetQualityLevel(1);
        AudioDevice::ClearRecord();
        l.pause->QualityChangeClick(c.index);
        EXPECT_EQ(Application::GetQualityLevel(), c.level) << c.index;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(l.quality[size_t(i)]->sprite, i == c.chosen ? "chosen" : "other") << c.index << " button " << i;
        EXPECT_TRUE(AudioDevice::played().empty()) << "no click";
    }
}

TEST(Pause, StarRewardIsCreditedStoredAndShown) {
    test::TestWorld w;
    keys::Set(keys::TotalStars, 100);
    Level l = BuildLevel(w);
    int writes = Prefs::writeCount();
    l.pause->scoreCounterForPreEnemies(30);
    EXPECT_EQ(l.reward->text, "130");
    EXPECT_GT(Prefs::writeCount(), writes) << "flushed at once";
    // Read back from the file, so 130 proves that the credit was stored and not just shown.
    w.RestartPrefs();
    EXPECT_EQ(Constant::GetTotalStars(), 130);
    l.pause->scoreCounterForPreEnemies(30);
    EXPECT_EQ(l.reward->text, "160") << "each call credits again";
}

TEST(Pause, RateButtonOpensTheStoreOfThePlatform) {
    struct Case { RuntimePlatform platform; std::vector<std::string> opened; };
    const Case cases[] = {
        {RuntimePlatform::Android, {"market://details?id=com.prowl.wildhunt"}},
        {RuntimePlatform::WebBrowser, {"https://store.example/store/apps/details?id=com.prowl.wildhunt"}},
        {RuntimePlatform::Desktop, {}},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        Level l = BuildLevel(w);
        l.pause->storeHost = "store.example";
        std::vector<std::string> opened;
        // The opener holds a reference to the local list and must be removed before that list goes
        // out of scope. The platform is static too and is set back before the checks, so a failure
        // cannot carry it into another test.
        Application::SetUrlOpener([&](const std::string& u) { opened.push_back(u); return true; });
        Application::platform = c.platform;
        l.pause->RateUsPanel();
        l.pause->GoTorateUS_OnComplete();
        Application::platform = RuntimePlatform::Desktop;
        Application::SetUrlOpener(nullptr);
        EXPECT_EQ(opened, c.opened);
        // The rating is stored even on the desktop, where no page is opened.
        EXPECT_EQ(keys::Get(keys::RateUs), 1);
        EXPECT_FALSE(l.rateUs->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_EQ(PlayedCount("btnClickSound"), 1);
    }
}

TEST(Pause, FireButtonsOpenWithTheUnlockedLevels) {
    struct Case { bool stored; int unlock; bool first; bool second; };
    // The first button opens at 3 unlocked levels and the second at 4. With stored false the key
    // is left out, as on a first start, and both stay locked.
    const Case cases[] = {{false, 0, false, false}, {true, 2, false, false}, {true, 3, true, false},
                          {true, 4, true, true}, {true, 10, true, true}};
    for (const Case& c : cases) {
        test::TestWorld w;
        if (c.stored) keys::Set(keys::TotalLevelsUnlock, c.unlock);
        Level l = BuildLevel(w);
        l.pause->EnableFireBtnsPerLevel();
        w.Step(1, 0.02f);
        bool open[2] = {c.first, c.second};
        for (size_t i = 0; i < 2; ++i) {
            Transform* t = l.fire[i]->transform();
            EXPECT_EQ(l.fire[i]->interactable, open[i]) << c.unlock << " button " << i;
            // A locked button has the lock as its first child and the icon as its second. Opening
            // removes the lock, so one child is left and the icon moves up to index 0.
            EXPECT_EQ(t->childCount(), open[i] ? 1 : 2) << c.unlock << " button " << i;
            EXPECT_EQ(t->GetChild(0)->gameObject()->name, open[i] ? "Icon" : "Lock") << "the lock overlay goes";
        }
    }
}

TEST(Pause, LockedFireButtonNotices) {
    struct Case { int index; const char* notice; };
    // The levels named are the same limits at which the buttons open: 3 for the first, 4 for the
    // second.
    const Case cases[] = {{0, "You will need to Use this in Level No.3"}, {1, "You will need to Use this in Level No.4"}};
    for (const Case& c : cases) {
        test::TestWorld w;
        Level l = BuildLevel(w);
        // The notice is timed in game time, so the objective panel has to be closed first. The
        // notice lasts 2 s: still there at 1.9, gone at 2.1.
        l.pause->MyObjective_Off();
        l.pause->LockedFireBtns(c.index);
        EXPECT_EQ(l.fireNotice->text, c.notice);
        EXPECT_TRUE(l.fireNotice->gameObject()->activeSelf());
        w.StepSeconds(1.9f, 0.1f);
        EXPECT_TRUE(l.fireNotice->gameObject()->activeSelf());
        w.StepSeconds(0.2f, 0.1f);
        EXPECT_FALSE(l.fireNotice->gameObject()->activeSelf());
    }
    test::TestWorld w;
    Level l = BuildLevel(w);
    // There is no third fire button, so index 2 must show nothing.
    l.pause->LockedFireBtns(2);
    EXPECT_FALSE(l.fireNotice->gameObject()->activeSelf());
    EXPECT_EQ(l.fireNotice->text, "");
}

TEST(Pause, BloodOverlayLastsAFifthOfGameTime) {
    struct Case { float scale; float shownFor; };
    // The overlay lasts 0.2 s of game time, which at scale 0.01 takes 0.2 / 0.01 = 20 s of stepped
    // time. The checks fall at 0.9 and 1.1 of that span.
    const Case cases[] = {{1.f, 0.2f}, {0.01f, 20.f}};
    for (const Case& c : cases) {
        test::TestWorld w;
        Level l = BuildLevel(w);
        Time::timeScale = c.scale;
        l.pause->BloodSplashImg();
        EXPECT_TRUE(l.bloodOverlay->activeSelf());
        w.StepSeconds(c.shownFor * 0.9f, 0.01f);
        EXPECT_TRUE(l.bloodOverlay->activeSelf()) << c.scale;
        w.StepSeconds(c.shownFor * 0.2f, 0.01f);
        EXPECT_FALSE(l.bloodOverlay->activeSelf()) << c.scale;
    }
}

TEST(Pause, ExtraTimeWithoutAnOrchestratorKeepsThePanel) {
    test::TestWorld w;
    // Starts below the limit of 1, so the game-over panel is already up and time is frozen when
    // the button is pressed.
    Level l = BuildLevel(w, {.countdown = 0.5f});
    ASSERT_TRUE(l.gameOverPanel->activeSelf());
    // The panel may close only when a reward is given. With nobody to show an ad none comes, so
    // the level stays over and frozen and a warning is logged.
    l.pause->GetExtra_Time();
    w.Step(5, 0.1f);
    EXPECT_TRUE(l.gameOverPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "ad orchestrator"));
}

}  // namespace
}  // namespace prowl
