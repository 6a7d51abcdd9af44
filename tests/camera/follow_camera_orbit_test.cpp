/*
 * Checks which way the follow camera looks: how closely it trails a turning cat, how far it can be
 * orbited, and when an orbit fades. Some tests call Orbit directly; others queue pointer or stick
 * input, which OrbitInput hands to the camera during a later world step. Hence nothing is read
 * back until the world has stepped. Input, Screen and Time are shared by the whole process, so
 * what a test changes there outlives its rig unless it is put back.
 */
#include <cmath>

#include "camera_fixture.hpp"
#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "packages/follow_camera/orbit_input.hpp"
#include "ui/ui_factory.hpp"

namespace prowl::test {

namespace {

// In degrees, with 0 along +z and 90 along +x, the same measure as the cat's yaw, so the two can
// be compared directly.
float ViewHeading(const CameraRig& r) { return HeadingOf(r.cam->transform()->Forward()); }

// The screen size is fixed because the pointer positions in the tests are pixels on it and the
// drag rate is worked out from its height of 720. The input component is added before Start, whose
// one step puts the camera in place.
struct OrbitRig : CameraRig {
    OrbitInput* input = nullptr;
    OrbitRig() {
        Screen::width = 1280;
        Screen::height = 720;
        input = cam->gameObject()->AddComponent<OrbitInput>();
        Start();
    }
    // Without this a held axis or pointer would carry over into the next test.
    ~OrbitRig() { Input::Reset(); }
    void Pointer(PointerEvent::Type type, int id, glm::vec2 at) { Input::PointerInput({type, id, at}); }
};

}  // namespace

TEST(FollowCameraTurn, HoldingATurnKeepsTheViewJustBehindTheAnimal) {
    // The keyboard turns the cat at 100 degrees a second; the view must stay with it.
    CameraRig r;
    r.Start();
    float worst = 0.f;
    for (int f = 1; f <= 240; ++f) {
        r.cat->transform()->localRotation = YawQ(100.f * float(f) / 60.f);
        r.w.Step();
        // The first half second is left out, while the lag is still settling; after that the worst
        // frame counts, not the last.
        if (f > 30) worst = std::max(worst, AngleBetween(ViewHeading(r), 100.f * float(f) / 60.f));
    }
    EXPECT_LT(worst, 15.f) << "degrees the view trails a steady turn";
    // A sudden half turn (a teleport, a respawn) never leaves the view more than the cap behind.
    r.cat->transform()->localRotation = YawQ(100.f * 4.f + 180.f);
    r.w.Step();
    // The cat had turned 400 degrees, and 180 more makes 580. AngleBetween drops whole turns, so
    // 580 and 220 are the same heading.
    EXPECT_LE(AngleBetween(ViewHeading(r), 580.f), r.cam->maxTurnLag + 2.f);
}

TEST(FollowCameraOrbit, OrbitTurnsTheViewRoundTheAnimalWithinItsPitchLimits) {
    OrbitRig r;
    r.cam->Orbit(90.f, 0.f);
    r.w.Step();
    // Turned a quarter to the right: looking along the cat's right side, from its left.
    EXPECT_LT(AngleBetween(ViewHeading(r), 90.f), 12.f);
    EXPECT_LT(r.Pos().x, -5.f);
    // Far more than the limit allows, so the camera has to clamp it.
    r.cam->Orbit(0.f, 200.f);
    r.w.Step();
    // Looking down makes Forward().y negative; the minus sign turns that into a positive pitch for
    // a raised camera.
    const float pitch = glm::degrees(std::asin(-r.cam->transform()->Forward().y));
    EXPECT_NEAR(pitch, r.cam->maxPitch, 3.f) << "raised no higher than the limit";
    r.cam->Orbit(0.f, -500.f);
    r.w.Step();
    EXPECT_GT(r.Pos().y, 0.5f) << "and never below the ground";
    // A NaN added to the stored yaw would stay there and spoil every later sum, so it must not get
    // in.
    r.cam->Orbit(NAN, 0.f);
    EXPECT_TRUE(std::isfinite(r.cam->orbitYaw()));
}

TEST(FollowCameraOrbit, AnOrbitHoldsWhileTheAnimalStandsAndEasesBackOnceItMoves) {
    OrbitRig r;
    r.cam->Orbit(120.f, 0.f);
    r.w.StepSeconds(3.f);
    EXPECT_NEAR(r.cam->orbitYaw(), 120.f, 0.01f) << "standing still: the player may look around";
    // This small orbit starts the delay afresh, so the half second of walking that follows must
    // leave 120 + 5 = 125 degrees untouched.
    r.cam->Orbit(5.f, 0.f);
    for (int f = 0; f < 30; ++f) {  // moving, but within the delay after the last input
        r.cat->transform()->localPosition += glm::vec3(0.f, 0.f, 5.f / 60.f);
        r.w.Step();
    }
    EXPECT_NEAR(r.cam->orbitYaw(), 125.f, 0.01f);
    for (int f = 0; f < 180; ++f) {
        r.cat->transform()->localPosition += glm::vec3(0.f, 0.f, 5.f / 60.f);
        r.w.Step();
    }
    EXPECT_LT(std::abs(r.cam->orbitYaw()), 10.f) << "back behind the running cat";
}

TEST(FollowCameraOrbit, DragsOnEmptyScreenOrbitAndDragsOnControlsDoNot) {
    OrbitRig r;
    GameObject* canvas = UiFactory::MakeCanvas(r.w.scene(), "HUD")->gameObject();
    int clicks = 0;
    // Anchored to the bottom right corner and moved 100 in from both edges, so a press at pixel
    // (1180, 620), counted from the top left, lands on it.
    Button* jump = UiFactory::MakeButton(canvas, "Jump", "button", colors::white, {1.f, 0.f}, {160.f, 160.f},
                                         {-100.f, 100.f});
    jump->onClick = [&] { ++clicks; };
    r.w.Step();
    // A drag as long as the screen is high turns the view by dragDegreesPerScreen.
    const float perPixel = r.input->dragDegreesPerScreen / 720.f;

    // The mouse on empty screen, 100 pixels right and 40 up.
    r.Pointer(PointerEvent::Type::Down, 0, {400.f, 300.f});
    r.w.Step();
    EXPECT_EQ(r.input->dragging(), 1u);
    // Both moves arrive before one step, so their distances must add up; keeping just the last
    // would give half the turn.
    r.Pointer(PointerEvent::Type::Move, 0, {450.f, 280.f});
    r.Pointer(PointerEvent::Type::Move, 0, {500.f, 260.f});
    r.w.Step();
    r.Pointer(PointerEvent::Type::Up, 0, {500.f, 260.f});
    r.w.Step();
    EXPECT_NEAR(r.cam->orbitYaw(), 100.f * perPixel, 1e-3f);
    EXPECT_NEAR(r.cam->orbitPitch(), -40.f * perPixel, 1e-3f) << "dragging up lowers the camera to look up";
    EXPECT_EQ(r.input->dragging(), 0u);

    // A finger on the jump button (bottom right) presses it and turns nothing.
    const float yaw = r.cam->orbitYaw();
    r.Pointer(PointerEvent::Type::Down, 3, {1180.f, 620.f});
    r.w.Step();
    // The finger strays and comes back before it lifts: the whole drag belongs to the button
    // because it began there, and the click still counts.
    r.Pointer(PointerEvent::Type::Move, 3, {1000.f, 600.f});
    r.w.Step();
    r.Pointer(PointerEvent::Type::Move, 3, {1180.f, 620.f});
    r.Pointer(PointerEvent::Type::Up, 3, {1180.f, 620.f});
    r.w.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(r.cam->orbitYaw(), yaw);

    // Two fingers at once: only the one that started on empty screen orbits.
    r.Pointer(PointerEvent::Type::Down, 4, {1180.f, 620.f});
    r.Pointer(PointerEvent::Type::Down, 5, {600.f, 300.f});
    r.w.Step();
    r.Pointer(PointerEvent::Type::Move, 4, {900.f, 620.f});
    r.Pointer(PointerEvent::Type::Move, 5, {580.f, 300.f});
    r.w.Step();
    // Finger 5 moved 20 pixels left. The 280 pixels of finger 4 would show up at once if they were
    // counted.
    EXPECT_NEAR(r.cam->orbitYaw(), yaw - 20.f * perPixel, 1e-3f);
}

TEST(FollowCameraOrbit, TheRightStickOrbitsAtItsRateAndNotWhileFrozen) {
    OrbitRig r;
    Input::SetAxis("LookHorizontal", "pad", 1.f);
    r.w.StepSeconds(0.5f);
    EXPECT_NEAR(r.cam->orbitYaw(), 0.5f * r.input->stickYawDegreesPerSecond, 3.f);
    Input::SetAxis("LookHorizontal", "pad", 0.f);
    Input::SetAxis("LookVertical", "pad", -0.5f);  // stick down: look down, the camera rises
    const float before = r.cam->orbitPitch();
    r.w.StepSeconds(0.25f);
    EXPECT_GT(r.cam->orbitPitch(), before + 5.f);
    Input::SetAxis("LookVertical", "pad", 0.f);

    const float yaw = r.cam->orbitYaw();
    // With time stopped both ways of orbiting are tried, stick and drag, and neither may move the
    // yaw.
    Time::timeScale = 0.f;
    Input::SetAxis("LookHorizontal", "pad", 1.f);
    r.Pointer(PointerEvent::Type::Down, 0, {400.f, 300.f});
    r.w.Step();
    r.Pointer(PointerEvent::Type::Move, 0, {600.f, 300.f});
    r.w.Step(30);
    // The rig's destructor resets Input but not the time scale, so it is put back here for the
    // tests that follow.
    Time::timeScale = 1.f;
    Input::SetAxis("LookHorizontal", "pad", 0.f);
    EXPECT_FLOAT_EQ(r.cam->orbitYaw(), yaw) << "the objective panel and the game-over panel freeze the view";
}

}  // namespace prowl::test
