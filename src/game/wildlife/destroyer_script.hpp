#pragma once
// Destroyer_Script: removes its own object 1 s of game time after it starts.
#include "engine/component.hpp"

namespace prowl {

class Destroyer_Script : public Behaviour {
public:
    static constexpr float kLifetime = 1.f;  // seconds of game time

    void Start() override;
};

}  // namespace prowl
