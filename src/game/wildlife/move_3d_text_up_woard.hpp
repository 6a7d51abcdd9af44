#pragma once
// Move3DTextUpWoard: a floating text that rises along the main camera's up axis at
// 1 unit per second of game time.
#include "engine/component.hpp"

namespace prowl {

class GameObject;

class Move3DTextUpWoard : public Component {
public:
    void Update() override;
};

// The main camera's object: the first active one tagged "MainCamera", or nullptr.
GameObject* MainCameraObject();

}  // namespace prowl
