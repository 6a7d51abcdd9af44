/*
 * Checks the on-screen arrow that points to a target out of view. Place is first tried alone with
 * given positions, which tests the geometry without any targets in the world. The later tests let
 * the arrow choose for itself as the world steps, from deer, a player and a camera made by
 * ArrowRig. Choosing a target and showing the arrow are separate: a target in view is still the
 * target, but the arrow is hidden.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/application.hpp"
#include "packages/follow_camera/target_arrow.hpp"
#include "render/camera.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

// The camera stands at (0, 2, -6) and looks along +z, so a target at z = -6 is exactly to its
// side. The positions in the tests rely on that.
struct ArrowRig {
    TestWorld w;
    Camera* camera = nullptr;
    GameObject* player = nullptr;
    TargetArrow* arrow = nullptr;
    ArrowRig() {
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* c = w.Make("Main Camera");
        c->tag = "MainCamera";
        camera = c->AddComponent<Camera>();
        camera->fieldOfView = 55.f;
        c->transform()->localPosition = {0.f, 2.f, -6.f};  // behind the player, looking along +z
        player = w.Make("Player");
        player->tag = "Player";
        arrow = w.Add<TargetArrow>("Arrow");
    }
    // Life is told by the child named MinimapMarker: while it is active the deer counts as living,
    // and switching it off is how a test kills one.
    GameObject* Deer(const std::string& name, glm::vec3 at, bool alive = true) {
        GameObject* d = w.Make(name);
        d->tag = "Respawn";
        d->transform()->localPosition = at;
        w.Make("MinimapMarker", d)->SetActive(alive);
        return d;
    }
    // The arrow may have no image yet, so the pointer is tested before it is used.
    bool Shown() const { return arrow->Arrow() && arrow->Arrow()->gameObject()->activeSelf(); }
};

}  // namespace

TEST(TargetArrow, PointsAlongTheBearingFromTheViewAndHidesOnScreen) {
    ArrowRig r;
    const glm::vec2 canvas{1280.f, 720.f};
    // Bearings are taken on the ground plane from the camera. The point (40, 0, 34) is 40 m right
    // and 40 m ahead, thus 45 degrees clockwise, written -45. The point straight above has no
    // bearing at all, so nothing is shown for it.
    const struct {
        const char* where;
        glm::vec3 at;
        bool visible;
        float rotation;   // degrees counter-clockwise from up
        glm::vec2 side;   // signs of the position from the centre (0: either)
    } cases[] = {
        {"ahead, in view", {0.f, 0.f, 20.f}, false, 0.f, {0.f, 0.f}},
        {"ahead-left, in view", {-6.f, 0.f, 20.f}, false, 0.f, {0.f, 0.f}},
        {"to the right", {20.f, 0.f, -6.f}, true, -90.f, {1.f, 0.f}},
        {"to the left", {-20.f, 0.f, -6.f}, true, 90.f, {-1.f, 0.f}},
        {"behind", {0.f, 0.f, -30.f}, true, 180.f, {0.f, -1.f}},
        {"ahead-right, just out of view", {40.f, 0.f, 34.f}, true, -45.f, {1.f, 1.f}},
        {"behind-left", {-20.f, 0.f, -26.f}, true, 135.f, {-1.f, -1.f}},
        {"straight above the camera", {0.f, 30.f, -6.f}, false, 0.f, {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        TargetArrow::Placement p = r.arrow->Place(*r.camera, c.at, canvas);
        EXPECT_EQ(p.visible, c.visible) << c.where;
        if (!p.visible || !c.visible) continue;
        // The remainder makes 180 and -180 equal, which matters for the target right behind.
        EXPECT_NEAR(std::remainder(p.rotation - c.rotation, 360.f), 0.f, 1.f) << c.where;
        for (int k = 0; k < 2; ++k)
            if (c.side[k] != 0.f) {
                EXPECT_GT(p.position[k] * c.side[k], 50.f) << c.where << " axis " << k;
            }
        // On its track inside the screen, clear of the very edge.
        EXPECT_LE(std::abs(p.position.x), canvas.x * 0.5f - 40.f) << c.where;
        // On a canvas 720 high this allows at most 320 from the centre, as 600 is the limit
        // across.
        EXPECT_LE(std::abs(p.position.y), canvas.y * 0.5f - 40.f) << c.where;
    }
}

TEST(TargetArrow, ShowsTheWayToTheNearestLivingTarget) {
    ArrowRig r;
    // Straight out to the camera's sides, and one dead close by.
    GameObject* far = r.Deer("Far", {30.f, 0.f, -6.f});
    GameObject* near = r.Deer("Near", {-12.f, 0.f, -6.f});
    GameObject* dead = r.Deer("Dead", {3.f, 0.f, -3.f}, false);
    // Dead is the closest of the three and must be passed over; of the living, Near is 12 m to the
    // side and Far 30 m.
    r.w.Step();
    EXPECT_EQ(r.arrow->Target(), near);
    ASSERT_TRUE(r.Shown());
    EXPECT_NEAR(r.arrow->Arrow()->rotation, 90.f, 1.f) << "to the left";

    // It dies: the arrow moves on at once, without waiting for its next look round.
    near->transform()->Find("MinimapMarker")->gameObject()->SetActive(false);
    r.w.Step();
    EXPECT_EQ(r.arrow->Target(), far);
    EXPECT_NEAR(r.arrow->Arrow()->rotation, -90.f, 1.f);

    // A rank puts a farther one first; the dead one stays out whatever its rank.
    r.arrow->rank = [&](GameObject& g) { return &g == dead ? -1 : &g == near ? 0 : 1; };
    r.arrow->Refresh();
    EXPECT_EQ(r.arrow->Target(), near);
    Destroy(near);
    r.w.Step(2);
    EXPECT_EQ(r.arrow->Target(), far);

    // In view: hidden. Nothing left: hidden.
    far->transform()->localPosition = {0.f, 0.f, 15.f};
    // Far now stands straight ahead of the camera. It is still alive, so being in view is what
    // hides the arrow.
    r.w.Step();
    EXPECT_FALSE(r.Shown());
    Destroy(far);
    // Half a second gives the arrow time for its next look round, which finds no target.
    r.w.StepSeconds(0.5f);
    EXPECT_EQ(r.arrow->Target(), nullptr);
    EXPECT_FALSE(r.Shown());
}

TEST(TargetArrow, StaysHiddenWithoutACameraOrAPlayer) {
    ArrowRig r;
    // About 79 degrees to the right of the view, well off screen, so the arrow would show if there
    // were a player.
    r.Deer("Deer", {30.f, 0.f, 0.f});
    Destroy(r.player);
    r.w.Step(2);
    EXPECT_FALSE(r.Shown());
    GameObject* p = r.w.Make("Player 2");
    p->tag = "Player";
    r.arrow->from = p->transform();
    // The new player is handed over through from, and the same deer now brings the arrow up.
    r.w.StepSeconds(0.5f);
    EXPECT_TRUE(r.Shown());
    // Player and target both remain, so the camera alone decides this last check.
    r.camera->gameObject()->SetActive(false);
    r.w.Step();
    EXPECT_FALSE(r.Shown());
}

}  // namespace prowl::test
