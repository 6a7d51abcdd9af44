#pragma once
// ManAddForce: a one-shot explosion push. On start it pushes every rigid body whose
// object has a collider within `radius` (once per such collider) and removes its own
// object 3 s of game time later.
#include "engine/component.hpp"

namespace prowl {

class ManAddForce : public Behaviour {
public:
    static constexpr float kUpwardsModifier = 3.f;
    static constexpr float kLifetime = 3.f;  // seconds of game time

    float radius = 5.f;   // units
    float power = 10.f;   // explosion force strength

    void Start() override;
};

}  // namespace prowl
