#pragma once
// powerUpText: a floating text that drifts up and to the left in the main camera's
// axes, 1 unit per second of game time on each axis.
#include "engine/component.hpp"

namespace prowl {

class powerUpText : public Component {
public:
    void Update() override;
};

}  // namespace prowl
