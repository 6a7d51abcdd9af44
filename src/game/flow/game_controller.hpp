#pragma once
// GameController: the referee of one level.
#include "engine/component.hpp"

namespace prowl {

class GameController : public Behaviour {
public:
    static inline int totalKilled = 0;
    void ExtraTime_reward();
    void Update_TotalKilledTarget(int index);
};

}  // namespace prowl
