/*
 * Drives the on-screen stick by direct calls, by pointer events and by keys or pad, then checks
 * the results in three places: the static Joystick::pos_ and isMoving_Walk, the handle's
 * anchoredPosition, and the Input axes. A drag is measured from the start point, cut to
 * MovementRange and divided by it to give the axis value. Without a finger the path runs the other
 * way, and the axes place the handle. The tables reuse one stick for their rows, so each row has
 * to return it to rest before the next.
 */
#include "engine/application.hpp"
#include "support/player_fixture.hpp"

namespace prowl::test {
namespace {

using Axes = Joystick::AxisOption;

class JoystickTest : public StickPlayer {};

TEST_F(JoystickTest, StartPointIsTheHandlesRestingPlace) {
    EXPECT_EQ(stick->m_StartPos, glm::vec3(840.f, 510.f, 0.f));
}

TEST_F(JoystickTest, StartPointFollowsAResizedCanvas) {
    Screen::width = 1600;  // the centre anchor moves 160 units right
    stick->OnPointerDown({0.f, 0.f});
    // Half of the extra 320 pixels moves the start point from 840 to 1000, so this pointer is 30
    // to its right. The press at the origin has no effect on the result: the offset counts from
    // the start point, not from where the finger landed.
    stick->OnDrag({1000.f + 30.f, 510.f});
    EXPECT_EQ(Joystick::pos_, glm::vec3(30.f, 0.f, 0.f));
    // Screen::width is static and would carry over into other tests. The checks above are EXPECT,
    // not ASSERT, so this line runs even after a failed one.
    Screen::width = 1280;
}

TEST_F(JoystickTest, DrivenByPointersThroughTheEventSystem) {
    // Pointer events count y from the opposite edge to the canvas: canvas y 510 is sent as 210.
    auto px = [](glm::vec2 canvas) { return glm::vec2(canvas.x, 720.f - canvas.y); };
    Input::PointerInput({PointerEvent::Type::Down, 3, px({840.f, 510.f})});
    Steps();
    EXPECT_TRUE(Joystick::isMoving_Walk);
    Input::PointerInput({PointerEvent::Type::Move, 3, px({870.f, 650.f})});
    Steps();
    // The pointer moved by (30, 140); y is cut to the range of 100, which makes the vertical axis
    // exactly 1.
    EXPECT_EQ(Joystick::pos_, glm::vec3(30.f, 100.f, 0.f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    Steps();  // pointers arrive after the frame's physics steps: the next one moves
    EXPECT_NEAR(player->transform()->Position().z, 5.f * kStep, 1e-5f);
    Input::PointerInput({PointerEvent::Type::Up, 3, px({870.f, 650.f})});
    Steps();
    EXPECT_FALSE(Joystick::isMoving_Walk);
    EXPECT_EQ(Joystick::pos_, glm::vec3(0.f));
    EXPECT_EQ(stickRect->anchoredPosition, kRest);
}

TEST_F(JoystickTest, DragTable) {
    struct Case {
        const char* what;
        Axes axes;
        int range;
        glm::vec2 pointer;  // relative to the start point
        glm::vec2 expectPos;
        float h, v;
    };
    // Each axis is clamped by itself, so a far diagonal drag ends in a corner, not on a circle.
    // The axis value comes from the truncated position: 20.9 becomes 20 and gives 0.2. With range
    // 40, a drag of 30 gives 30 / 40 = 0.75.
    const Case cases[] = {
        {"inside the range", Axes::Both, 100, {50.f, -30.f}, {50.f, -30.f}, 0.5f, -0.3f},
        {"clamped per axis", Axes::Both, 100, {500.f, -101.f}, {100.f, -100.f}, 1.f, -1.f},
        {"truncated toward zero", Axes::Both, 100, {-0.9f, 20.9f}, {0.f, 20.f}, 0.f, 0.2f},
        {"only horizontal", Axes::OnlyHorizontal, 100, {60.f, 80.f}, {60.f, 0.f}, 0.6f, 0.f},
        {"only vertical", Axes::OnlyVertical, 100, {60.f, 80.f}, {0.f, 80.f}, 0.f, 0.8f},
        {"smaller range", Axes::Both, 40, {30.f, 90.f}, {30.f, 40.f}, 0.75f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stick->axesToUse = c.axes;
        stick->MovementRange = c.range;
        Hold(c.pointer.x, c.pointer.y);
        EXPECT_TRUE(Joystick::isMoving_Walk);
        EXPECT_EQ(Joystick::pos_, glm::vec3(c.expectPos, 0.f));
        EXPECT_EQ(stickRect->anchoredPosition, kRest + c.expectPos);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.h);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.v);

        // Release must zero the axes as well as the handle, or the player would keep walking on
        // the last value.
        Let();
        EXPECT_FALSE(Joystick::isMoving_Walk);
        EXPECT_EQ(Joystick::pos_, glm::vec3(0.f));
        EXPECT_EQ(stickRect->anchoredPosition, kRest);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    }
}

TEST_F(JoystickTest, CustomAxisNamesAreDriven) {
    stick->horizontalAxisName = "Turn";
    stick->verticalAxisName = "Go";
    Hold(-25.f, 50.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Go"), 0.5f);
    // The default name stays at 0: the value goes to the renamed axis instead of to both.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(JoystickTest, RangeBelowOneIsSurvived) {
    stick->MovementRange = 0;
    Hold(30.f, -30.f);
    // A range of 0 acts as 1, which keeps the division for the axis value defined: -30 is cut to
    // -1 and gives -1 / 1.
    EXPECT_EQ(Joystick::pos_, glm::vec3(1.f, -1.f, 0.f));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
    EXPECT_TRUE(world.Logged("MovementRange"));
}

TEST_F(JoystickTest, KeyboardAndPadMoveTheReleasedHandle) {
    struct Case {
        const char* what;
        KeyCode key;           // held, or None
        float padH, padV;      // the pad's stick
        glm::vec2 expectPos;
    };
    // The expected position is the axis value times the default range of 100, so a pad value of
    // 0.15 puts the handle at 15.
    const Case cases[] = {
        {"W", KeyCode::W, 0.f, 0.f, {0.f, 100.f}},
        {"down arrow", KeyCode::DownArrow, 0.f, 0.f, {0.f, -100.f}},
        {"A", KeyCode::A, 0.f, 0.f, {-100.f, 0.f}},
        {"pad half right and a little forward", KeyCode::None, 0.5f, 0.15f, {50.f, 15.f}},
        {"nothing", KeyCode::None, 0.f, 0.f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key != KeyCode::None) Input::KeyEvent(c.key, true);
        // The pad is a source of its own beside the keys; writing 0 here must not cancel a held
        // key, as the W row shows.
        Input::SetAxis("Horizontal", "pad", c.padH);
        Input::SetAxis("Vertical", "pad", c.padV);
        Steps();
        EXPECT_EQ(Joystick::pos_, glm::vec3(c.expectPos, 0.f));
        EXPECT_EQ(stickRect->anchoredPosition, kRest + c.expectPos);
        EXPECT_EQ(Joystick::isMoving_Walk, c.expectPos != glm::vec2(0.f));
        if (c.key != KeyCode::None) Input::KeyEvent(c.key, false);
        Input::SetAxis("Horizontal", "pad", 0.f);
        Input::SetAxis("Vertical", "pad", 0.f);
        // One step with nothing held lets the handle return before the next row.
        Steps();
        EXPECT_EQ(Joystick::pos_, glm::vec3(0.f));
        EXPECT_FALSE(Joystick::isMoving_Walk);
    }
}

TEST_F(JoystickTest, FingerOutranksTheKeyboard) {
    Input::KeyEvent(KeyCode::W, true);
    Hold(0.f, -40.f);
    // The step gives the held W its chance to move the handle to 100; it has to stay at the
    // finger's -40.
    Steps();
    EXPECT_EQ(Joystick::pos_.y, -40.f);
}

TEST_F(JoystickTest, HidingTheHeldStickLetsGo) {
    Hold(10.f, 90.f);
    // The parent is switched off, not the stick itself, and no step follows: letting go has to
    // happen within this call.
    stick->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_FALSE(Joystick::isMoving_Walk);
    EXPECT_EQ(Joystick::pos_, glm::vec3(0.f));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    // No release was ever sent, so showing the stick again must not bring the old hold back.
    stick->gameObject()->transform()->parent()->gameObject()->SetActive(true);
    Steps();
    EXPECT_EQ(stickRect->anchoredPosition, kRest);
    EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace prowl::test
