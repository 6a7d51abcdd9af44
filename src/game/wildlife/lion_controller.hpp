#pragma once
// LionController: a launcher that fires at the shared target (PlayerBullet::enemyTarget)
// once per second of game time while the target's box collider is enabled, cycling
// through its four projectile templates. Templates are kept switched off in the scene;
// each copy is switched on at the spawn point.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace prowl {

class LionController : public Behaviour {
public:
    static constexpr float kFireDelay = 1.f;  // seconds of game time between shots

    // Projectile templates, fired in this order, then from the first again.
    Ref<GameObject> bullet;
    Ref<GameObject> bullet_2;
    Ref<GameObject> bullet_3;
    Ref<GameObject> bullet_4;
    Ref<GameObject> pointToBeSpawnBullet;  // position and rotation of every new projectile
    float fireDelay = kFireDelay;          // seconds left to the next shot
    int tmp = 0;                           // template of the next shot, 0..3

    // Counts down while the target is valid, firing each time the countdown passes below 0.
    void Update() override;
    // One shot at the target, if there is one active in the scene.
    void BulletGenrator();

    // Whether `g` carries a box collider that is enabled (the test for a valid target).
    static bool HasEnabledBox(const GameObject* g);

private:
    bool warnedSpawn_ = false;
};

}  // namespace prowl
