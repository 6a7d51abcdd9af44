#include "game/wildlife/player_bullet.hpp"

#include "engine/time.hpp"
#include "engine/transform.hpp"

namespace prowl {

void PlayerBullet::Start() {
    if (GameObject* target = enemyTarget.get()) {
        const glm::vec3 to = target->transform()->Position() - transform()->Position();
        // Launched from inside the target there is no direction to take.
        if (glm::dot(to, to) > 1e-12f) moveDir = glm::normalize(to) * kSpeed;
    }
    Destroy(gameObject(), kLifetime);
}

void PlayerBullet::Update() {
    transform()->SetPosition(transform()->Position() + moveDir * Time::deltaTime);
}

}  // namespace prowl
