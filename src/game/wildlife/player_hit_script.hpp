#pragma once
// PlayerHit_Script: logs the name of each object tagged "Enemy" that collides with it.
#include "engine/component.hpp"

namespace prowl {

class PlayerHit_Script : public Behaviour {
public:
    void OnCollisionEnter(Collision& c) override;
};

}  // namespace prowl
