#pragma once
// Colliders: shapes on objects, solid or triggers, on any object of a hierarchy;
// added, enabled, disabled or removed at run time. Bullet sits behind them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

class Rigidbody;
class GameObject;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.f};  // local offset of the shape

    // The body this collider moves with: on its object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;
    // Called after a shape field changed at run time.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Physics-world bookkeeping (opaque to game code).
    void* handle = nullptr;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

// A heightfield: `heights` is resolution x resolution samples in world units,
// row-major along z then x, spanning `size` (x and z) from the object's position.
class TerrainCollider : public Collider {
public:
    int resolution = 0;
    glm::vec2 size{100.f, 100.f};
    std::vector<float> heights;
    // Height at a world x, z (bilinear); the object's y is added.
    float SampleHeight(float x, float z) const;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    glm::vec3 relativeVelocity{0.f};
};

}  // namespace prowl
