// A scripted play of level 1 through the input layer and the HUD's buttons only:
// close the objective, switch on running, steer with the axes toward the nearest
// living animal, pounce when close and bite when touching, until the target is met
// and the completion panel credits the level's stars.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/input.hpp"
#include "engine/prefs.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/game_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/player/fish_controller.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "scenes/level_reward_panel.hpp"
#include "support/bearing.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {


// Lets the bot press only what a player could: the button must be shown and enabled. The handler
// is checked too, because the caller invokes it directly.
bool KeyboardShortcutsUsable(const LevelScene& scene, const char* name) {
    Button* b = scene.ButtonNamed(name);
    return b && b->interactable && b->gameObject()->activeInHierarchy() && b->onPointerDown;
}

// Dead and switched-off animals are passed over, since a body that stays in the scene would hold
// the bot for good. On equal distance the first one found wins, and null means nothing is left to
// hunt.
GameObject* NearestPrey(GameObject* player) {
    GameObject* best = nullptr;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        auto* ai = g->GetComponent<AnimalAI>();
        if (!ai || !g->activeInHierarchy() || ai->currentHealth <= 0) continue;
        if (!best || FlatDistance(player, g) < FlatDistance(player, best)) best = g;
    }
    return best;
}

TEST(LevelPlay, ScriptedLevelOneKillsItsTargetAndCompletes) {
    LevelScene scene(1);
    Prefs::SetInt("TotalLevelsUnlock", 1);
    auto* gc = FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    const int target = gc->levelTarget;
    GameObject* player = scene.Find(level_names::kPlayer);
    ASSERT_NE(player, nullptr);

    // The script turns by the sideways axis, as classic steering does.
    player->GetComponent<FishController>()->steering = SteeringMode::Classic;
    scene.Tap("ObjectivePlayBtn");
    scene.Tap("RunBtn");
    Input::SetKeyboardAxes(false);
    int pressFrames = 0;
    const char* held = nullptr;
    for (int frame = 0; frame < 60 * 150 && GameController::totalKilled < target; ++frame) {
        GameObject* prey = NearestPrey(player);
        if (!prey) break;
        const float turn = Bearing(player, prey);
        const float dist = FlatDistance(player, prey);
        Input::SetAxis("Horizontal", "bot", glm::clamp(turn / 25.f, -1.f, 1.f));
        Input::SetAxis("Vertical", "bot", dist > 1.4f ? 1.f : 0.f);
        if (held && --pressFrames <= 0) {
            if (Button* b = scene.ButtonNamed(held); b && b->onPointerUp) b->onPointerUp();
            held = nullptr;
        }
        if (!held && std::abs(turn) < 20.f) {
            const char* press = dist < 2.f ? "BiteBtn" : dist < 3.5f ? "PounceBtn" : nullptr;
            if (press && KeyboardShortcutsUsable(scene, press)) {
                scene.ButtonNamed(press)->onPointerDown();
                held = press;
                pressFrames = 8;
            }
        }
        scene.world.Step(1, 0.02f);
    }
    Input::SetAxis("Horizontal", "bot", 0.f);
    Input::SetAxis("Vertical", "bot", 0.f);
    ASSERT_GE(GameController::totalKilled, target) << "the bot did not make the target";
    const float left = gc->levelTimer;
    EXPECT_GT(left, 30.f) << "won with little time to spare";

    const int before = Constant::GetTotalStars();
    scene.world.Step(200, 0.02f);  // the 3 s completion wait
    EXPECT_TRUE(gc->isComplete);
    GameObject* panel = FindObjectOfType<LevelRewardPanel>() ? FindObjectOfType<LevelRewardPanel>()->gameObject() : nullptr;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    auto* reward = panel->GetComponent<LevelRewardPanel>();
    EXPECT_TRUE(reward->credited());
    EXPECT_GE(reward->earnedStars(), 1);
    scene.world.Step(10, 0.02f);
    EXPECT_EQ(Constant::GetTotalStars(), before + reward->credit());
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlock", 0), 2);
    // Showing the panel again credits nothing more.
    panel->SetActive(false);
    panel->SetActive(true);
    scene.world.Step(10, 0.02f);
    EXPECT_EQ(Constant::GetTotalStars(), before + reward->credit());
    EXPECT_EQ(scene.Problems(), 0);
}

// The last level's completion says where its next button goes: back to level 1.
TEST(LevelComplete, NextAfterTheLastLevelSaysItStartsOver) {
    struct Case { int level; const char* label; };
    for (Case c : {Case{ShippedLevels().Count() - 1, "NEXT"}, Case{ShippedLevels().Count(), LevelRewardPanel::kAfterLastLabel}}) {
        LevelScene scene(c.level);
        scene.Tap("ObjectivePlayBtn");
        FindObjectOfType<Pause>()->GameComplete_Func();
        scene.world.Step(2, 0.02f);
        Text* label = scene.Find("NextLevelBtn")->GetComponentInChildren<Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.label) << "level " << c.level;
    }
}

}  // namespace
}  // namespace prowl::test
