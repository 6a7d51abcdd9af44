// Sitting, sleeping and roaring hide the action controls but keep what the player
// reads (the countdown, the bars) and the pause button, and Esc pauses in each.
#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Shown or not.
GameObject* AnyNamed(const std::string& name) {
    // Walks every object of the active scene, because the quality buttons belong to a pause panel
    // that is still closed when they are looked up. The first match wins.
    for (GameObject* g : SceneManager::GetActiveScene()->Objects())
        if (g->name == name) return g;
    return nullptr;
}

// Builds a new scene for each posture, so neither the posture nor the pause of one round reaches
// the next.
TEST(PostureHud, ClockBarsAndPauseStayInEveryPosture) {
    for (const char* posture : {"SitBtn", "SleepBtn", "RoarBtn"}) {
        LevelScene scene(3);
        scene.Tap("ObjectivePlayBtn");
        scene.world.Step(2, 0.02f);
        scene.Tap(posture);
        scene.world.Step(2, 0.02f);
        // A null result stands for hidden here: the bite button was built with the HUD but is not
        // found while the posture lasts.
        EXPECT_EQ(scene.Find("BiteBtn"), nullptr) << posture << ": the actions give way";
        for (const char* shown : {"Timer", "HealthBar", "ThirstBar", "StaminaBar", "KillCounter", "PauseBtn"}) {
            GameObject* g = scene.Find(shown);
            EXPECT_TRUE(g && g->activeInHierarchy()) << posture << ": " << shown;
        }
        // The key is down for one step and up for the next, so the following round begins with it
        // released and its press counts as new.
        Input::KeyEvent(KeyCode::Escape, true);
        scene.world.Step(1, 0.02f);
        Input::KeyEvent(KeyCode::Escape, false);
        scene.world.Step(1, 0.02f);
        GameObject* pause = scene.Find("PausePanel");
        EXPECT_TRUE(pause && pause->activeInHierarchy()) << posture << ": Esc pauses";
        // Pausing slows time to a hundredth and does not stop it.
        EXPECT_FLOAT_EQ(Time::timeScale, 0.01f) << posture;
    }
}

// Starts from medium, so tapping high is a real change and the mark has to move.
TEST(PostureHud, PausePanelMarksTheQualityInForce) {
    LevelScene scene(3);
    Application::SetQualityLevel(3);  // MEDIUM
    scene.Tap("ObjectivePlayBtn");
    scene.Tap("PauseBtn");
    scene.world.Step(1, 0.02f);
    // The mark is the image's opacity: 1 for the chosen quality, less for the others.
    auto alpha = [&](const char* name) { return scene.Find(name)->GetComponent<Image>()->color.a; };
    scene.Tap("QualityHIGH");
    EXPECT_FLOAT_EQ(alpha("QualityHIGH"), 1.f);
    EXPECT_LT(alpha("QualityLOW"), 1.f);
    EXPECT_LT(alpha("QualityMEDIUM"), 1.f);
    EXPECT_EQ(Application::GetQualityLevel(), 5);
}

// The quality is set before the scene is built and the panel is never opened, so the mark must be
// right from the build on. Level 2 is low, 3 medium and 5 high.
TEST(PostureHud, PausePanelStartsWithTheCurrentQualityMarked) {
    struct Case { int level; const char* chosen; };
    for (Case c : {Case{2, "QualityLOW"}, Case{3, "QualityMEDIUM"}, Case{5, "QualityHIGH"}}) {
        Application::SetQualityLevel(c.level);
        LevelScene scene(3);
        for (const char* q : {"QualityLOW", "QualityMEDIUM", "QualityHIGH"}) {
            GameObject* g = AnyNamed(q);
            ASSERT_NE(g, nullptr) << q;
            float a = g->GetComponent<Image>()->color.a;
            if (std::string(q) == c.chosen) EXPECT_FLOAT_EQ(a, 1.f) << c.level << " " << q;
            else EXPECT_LT(a, 1.f) << c.level << " " << q;
        }
    }
    // The quality level is static and outlives the scenes, so the test ends on a fixed value.
    Application::SetQualityLevel(5);
}

}  // namespace
}  // namespace prowl::test
