#pragma once
// LockBadge: sits on a level button and keeps its padlock and its empty star slots in
// line with whether the button is open: the padlock while it is not interactable,
// the slots once it is. The level list only opens buttons; the badge follows.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class Button;
class GameObject;

class LockBadge : public Component {
public:
    Ref<GameObject> lockIcon;   // shown while locked
    Ref<GameObject> starSlots;  // shown while open

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace prowl
