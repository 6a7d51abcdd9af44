#pragma once
// NatureWorld: builds a landscape in a scene: the terrain (with its mesh), a pond,
// and instanced trees, rocks, bushes, grass and flowers scattered by a seed, kept out
// of the water and of a clearing. Batches are split into square chunks so that the
// renderer can cull them by distance and view.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene.hpp"
#include "render/terrain.hpp"

namespace prowl {

class GameObject;
class Terrain;

struct NatureOptions {
    uint32_t seed = 7;
    float size = 240.f;                 // metres across
    int resolution = 97;                // terrain samples per side
    glm::vec2 pond{18.f, 22.f};         // centre of the pond (x, z)
    float pondRadius = 14.f;            // metres; 0 for no pond
    glm::vec2 clearing{0.f, 0.f};       // kept free of trees and rocks
    float clearingRadius = 12.f;
    // Further round spots (x, z, radius) kept free of trees, rocks and bushes: stages
    // and the camera positions that look at them.
    std::vector<glm::vec3> keepClear;
    int trees = 300;
    int rocks = 90;
    int bushes = 160;
    int grass = 4000;
    int flowers = 450;
    int chunks = 4;                     // chunks per side for the instanced batches
};

struct NatureWorld {
    GameObject* root = nullptr;
    Terrain* terrain = nullptr;
    GameObject* water = nullptr;
    float waterLevel = 0.f;

    static NatureWorld Build(Scene& scene, const NatureOptions& options = {});
    // A ground point near `xz` for placing things (the terrain's height there).
    glm::vec3 Ground(glm::vec2 xz) const;
};

}  // namespace prowl
