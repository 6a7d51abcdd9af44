// The player stays in the world: walls stop it at the edges of the ground.
#include <glm/gtc/quaternion.hpp>

#include "engine/input.hpp"
#include "physics/terrain_collider.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

// Each run starts 110 units out on one side of the ground, faces straight outward and holds
// forward for 250 steps of 0.02 s, five seconds in all.
TEST(LevelBounds, RunningAtTheEdgeOfTheGroundStopsThere) {
    const struct {
        glm::vec2 from;
        float yaw;  // degrees, 0 is +z
    } runs[] = {{{110.f, 0.f}, 90.f}, {{-110.f, 20.f}, -90.f}, {{5.f, 110.f}, 0.f}, {{-5.f, -110.f}, 180.f}};
    for (auto& r : runs) {
        LevelScene scene(1);
        scene.Tap("ObjectivePlayBtn");
        scene.Tap("RunBtn");
        GameObject* player = scene.Find(level_names::kPlayer);
        auto* ground = FindObjectOfType<TerrainCollider>();
        ASSERT_TRUE(player && ground);
        // The second number of the start pair is world z. The height is sampled at that very spot,
        // so the player starts just above the ground.
        player->transform()->SetPosition({r.from.x, ground->SampleHeight(r.from.x, r.from.y) + 0.05f, r.from.y});
        player->transform()->SetRotation(glm::angleAxis(glm::radians(r.yaw), glm::vec3(0.f, 1.f, 0.f)));
        Input::SetKeyboardAxes(false);
        Input::SetAxis("Vertical", "bot", 1.f);
        scene.world.Step(250, 0.02f);
        // Input is static, so a held axis would carry over into the next run's scene.
        Input::SetAxis("Vertical", "bot", 0.f);
        glm::vec3 p = player->transform()->Position();
        const float half = ground->size.x * 0.5f;
        // The larger of the two offsets covers all four sides with one check.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), half - 1.f) << r.yaw;
        EXPECT_NEAR(p.y, ground->SampleHeight(p.x, p.z), 0.5f) << r.yaw;
    }
}

}  // namespace
}  // namespace prowl::test
