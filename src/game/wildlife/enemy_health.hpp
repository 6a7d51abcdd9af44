#pragma once
// EnemyHealth: the prey record of a wild animal. Pure scene configuration: the role
// number (100 marks the animal to carry back), an identifier, and the per-animal
// health and eating bars that the AI additions drive.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class EnemyHealth : public Component {
public:
    static constexpr int carryTargetNum = 100;

    int EnemyNum = 0;
    int Id_Num = 0;
    Ref<Slider> healthSlider;
    Ref<Text> currentHealth_Txt;
    Ref<Slider> eatSlider;
    Ref<Text> eatTxt;
};

}  // namespace prowl
