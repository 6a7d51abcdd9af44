/*
 * Pushes pad axes at a controller in camera mode and checks where the animal turns, how far it
 * gets and what the run costs. Look turns the view and Pad sets the stick; the tests then step
 * physics and compare headings through AngleGap. The last test covers how the chosen steering mode
 * is stored and read back.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/player_fixture.hpp"

namespace prowl::test {
namespace {

// Measured from +z towards +x: a forward of (1, 0, 0) gives 90, and (0, 0, -1) gives 180.
float YawOf(const Transform* t) { return glm::degrees(std::atan2(t->Forward().x, t->Forward().z)); }
// Wraps the difference, so 179 and -179 are 2 degrees apart and not 358.
float AngleGap(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

// Camera steering, with a view object standing in for the camera.
class CameraSteering : public StickPlayer {
protected:
    void Configure(Scene& s) override { view = s.CreateObject("View")->transform(); }
    void SetUp() override {
        StickPlayer::SetUp();
        fish->steering = SteeringMode::Camera;
        fish->view = view;
    }
    void TearDown() override {
        for (const char* axis : {"Horizontal", "Vertical"}) Input::SetAxis(axis, "pad", 0.f);
    }
    void Pad(float h, float v) {
        Input::SetAxis("Horizontal", "pad", h);
        Input::SetAxis("Vertical", "pad", v);
    }
    void Look(float yawDegrees) { view->localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)); }
    float Yaw() const { return YawOf(player->transform()); }
    glm::vec3 Pos() const { return player->transform()->Position(); }
    // Seconds (to a step) until the heading is within 2 degrees of `yaw`; 99 if never within `limit`.
    float SecondsToFace(float yaw, float limit = 2.f) {
        // Steps before it looks, so the shortest answer is one step, even if the heading already
        // fits.
        for (int i = 1; i <= int(limit / kStep); ++i) {
            Steps();
            if (AngleGap(Yaw(), yaw) < 2.f) return float(i) * kStep;
        }
        return 99.f;
    }
    Transform* view = nullptr;
};

TEST_F(CameraSteering, TheStickPointsAWayOnScreenAndTheAnimalGoesThatWay) {
    struct Case {
        const char* what;
        float viewYaw, h, v;
        float heading;  // degrees, where it ends up facing
    };
    // The expected heading is the view's yaw plus the stick's angle: 180 + 90 = 270, which is the
    // -90 of the last row.
    const Case cases[] = {
        {"forward goes where the camera looks", 0.f, 0.f, 1.f, 0.f},
        {"right goes to the right of the picture", 0.f, 1.f, 0.f, 90.f},
        {"left", 0.f, -1.f, 0.f, -90.f},
        {"back turns round and runs at the camera", 0.f, 0.f, -1.f, 180.f},
        {"a diagonal", 0.f, 1.f, 1.f, 45.f},
        {"the camera's heading counts, not the animal's", 120.f, 0.f, 1.f, 120.f},
        {"right of a camera looking the other way", 180.f, 1.f, 0.f, -90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform()->localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
        player->transform()->localPosition = glm::vec3(0.f);
        Look(c.viewYaw);
        Pad(c.h, c.v);
        Steps(50);  // a second
        EXPECT_LT(AngleGap(Yaw(), c.heading), 1.f) << "heading " << Yaw();
        // Most of the second was spent running that way.
        const glm::vec3 d = Pos();
        // Walking at 5 units a second covers at most 5 here; the rest is room for the turn.
        EXPECT_GT(glm::length(glm::vec2(d.x, d.z)), 3.5f);
        // Looser than the heading check, because the path includes whatever was covered while
        // still turning.
        EXPECT_LT(AngleGap(glm::degrees(std::atan2(d.x, d.z)), c.heading), 12.f);
        // One step with the stick released ends the push; a push that goes on would keep its old
        // course, as the held-course test shows.
        Pad(0.f, 0.f);
        Steps();
    }
}

TEST_F(CameraSteering, AHalfTurnIsQuickAndStartsOnTheSpot) {
    Pad(0.f, -1.f);
    Steps();
    EXPECT_EQ(FishController::playerSpeed, 0.f) << "facing away, it turns before it moves";
    // The step taken above counts too, hence the extra kStep.
    const float seconds = kStep + SecondsToFace(180.f);
    std::printf("[ turn  ] camera steering, half turn: %.2f s\n", seconds);
    EXPECT_LE(seconds, 0.3f);
}

TEST_F(CameraSteering, AHeldCourseKeepsItsWayWhileTheCameraSwingsRound) {
    Pad(1.f, 0.f);  // right of the picture: +x
    Steps(10);
    Look(90.f);  // the camera swings in behind the animal
    Steps(40);
    EXPECT_LT(AngleGap(Yaw(), 90.f), 1.f) << "the held key did not bend the course";
    Pad(0.f, 0.f);
    Steps();
    Pad(1.f, 0.f);  // pressed again: right of the picture as it is now
    // The view now looks along 90, so right of it is 90 + 90 = 180.
    Steps(50);
    EXPECT_LT(AngleGap(Yaw(), 180.f), 1.f);
}

TEST_F(CameraSteering, ARestingStickOrADrinkingAnimalStandsStill) {
    Pad(0.05f, 0.05f);  // inside the dead zone
    Steps(20);
    EXPECT_EQ(Pos(), glm::vec3(0.f));
    EXPECT_LT(AngleGap(Yaw(), 0.f), 1e-3f);
    // Drinking zeroes the speeds: no walking and no turning.
    fish->speed = fish->rotationSpeed = 0.f;
    Pad(0.f, -1.f);
    Steps(20);
    EXPECT_EQ(Pos(), glm::vec3(0.f));
    EXPECT_LT(AngleGap(Yaw(), 0.f), 1e-3f);
}

TEST_F(CameraSteering, SprintingDrainsAndRestingRefillsAsClassicDoes) {
    fish->IsRunDown(1);
    stamina->SetValue(50.f);
    Pad(0.f, 1.f);
    Steps(50);
    // Sprinting takes 0.1 a step: 50 steps cost 5.
    EXPECT_NEAR(stamina->value(), 45.f, 0.01f);
    EXPECT_NEAR(Pos().z, 10.f, 0.01f) << "running speed";
    Pad(0.f, 0.f);
    Steps(10);
    // The run is still switched on, so rest gives back 0.2 a step, twice the walking rate: 10
    // steps add 2.
    EXPECT_NEAR(stamina->value(), 47.f, 0.01f);
}

TEST(StoredSteering, NewPlayersSteerByTheCameraAndAnUnknownValueFallsBack) {
    TestWorld w;
    EXPECT_EQ(FishController::StoredSteering(), SteeringMode::Camera);
    FishController::StoreSteering(SteeringMode::Classic);
    EXPECT_EQ(keys::Get(keys::Steering), 1);
    EXPECT_EQ(FishController::StoredSteering(), SteeringMode::Classic);
    // 7 matches no steering mode.
    keys::Set(keys::Steering, 7);
    EXPECT_EQ(FishController::StoredSteering(), SteeringMode::Camera);
    ASSERT_FALSE(w.logs.empty());
    EXPECT_EQ(w.logs.back().level, LogLevel::Warning);
}

}  // namespace
}  // namespace prowl::test
