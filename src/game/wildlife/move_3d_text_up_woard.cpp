/*
 * Turns the camera's up axis into a world-space step, so the text climbs the screen however the
 * camera is tilted.
 */
#include "game/wildlife/move_3d_text_up_woard.hpp"

#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace prowl {

GameObject* MainCameraObject() { return GameObject::FindWithTag("MainCamera"); }

void Move3DTextUpWoard::Update() {
    GameObject* cam = MainCameraObject();
    if (!cam) return;
    transform()->Translate(cam->transform()->Rotation() * glm::vec3(0.f, Time::deltaTime, 0.f), Space::World);
}

}  // namespace prowl
