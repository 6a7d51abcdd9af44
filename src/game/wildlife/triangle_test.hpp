#pragma once
// TriangleTest: the target zone of a launcher. Its object's trigger collider picks
// the prey animal (tag "Respawn") that the launchers and projectiles aim at, in the
// shared slot PlayerBullet::enemyTarget. Entry takes an animal whose box collider is
// enabled; every stay report takes it without that test; any exit of a prey animal
// empties the slot until the next stay report.
#include "engine/component.hpp"

namespace prowl {

class TriangleTest : public Behaviour {
public:
    static constexpr const char* kPreyTag = "Respawn";

    // Empties the shared slot: a new scene starts without a target.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace prowl
