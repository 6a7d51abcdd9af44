/*
 * Runs a countdown and launches the next projectile when it expires. Update reads the shared
 * target, and BulletGenrator picks the template by tmp and copies it at the spawn point. While the
 * target is missing or its box is off, the countdown freezes rather than resets, so the next valid
 * target meets whatever time was left.
 */
#include "game/wildlife/lion_controller.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "physics/collider.hpp"

namespace prowl {

bool LionController::HasEnabledBox(const GameObject* g) {
    const BoxCollider* box = g ? g->GetComponent<BoxCollider>() : nullptr;
    return box && box->enabled();
}

void LionController::Update() {
    if (!HasEnabledBox(PlayerBullet::enemyTarget.get())) return;
    fireDelay -= Time::deltaTime;
    if (fireDelay < 0.f) {
        BulletGenrator();
        // The full delay restarts even when the call above fired nothing.
        fireDelay = kFireDelay;
    }
}

void LionController::BulletGenrator() {
    GameObject* target = PlayerBullet::enemyTarget.get();
    if (!target || !target->activeInHierarchy()) return;
    GameObject* point = pointToBeSpawnBullet.get();
    if (!point) {
        if (!warnedSpawn_) Log::Warning("wildlife", "LionController: no spawn point; not firing");
        warnedSpawn_ = true;
        return;
    }
    // Any index past the third (or a stray one from the scene) fires the fourth and starts over.
    const int which = (tmp >= 0 && tmp <= 2) ? tmp : 3;
    const Ref<GameObject>* templates[] = {&bullet, &bullet_2, &bullet_3, &bullet_4};
    const Ref<GameObject>& tmpl = *templates[which];
    // The index moves on before the template is checked, so an empty slot costs one shot instead
    // of blocking the cycle.
    tmp = which == 3 ? 0 : tmp + 1;
    if (!tmpl) {
        Log::Warning("wildlife", "LionController: projectile template " + std::to_string(which + 1) + " is missing");
        return;
    }
    GameObject* copy = Instantiate(tmpl.get(), point->transform()->Position(), point->transform()->Rotation());
    if (copy) copy->SetActive(true);
}

}  // namespace prowl
