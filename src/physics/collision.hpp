#pragma once
// What OnCollisionEnter / OnCollisionExit receive: the other collider of the pair.
#include <glm/glm.hpp>

namespace prowl {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object (tag, layer)
    glm::vec3 point{0.f};              // world contact point (zero on exit)
    glm::vec3 normal{0.f};             // unit, from the other collider towards the receiver (zero on exit)
    glm::vec3 relativeVelocity{0.f};   // receiver's velocity minus the other's, m/s
};

}  // namespace prowl
