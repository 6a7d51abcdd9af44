#pragma once
// PickUpPrompt: offers the pick-up button while the player stands next to the
// level's marked animal (prey record number 100) and is not carrying it yet; it
// hands that animal to the trigger handler, whose PickAnimal the button calls.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace prowl {

class PlayerTriggerHandler;

class PickUpPrompt : public Behaviour {
public:
    Ref<PlayerTriggerHandler> handler;
    Ref<GameObject> button;   // shown while a pick-up is possible
    Ref<GameObject> mouth;    // the carried animal's parent
    float reach = 3.f;        // metres, horizontal, from the player to the animal

    void Update() override;

private:
    GameObject* NearestMarked(const glm::vec3& from) const;
};

}  // namespace prowl
