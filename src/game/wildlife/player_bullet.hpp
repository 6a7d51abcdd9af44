#pragma once
// PlayerBullet: a launcher's projectile. It flies in a straight line at 10 units per
// second toward where the shared target was when it started, and is gone after 3 s
// of game time. It deals no damage itself; other components of its template may.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace prowl {

class PlayerBullet : public Behaviour {
public:
    static constexpr float kSpeed = 10.f;    // units per second
    static constexpr float kLifetime = 3.f;  // seconds of game time

    // The one target of every launcher and projectile, written only by the target
    // zones. Weak: a target from an earlier scene reads as empty.
    static inline Ref<GameObject> enemyTarget;

    glm::vec3 moveDir{0.f};  // units per second, set on start

    void Start() override;
    void Update() override;
};

}  // namespace prowl
