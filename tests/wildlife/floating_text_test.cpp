/*
 * Checks two floating text components by placing a camera tagged MainCamera, stepping a test world
 * and comparing positions. One text should rise along the camera's up axis, the other should also
 * move to the camera's left. Without a camera, or with the time scale at zero, neither may
 * accumulate movement.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/time.hpp"
#include "game/wildlife/move_3d_text_up_woard.hpp"
#include "game/wildlife/power_up_text.hpp"
#include "support/harness.hpp"

namespace prowl::test {
namespace {

GameObject* MakeCamera(TestWorld& w, const glm::quat& rotation) {
    GameObject* cam = w.Make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetRotation(rotation);
    return cam;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(FloatingText, DriftsAlongTheCameraAxesAtOneUnitPerSecond) {
    glm::quat rolled = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));  // camera up = world -x
    TestWorld w;
    MakeCamera(w, rolled);
    auto* up = w.Make("Damage")->AddComponent<Move3DTextUpWoard>();
    auto* diag = w.Make("Power")->AddComponent<powerUpText>();
    up->transform()->SetPosition({1, 2, 3});
    w.Step(60);
    // The roll maps (x, y) to (-y, x), so camera up is (-1, 0, 0) and the text ends at (0, 2, 3).
    ExpectNear(up->transform()->Position(), glm::vec3(1, 2, 3) + rolled * glm::vec3(0, 1, 0));
    ExpectNear(diag->transform()->Position(), rolled * glm::vec3(-1, 1, 0));
}

TEST(FloatingText, StandsStillWhenFrozenOrWithoutCamera) {
    TestWorld w;
    auto* up = w.Make("Damage")->AddComponent<Move3DTextUpWoard>();
    auto* diag = w.Make("Power")->AddComponent<powerUpText>();
    w.Step(30);
    ExpectNear(up->transform()->Position(), glm::vec3(0));
    ExpectNear(diag->transform()->Position(), glm::vec3(0));

    MakeCamera(w, glm::quat(1, 0, 0, 0));
    Time::timeScale = 0.f;
    w.Step(30);
    ExpectNear(up->transform()->Position(), glm::vec3(0));
    Time::timeScale = 1.f;
    w.Step(30);
    // Half a unit for the last 30 steps: the earlier waits left no arrears.
    ExpectNear(up->transform()->Position(), glm::vec3(0, 0.5f, 0));
}

}  // namespace
}  // namespace prowl::test
