#pragma once
// AnimalPoseLink: shows a wild animal's AI on its drawn model. The AI writes its own
// parameters ("Speed" in units per second, "Eat", "Rest", "Attack", "Dead") on the
// animal's Animator; every LateUpdate this turns them into the pose parameters of the
// model's Animator (walk or run with a cycle rate, drink for grazing, sit for rest,
// attack, death).
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "render/animator.hpp"

namespace prowl {

class AnimalPoseLink : public Component {
public:
    Ref<Animator> source;      // the AI's
    Ref<Animator> model;       // the drawn model's
    float runFrom = 3.5f;      // units per second from which the model runs

    void LateUpdate() override;
};

}  // namespace prowl
