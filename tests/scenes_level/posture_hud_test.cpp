// Sitting, sleeping and roaring hide the action controls but keep what the player
// reads (the countdown, the bars) and the pause button, and Esc pauses in each.
#include <algorithm>
#include <cmath>

#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "game/levelmenu/pause.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Shown or not.
GameObject* AnyNamed(const std::string& name) {
    // Walks the scene's whole object list, so it also reaches buttons on a closed panel. The first
    // match wins, and an unknown name gives null.
    for (GameObject* g : SceneManager::GetActiveScene()->Objects())
        if (g->name == name) return g;
    return nullptr;
}

TEST(PostureHud, ClockBarsAndPauseStayInEveryPosture) {
    // A fresh scene for each posture, so neither the hidden controls nor the pause carry over.
    for (const char* posture : {"SitBtn", "SleepBtn", "RoarBtn"}) {
        LevelScene scene(3);
        scene.Tap("ObjectivePlayBtn");
        scene.world.Step(2, 0.02f);
        scene.Tap(posture);
        scene.world.Step(2, 0.02f);
        EXPECT_EQ(scene.Find("BiteBtn"), nullptr) << posture << ": the actions give way";
        for (const char* shown : {"Timer", "HealthBar", "ThirstBar", "StaminaBar", "KillCounter", "PauseBtn"}) {
            GameObject* g = scene.Find(shown);
            EXPECT_TRUE(g && g->activeInHierarchy()) << posture << ": " << shown;
        }
        // The key is held across one step so that a frame sees the press, then released so it does
        // not stay down for the next posture.
        Input::KeyEvent(KeyCode::Escape, true);
        scene.world.Step(1, 0.02f);
        Input::KeyEvent(KeyCode::Escape, false);
        scene.world.Step(1, 0.02f);
        GameObject* pause = scene.Find("PausePanel");
        EXPECT_TRUE(pause && pause->activeInHierarchy()) << posture << ": Esc pauses";
        // Pausing slows time to a hundredth instead of stopping it: a 0.02 s frame advances scaled
        // time by 0.0002 s.
        EXPECT_FLOAT_EQ(Time::timeScale, 0.01f) << posture;
    }
}

// Compares red, green and blue exactly and ignores alpha. It needs an Image on the object and a
// live Pause in the scene.
bool Chosen(GameObject* g) {
    const Color c = g->GetComponent<Image>()->color, want = FindObjectOfType<Pause>()->qualityChosenColor;
    return c.r == want.r && c.g == want.g && c.b == want.b;
}
bool Chosen(const char* name) { return Chosen(AnyNamed(name)); }

// Undoes the sRGB curve per channel before weighting, giving 0 for black and 1 for white. Alpha
// plays no part.
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The order of the colours does not matter. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(PostureHud, PausePanelMarksTheQualityInForce) {
    LevelScene scene(3);
    // Starts away from HIGH, so the tap below has to change both the level and the mark.
    Application::SetQualityLevel(3);  // MEDIUM
    scene.Tap("ObjectivePlayBtn");
    scene.Tap("PauseBtn");
    scene.world.Step(1, 0.02f);
    scene.Tap("QualityHIGH");
    EXPECT_TRUE(Chosen("QualityHIGH"));
    EXPECT_FALSE(Chosen("QualityLOW"));
    EXPECT_FALSE(Chosen("QualityMEDIUM"));
    EXPECT_EQ(Application::GetQualityLevel(), 5);
    // Each label reads on its button, and each button on the panel (WCAG contrast).
    const Color panel = scene.Find("PausePanel Inner")->GetComponent<Image>()->color;
    for (const char* q : {"QualityLOW", "QualityMEDIUM", "QualityHIGH"}) {
        GameObject* g = scene.Find(q);
        const Color fill = g->GetComponent<Image>()->color;
        // The contrast figures ignore alpha, so they only hold for what is drawn if the fill is
        // opaque.
        EXPECT_FLOAT_EQ(fill.a, 1.f) << q;
        EXPECT_GE(Contrast(g->GetComponentInChildren<Text>()->color, fill), 4.5f) << q;
        if (Chosen(q)) {
            EXPECT_GE(Contrast(fill, panel), 3.f) << q << " stands out from the panel";
        }
    }
}

TEST(PostureHud, PausePanelStartsWithTheCurrentQualityMarked) {
    struct Case { int level; const char* chosen; };
    for (Case c : {Case{2, "QualityLOW"}, Case{3, "QualityMEDIUM"}, Case{5, "QualityHIGH"}}) {
        // Set before the scene is built, because the panel must pick up its mark from the level
        // already in force.
        Application::SetQualityLevel(c.level);
        LevelScene scene(3);
        for (const char* q : {"QualityLOW", "QualityMEDIUM", "QualityHIGH"}) {
            // The panel has not been opened here, so the button is looked up whether shown or not,
            // and its label is fetched with inactive children included.
            GameObject* g = AnyNamed(q);
            ASSERT_NE(g, nullptr) << q;
            EXPECT_EQ(Chosen(g), std::string(q) == c.chosen) << c.level << " " << q;
            // Lettered for its fill before the panel is first opened too.
            EXPECT_GE(Contrast(g->GetComponentInChildren<Text>(true)->color, g->GetComponent<Image>()->color), 4.5f)
                << c.level << " " << q;
        }
    }
    // The quality level outlives the scenes, so the loop's last value is set explicitly for
    // whatever runs next.
    Application::SetQualityLevel(5);
}

}  // namespace
}  // namespace prowl::test
