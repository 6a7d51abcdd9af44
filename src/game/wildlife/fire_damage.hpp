#pragma once
// FireDamage: a fire trigger. Each prey animal (tag "Respawn") that enters it takes
// doDemage points through its animal AI, once per entry.
#include "engine/component.hpp"

namespace prowl {

class FireDamage : public Behaviour {
public:
    int doDemage = 10;  // damage points per entry

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace prowl
