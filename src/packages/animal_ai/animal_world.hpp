#pragma once
// AnimalWorld: what the animals of one scene share: the ground they walk on.
#include <functional>

#include <glm/glm.hpp>

#include "engine/ref.hpp"
#include "engine/scene.hpp"
#include "physics/collider.hpp"

namespace prowl {

// Layers the animals look for: the ground (downward probes), water to walk around,
// and the layer of their own detection triggers, which other queries should skip.
// The detection layer does not touch the ground layer (the animals set this up when
// they wake): keep solid bodies that must stand on the ground off it.
namespace AnimalLayers {
inline constexpr int Ground = 8;
inline constexpr int Water = 4;
inline constexpr int IgnoreRaycast = 2;
}  // namespace AnimalLayers

// What one walker learnt from its last downward ray.
struct GroundContact {
    Ref<Collider> collider;          // what the ray hit; empty when it hit nothing
    glm::vec3 point{0.f};            // world
    glm::vec3 normal{0.f, 1.f, 0.f};
    float age = -1.f;                // seconds since the ray; negative: never cast
};

class AnimalWorld : public SceneSystem {
public:
    // World y of the ground at (x, z). When empty, a downward ray on the ground layer
    // is used instead.
    std::function<float(float x, float z)> groundHeight;

    // The ground height at (x, z); `fallbackY` when nothing is found below or above.
    float GroundHeight(float x, float z, float fallbackY) const;

    // GroundHeight for a walker that moves a little every frame, `dt` seconds after the
    // last call: the downward ray is cast again only once `contact` is `refresh` seconds
    // old, or the walker left what it hit; in between, a heightfield that was hit is
    // sampled where the walker is (the very surface the ray meets), and any other ground
    // is taken as the plane the ray found.
    float FollowGround(GroundContact& contact, float x, float z, float fallbackY, float dt, float refresh) const;
};

}  // namespace prowl
