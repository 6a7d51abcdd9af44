#pragma once
// AnimalDetection: sits on the detection-trigger child of an animal and hands its
// trigger entries and exits to the animal's AI.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class AnimalAI;

class AnimalDetection : public Component {
public:
    Ref<AnimalAI> owner;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace prowl
