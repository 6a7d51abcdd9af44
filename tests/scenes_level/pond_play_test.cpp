// The cat in the level's pond: out of its depth it swims at its own pace, keeps its thirst
// and cannot sit or sleep; at the water's edge and on land the postures work as ever.
#include <glm/gtc/quaternion.hpp>

#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "physics/terrain_collider.hpp"
#include "render/wader.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Puts the cat in the pond or on land, lets it settle, then compares swimming state, speed, thirst
// and postures. Each pairing of place and posture gets a fresh scene, because a posture changes
// the controls and would spoil the next case. The depth is asserted first, as the later
// expectations follow from it.
TEST(PondPlay, OutOfItsDepthTheCatSwimsKeepsItsThirstAndCannotSitOrSleep) {
    const LevelTuning& one = ShippedLevels().Level(1);
    const glm::vec2 pond = ShippedLevels().world.pond;
    const struct {
        const char* where;
        glm::vec2 at;
        bool deep;
    } cases[] = {
        {"the middle of the pond", pond, true},
        {"the start, on land", one.start, false},
    };
    for (const auto& c : cases) {
        for (const char* posture : {"SitBtn", "SleepBtn"}) {
            SCOPED_TRACE(std::string(c.where) + ", " + posture);
            LevelScene scene(1);
            scene.Tap("ObjectivePlayBtn");
            GameObject* player = scene.Find(level_names::kPlayer);
            auto* ground = FindObjectOfType<TerrainCollider>();
            ASSERT_TRUE(player && ground);
            // The places are flat map points, so their y is the world's z. The cat is set 0.05
            // above the sampled terrain to avoid starting inside it.
            player->transform()->SetPosition({c.at.x, ground->SampleHeight(c.at.x, c.at.y) + 0.05f, c.at.y});
            // 90 steps at 1/60 s give 1.5 s to settle and for the water state to catch up.
            scene.world.Step(90, 1.f / 60.f);
            auto* anim = player->GetComponent<My_AnimationHandler>();
            // The Wader sits on the animated model's object, not on the player itself.
            const Wader* wader = anim->anim ? anim->anim->gameObject()->GetComponent<Wader>() : nullptr;
            ASSERT_NE(wader, nullptr);
            ASSERT_EQ(wader->depth() > wader->legLength, c.deep) << "depth " << wader->depth();
            EXPECT_EQ(PlayerTriggerHandler::waterWalk, c.deep);
            if (c.deep) {
                EXPECT_FLOAT_EQ(player->GetComponent<FishController>()->speed, PlayerTriggerHandler::kSwimSpeed);
            }
            EXPECT_EQ(scene.ButtonNamed("SitBtn")->interactable, !c.deep);

            auto* thirst = FindObjectOfType<DrinkWaterBAr>();
            const float before = thirst->totalThurst;
            scene.world.Step(120, 1.f / 60.f);
            // totalThurst falls as the cat gets thirsty: over these 2 s it must hold still in deep
            // water and drop on land.
            if (c.deep) EXPECT_FLOAT_EQ(thirst->totalThurst, before) << "no thirst while swimming";
            else EXPECT_LT(thirst->totalThurst, before);

            scene.Tap(posture);
            scene.world.Step(2, 1.f / 60.f);
            EXPECT_EQ(anim->isSitTrue || anim->isSleepTrue, !c.deep);
            // On land the posture has taken effect and hidden the bite button, so Find returns
            // null there.
            EXPECT_EQ(scene.Find("BiteBtn") != nullptr, c.deep) << "the controls stay while swimming";
        }
    }
}

}  // namespace
}  // namespace prowl::test
