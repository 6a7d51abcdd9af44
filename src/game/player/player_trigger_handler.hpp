#pragma once
// PlayerTriggerHandler: the player's trigger contacts (bites, water, pick-ups).
// Only the in-water flag is here so far; the contacts themselves come with the prey.
#include "engine/component.hpp"

namespace prowl {

class PlayerTriggerHandler : public Behaviour {
public:
    static inline bool waterWalk = false;  // the animal is in the water object
};

}  // namespace prowl
