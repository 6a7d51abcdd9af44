#pragma once
// LevelTargetController: one level's quest counts, configured on the level's target
// object. Only the first enemy type is read, by the level-1 quest line.
#include "engine/component.hpp"

namespace prowl {

class LevelTargetController : public Behaviour {
public:
    int totalEnemiesToKill = 0;
    int enemytype_1 = 0;        // the quest's target count
    int killedEnemytype_1 = 0;  // the quest's progress
    int enemyType_2 = 0;
    int killedEnemytype_2 = 0;
    int enemyType_3 = 0;
    int killedEnemytype_3 = 0;
};

}  // namespace prowl
