/*
 * Moves the text by two equal steps along the camera's axes, so its path is a diagonal covered at
 * about 1.41 units per second.
 */
#include "game/wildlife/power_up_text.hpp"

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "game/wildlife/move_3d_text_up_woard.hpp"

namespace prowl {

void powerUpText::Update() {
    GameObject* cam = MainCameraObject();
    if (!cam) return;
    glm::quat axes = cam->transform()->Rotation();
    float dt = Time::deltaTime;
    transform()->Translate(axes * glm::vec3(-dt, 0.f, 0.f), Space::World);
    transform()->Translate(axes * glm::vec3(0.f, dt, 0.f), Space::World);
}

}  // namespace prowl
