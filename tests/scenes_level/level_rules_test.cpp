// The level scene takes its rules from levels.json: the tutorial, the bites-only rule,
// the predators' notice distance and bite, their calm start and warning, and their places
// well away from the player's start; the player's speeds (the water-exit ones);
// the fire buttons say what they call, tell where they open while locked, and once open
// call their helper and cool down.
#include <string>

#include "content/animal_species.hpp"
#include "engine/prefs.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "game/wildlife/helper_call.hpp"
#include "game/wildlife/predator_warning.hpp"
#include "game/wildlife/wild_animal_hooks.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Carries only the level number; each test builds its own scene from it.
class LevelRules : public ::testing::TestWithParam<int> {};

TEST_P(LevelRules, ComeFromTheLevelsFile) {
    const int level = GetParam();
    const LevelTuning& t = ShippedLevels().Level(level);
    LevelScene scene(level);
    GameObject* player = scene.Find(level_names::kPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<PlayerWeapon3rdPerson>()->onePointHits, t.bitesOnly);
    EXPECT_EQ(player->GetComponent<PlayerTriggerHandler>()->tutorial, t.tutorial);
    EXPECT_EQ(FindObjectOfType<LevelHandler_>()->tutorial, t.tutorial);
    auto* fish = player->GetComponent<FishController>();
    EXPECT_FLOAT_EQ(fish->speed, PlayerTriggerHandler::kExitWalkSpeed);
    EXPECT_FLOAT_EQ(fish->runSpeed, PlayerTriggerHandler::kExitRunBonus);

    int predators = 0;
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        auto* ai = g->GetComponent<AnimalAI>();
        if (!ai || !g->activeInHierarchy()) continue;
        EXPECT_EQ(g->GetComponent<WildAnimalHooks>()->tutorial, t.tutorial);
        Transform* marker = g->transform()->Find(WildAnimalHooks::minimapMarkerName);
        ASSERT_NE(marker, nullptr);
        const bool tinted = marker->gameObject()->GetComponent<MinimapMarkerTint>() != nullptr;
        EXPECT_EQ(tinted, ai->aggression >= 3) << g->name;
        if (ai->aggression < 3) continue;
        ++predators;
        EXPECT_FLOAT_EQ(ai->noticeDistance, t.predators.notice);
        EXPECT_FLOAT_EQ(ai->attackDamage, AnimalSpeciesTable::Find(ai->species)->damage * t.predators.damage);
        EXPECT_GE(ai->calmSeconds, 15.f) << g->name << ": nothing hunts in a level's first 15 s";
        EXPECT_GE(ai->announceSeconds, 1.f) << g->name;
        auto* warning = g->GetComponent<PredatorWarning>();
        ASSERT_NE(warning, nullptr) << g->name;
        EXPECT_NE(warning->growl, nullptr) << g->name;
        const glm::vec3 at = g->transform()->Position();
        EXPECT_GE(glm::length(glm::vec2(at.x, at.z) - t.start), 40.f) << g->name << " starts at the player's side";
    }
    EXPECT_NE(scene.Find("PredatorArrow"), nullptr);
    EXPECT_EQ(predators > 0, level >= 3) << "predators from level 3 on";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRules, ::testing::Range(1, LevelTable::BuiltIn().Count() + 1),
                         LevelNumberName());

TEST(FireButtons, LockedTheyNameTheirLevelOpenTheyCallAndCoolDown) {
    struct Case {
        int unlocked;
        bool fireOpen, launcherOpen;
    };
    for (Case c : {Case{1, false, false}, Case{3, true, false}, Case{4, true, true}}) {
        SCOPED_TRACE("TotalLevelsUnlock " + std::to_string(c.unlocked));
        LevelScene scene(c.unlocked);
        // The progress of a player who has opened this many levels, as the level's start reads it.
        Prefs::SetInt("TotalLevelsUnlock", c.unlocked);
        FindObjectOfType<Pause>()->EnableFireBtnsPerLevel();
        scene.Tap("ObjectivePlayBtn");
        scene.world.Step(5, 0.02f);
        const char* names[2] = {"FireBtn1", "FireBtn2"};
        const bool open[2] = {c.fireOpen, c.launcherOpen};
        const char* captions[2] = {"FIRE  1", "LAUNCHER  2"};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(names[i]);
            auto* call = GameObject::Find(i == 0 ? "FireHelperCall" : "LauncherHelperCall")->GetComponent<HelperCall>();
            auto* caption = scene.Find(std::string(names[i]) + " Caption")->GetComponent<Text>();
            EXPECT_EQ(caption->text, captions[i]);
            // A locked button shows its lock, not the picture of what it calls.
            Transform* icon = scene.Find(names[i])->transform()->Find(std::string(names[i]) + " Icon");
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->gameObject()->activeSelf(), open[i]);
            if (i == 0) {
                // The fire lights only animals in reach: one grazes beside the cat.
                GameObject* prey = GameObject::FindWithTag("Respawn");
                ASSERT_NE(prey, nullptr);
                prey->transform()->SetPosition(GameObject::FindWithTag("Player")->transform()->Position() +
                                               glm::vec3(3.f, 0.f, 0.f));
                scene.world.Step(1, 0.02f);
            }
            scene.Tap(names[i]);
            scene.world.Step(2, 0.02f);
            auto* notice = scene.Find("FireNotice");
            if (!open[i]) {
                EXPECT_TRUE(call->ready());
                EXPECT_EQ(call->activeHelpers(), 0);
                EXPECT_TRUE(notice->activeSelf());
                EXPECT_EQ(notice->GetComponent<Text>()->text,
                          "You will need to Use this in Level No." + std::to_string(i == 0 ? 3 : 4));
            } else {
                EXPECT_FALSE(call->ready());
                EXPECT_GE(call->activeHelpers(), 1);
                EXPECT_NE(caption->text, captions[i]) << "shows the cooldown";
            }
        }
        EXPECT_EQ(scene.Problems(), 0);
    }
}

}  // namespace
}  // namespace prowl::test
