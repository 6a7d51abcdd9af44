#include <cmath>
#include <cstdio>

#include "engine/input.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {

namespace {

float Yaw(GameObject* g) {
    const glm::vec3 f = g->transform()->Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Seconds of holding `key` until the cat faces the other way.
float HalfTurn(LevelScene& l, KeyCode key) {
    GameObject* cat = l.Find(level_names::kPlayer);
    const float from = Yaw(cat);
    Input::KeyEvent(key, true);
    float t = 0.f;
    for (; t < 3.f; t += 1.f / 60.f) {
        l.world.Step(1, 1.f / 60.f);
        // Within half a step's turn of the way back.
        if (std::abs(std::remainder(Yaw(cat) - from - 180.f, 360.f)) < 6.f) break;
    }
    Input::KeyEvent(key, false);
    l.world.Step(1, 1.f / 60.f);
    return t;
}

}  // namespace

TEST(LevelSteering, TheCatTurnsRoundWithinAThirdOfASecondEitherWayEvenAfterADrink) {
    struct Case {
        const char* what;
        SteeringMode steering;
        KeyCode key;
    };
    const Case cases[] = {
        {"camera steering, S: runs at the camera", SteeringMode::Camera, KeyCode::S},
        {"classic steering, D held", SteeringMode::Classic, KeyCode::D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScene l(1);
        l.Find(level_names::kPlayer)->GetComponent<FishController>()->steering = c.steering;
        l.Tap("ObjectivePlayBtn");
        l.world.Step(30, 1.f / 60.f);
        const float first = HalfTurn(l, c.key);
        // Letting go of the drink button gives the turning rate back.
        auto* thirst = FindObjectOfType<DrinkWaterBAr>();
        ASSERT_NE(thirst, nullptr);
        thirst->IsThirstBtnDown();
        thirst->IsThirstBtnUp();
        l.world.Step(180, 1.f / 60.f);  // the camera swings in behind again
        const float after = HalfTurn(l, c.key);
        std::printf("[ turn  ] %s: %.2f s, after a drink %.2f s\n", c.what, first, after);
        EXPECT_LE(first, 0.34f);
        EXPECT_LE(after, 0.34f);
    }
}

}  // namespace prowl::test
