/*
 * Draws the start of levels 1 to 10, then four spots around level 1's pond, and prints the cat's
 * share beside each picture's name. No share is checked against a limit. Each shot is stepped or
 * placed before it is drawn, and the share is read afterwards from the current main camera.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "level_shot.hpp"
#include "render/camera.hpp"
#include "support/screen_share.hpp"
#include "support/ui_raster.hpp"

namespace prowl::test {

namespace {

float Share(LevelShot& shot) {
    Camera* cam = Camera::main();
    return cam ? ScreenShare::Of(*cam, shot.player()) : 1.f;
}

}  // namespace

// The follow camera's set-ups as pictures: every level's start and the pond's bank,
// each with the cat's share of the picture, so a person can judge the framing.
TEST(CatShareLooks, Pictures) {
    if (DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    for (int level = 1; level <= 10; ++level) {
        LevelShot shot(level);
        if (!shot.ok()) GTEST_SKIP() << "no GL ES 3 context on this machine";
        // One second of game time at the default 1/60 s step.
        shot.Step(60);
        const std::string name = "share_start_" + std::to_string(level) + ".png";
        shot.Draw(name, true);
        std::printf("[ share ] %s: %.3f\n", name.c_str(), Share(shot));
    }
    LevelShot shot(1);
    const glm::vec2 pond = ShippedLevels().world.pond;
    const float radius = ShippedLevels().world.pondRadius;
    // Eighths of a turn taken two at a time: k = 0, 2, 4, 6 gives 0, 90, 180 and 270 degrees.
    for (int k = 0; k < 8; k += 2) {
        const float a = float(k) * glm::quarter_pi<float>();
        const glm::vec2 at = pond + glm::vec2(std::sin(a), std::cos(a)) * (radius + 1.5f);
        for (int facingWater = 0; facingWater < 2; ++facingWater) {
            // Yaw `a` points away from the pond's centre, so 180 more faces the water: at k = 2,
            // 90 is out and 270 in.
            shot.Place(at, glm::degrees(a) + (facingWater ? 180.f : 0.f));
            const std::string name = "share_bank_" + std::to_string(k) + (facingWater ? "_in" : "_out") + ".png";
            shot.Draw(name, true);
            std::printf("[ share ] %s: %.3f\n", name.c_str(), Share(shot));
        }
    }
}

}  // namespace prowl::test
