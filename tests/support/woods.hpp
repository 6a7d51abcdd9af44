#pragma once
// The thickest woods of a level scene's landscape, for walks that test the camera.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "physics/physics.hpp"

namespace prowl::test {

// Puts the player on the ground at the edge of the densest grove it finds (trees counted on
// a 4 m grid over the land, away from the water), facing into it.
inline void IntoTheWoods(const CameraObstacles& woods, GameObject* player, glm::vec2 pond, float pondRadius) {
    auto density = [&](glm::vec2 c) {
        int n = 0;
        for (float dx = -10.f; dx <= 10.f; dx += 2.5f)
            for (float dz = -10.f; dz <= 10.f; dz += 2.5f)
                if (woods.Overlaps({c.x + dx, 3.f, c.y + dz}, 0.3f)) ++n;
        return n;
    };
    glm::vec2 best{0.f};
    int most = -1;
    for (float x = -100.f; x <= 100.f; x += 4.f)
        for (float z = -100.f; z <= 100.f; z += 4.f) {
            if (glm::length(glm::vec2(x, z) - pond) < pondRadius + 15.f) continue;
            int n = density({x, z});
            if (n > most) {
                most = n;
                best = {x, z};
            }
        }
    // Start 12 m out, on a free spot, walking in.
    glm::vec2 from = best + glm::vec2(-12.f, 0.f);
    for (int k = 0; k < 16 && woods.Overlaps({from.x, 1.f, from.y}, 0.6f); ++k)
        from = best + glm::vec2(std::cos(float(k) * 0.4f), std::sin(float(k) * 0.4f)) * -12.f;
    RaycastHit ground;
    float y = Physics::Raycast({from.x, 200.f, from.y}, {0, -1, 0}, 400.f, ground, 1 << 8, false) ? ground.point.y : 0.f;
    player->transform()->SetPosition({from.x, y + 0.05f, from.y});
    glm::vec2 in = best - from;
    player->transform()->localRotation = glm::angleAxis(std::atan2(in.x, in.y), glm::vec3(0, 1, 0));
}

}  // namespace prowl::test
