/*
 * Measures how much of the picture the cat covers and fails when that reaches a third, at level
 * starts, on a weaving walk through the woods and around the pond bank. ShareNow takes one reading
 * from the main camera, and Largest steps the world and keeps the worst reading for the tests to
 * compare with kMaxShare. The woods walk drives the cat through the global Input state, while the
 * pond part places it directly with PutCat.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/input.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "physics/terrain_collider.hpp"
#include "render/camera.hpp"
#include "support/level_scene_fixture.hpp"
#include "support/screen_share.hpp"
#include "support/woods.hpp"

namespace prowl::test {

namespace {

// About a third of the picture, at most, is the cat's.
constexpr float kMaxShare = 1.f / 3.f;

GameObject* Cat() { return GameObject::FindWithTag("Player"); }

// With no main camera this returns 1, the whole picture, so the upper bound fails instead of
// passing on nothing.
float ShareNow() {
    Camera* cam = Camera::main();
    return cam ? ScreenShare::Of(*cam, Cat()) : 1.f;
}

// The largest share over `seconds`, sampled every few frames while `each` drives the frame.
template <typename F>
float Largest(LevelScene& l, float seconds, F each) {
    float most = 0.f;
    const int frames = int(seconds * 60.f);
    for (int f = 0; f < frames; ++f) {
        each(f);
        l.world.Step(1, 1.f / 60.f);
        // At 60 frames a second this takes ten readings a second, each after the step, so a 3 s
        // run of 180 frames gives 30.
        if (f % 6 == 0) most = std::max(most, ShareNow());
    }
    return most;
}

void PutCat(glm::vec2 xz, float yawRadians) {
    auto* ground = FindObjectOfType<TerrainCollider>();
    // The cat is set 0.05 above the sampled ground; without a terrain collider the ground counts
    // as height 0.
    const float y = ground ? ground->SampleHeight(xz.x, xz.y) : 0.f;
    Cat()->transform()->SetPosition({xz.x, y + 0.05f, xz.y});
    Cat()->transform()->SetRotation(glm::angleAxis(yawRadians, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace

TEST(CatScreenShare, EveryLevelStartShowsTheCatSmallerThanAThirdOfThePicture) {
    for (int level = 1; level <= 10; ++level) {
        LevelScene l(level);
        l.Tap("ObjectivePlayBtn");
        const float most = Largest(l, 3.f, [](int) {});
        std::printf("[ share ] level %2d start: %.3f\n", level, most);
        // The lower bound keeps the next check honest: a cat out of view would have a share near 0
        // and pass it.
        EXPECT_GT(most, 0.005f) << "level " << level << ": the cat is in the picture";
        EXPECT_LT(most, kMaxShare) << "level " << level;
    }
}

TEST(CatScreenShare, InTheWoodsAndOnThePondBankTheCameraCranesInsteadOfBuryingTheCat) {
    {
        LevelScene l(2);
        l.Tap("ObjectivePlayBtn");
        auto* woods = l.world.scene().FindSystem<CameraObstacles>();
        ASSERT_NE(woods, nullptr);
        IntoTheWoods(*woods, Cat(), ShippedLevels().world.pond, ShippedLevels().world.pondRadius);
        l.world.Step();
        Input::KeyEvent(KeyCode::W, true);
        const float most = Largest(l, 8.f, [](int f) {
            const bool right = (f / 60) % 2 == 0;
            Input::KeyEvent(KeyCode::D, right && (f / 30) % 4 != 3);
            Input::KeyEvent(KeyCode::A, !right && (f / 30) % 4 != 1);
        });
        // The walk ends with W and A still held, and Input outlives the scene, so the keys are
        // released before the pond levels are built.
        Input::Reset();
        std::printf("[ share ] woods walk: %.3f\n", most);
        EXPECT_LT(most, kMaxShare) << "walking in the woods";
    }
    const glm::vec2 pond = ShippedLevels().world.pond;
    const float radius = ShippedLevels().world.pondRadius;
    float most = 0.f;
    for (int level : {1, 3}) {
        LevelScene l(level);
        l.Tap("ObjectivePlayBtn");
        for (int k = 0; k < 8; ++k) {
            const float a = float(k) * glm::quarter_pi<float>();
            // Eight spots 45 degrees apart, 1.5 outside the water's edge. With sine on x and
            // cosine on z, yaw `a` points straight out from the pond: k = 2 stands on the +x side.
            const glm::vec2 at = pond + glm::vec2(std::sin(a), std::cos(a)) * (radius + 1.5f);
            // Facing the water the camera stands on the bank behind; facing away, over the water.
            for (float yaw : {a + glm::pi<float>(), a}) {
                PutCat(at, yaw);
                // A second and a half lets the camera settle after the jump, so only the settled
                // view is measured.
                l.world.Step(90, 1.f / 60.f);
                const float share = Largest(l, 1.f, [](int) {});
                most = std::max(most, share);
                EXPECT_LT(share, kMaxShare) << "level " << level << ", bank " << k << ", yaw " << yaw;
            }
        }
    }
    std::printf("[ share ] pond bank: %.3f\n", most);
}

}  // namespace prowl::test
