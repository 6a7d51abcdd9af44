// Walking towards a goal, steering round obstacles and water, within the leash.
#include "packages/animal_ai/animal_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/time.hpp"
#include "packages/animal_ai/animal_ai_hooks.hpp"
#include "packages/animal_ai/animal_detection.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/rigidbody.hpp"
#include "render/animator.hpp"

#include "packages/animal_ai/animal_ai_detail.hpp"

namespace prowl {

using namespace animal_ai_detail;

float AnimalAI::MoveTowards(const glm::vec3& goal, float speed, float dt, bool leashed) {
    glm::vec3 pos = transform()->Position();
    glm::vec2 to(goal.x - pos.x, goal.z - pos.z);
    float dist = glm::length(to);
    if (dist < 1e-3f) {
        currentSpeed_ = 0.f;
        return 0.f;
    }
    glm::vec2 dir = Steer(pos, to / dist, speed, dt);
    if (dir == glm::vec2(0.f)) {
        currentSpeed_ = 0.f;
        return dist;
    }
    float step = std::min(speed * dt, dist);
    glm::vec3 next = pos + glm::vec3(dir.x, 0.f, dir.y) * step;
    if (leashed) next = ClampToLeash(next);
    AnimalWorld* world = WorldOf(gameObject());
    next.y = world ? world->FollowGround(ground_, next.x, next.z, pos.y, dt, kGroundRefresh) : pos.y;
    transform()->SetPosition(next);
    transform()->SetRotation(glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0, 1, 0)));
    currentSpeed_ = FlatDistance(next, pos) / dt;
    return FlatDistance(next, goal);
}

glm::vec2 AnimalAI::Steer(const glm::vec3& pos, glm::vec2 dir, float speed, float dt) {
    steerTimer_ -= dt;
    bool goalTurned = glm::dot(dir, steerGoal_) < kSteerGoalTurn;
    if (steerTimer_ > 0.f && !goalTurned) return steerStopped_ ? glm::vec2(0.f) : Rotated(dir, steerTurn_);
    // A probe per stretch of ground covered: a grazing walk needs few, a sprint many.
    steerTimer_ = std::clamp(kSteerStretch / std::max(speed, 1e-3f), kSteerPeriodMin, kSteerPeriodMax);
    steerGoal_ = dir;
    steerStopped_ = false;
    // Far enough to cover the way to the next probe.
    float look = 1.5f + kSteerStretch;
    // Keep turning the way the last detour went, so a shore or a rock face is followed
    // instead of dithered along.
    float side = steerTurn_ < 0.f ? -1.f : 1.f;
    steerTurn_ = 0.f;
    if (!Blocked(pos, dir, look)) return dir;
    for (float a : {35.f, 70.f, 105.f, 140.f})
        for (float s : {side, -side})
            if (!Blocked(pos, Rotated(dir, a * s), look)) {
                steerTurn_ = a * s;
                return Rotated(dir, steerTurn_);
            }
    // Hemmed in (by the crowd, as often as not): wait for a way to open rather than wade
    // into the water or push through a rock.
    steerStopped_ = true;
    return glm::vec2(0.f);
}

bool AnimalAI::Blocked(const glm::vec3& pos, glm::vec2 dir, float distance) const {
    float reach = bodyRadius + distance;
    // A fan of three rays whose outer ones pass a flank's width out at the far end: a
    // face the animal walks along closer than that blocks the way straight on, so it
    // keeps its body off rocks and shores instead of grazing them.
    float fan = glm::degrees(std::atan2(bodyRadius * kProbeSpread, reach));
    GameObject* prey = huntMode ? huntTarget.get() : nullptr;
    auto passable = [&](const Collider* c) {
        GameObject* g = c->gameObject();
        return SameAnimal(g, transform()) || (prey && SameAnimal(g, prey->transform()));
    };
    // From the centre: a ray that starts inside a collider misses it, and one that starts
    // ahead of the body starts in the water once the animal stands at the shore.
    glm::vec3 origin = pos + glm::vec3(0.f, 0.5f, 0.f);
    for (float turn : {0.f, fan, -fan}) {
        glm::vec2 r = Rotated(dir, turn);
        glm::vec3 d(r.x, 0.f, r.y);
        RaycastHit hit;
        // One ray for rock and water alike; only a nearer trigger of another kind, the
        // animal itself or its prey sends it round again per kind.
        if (!Physics::Raycast(origin, d, reach, hit, obstacleMask | waterMask, true)) continue;
        if ((waterMask >> hit.collider->gameObject()->layer) & 1) return true;
        if (!hit.collider->isTrigger && !passable(hit.collider)) return true;
        if (Physics::Raycast(origin, d, reach, hit, obstacleMask, false) && !passable(hit.collider)) return true;
        if (Physics::Raycast(origin, d, reach, hit, waterMask, true)) return true;
    }
    return false;
}

glm::vec3 AnimalAI::ClampToLeash(glm::vec3 p) const {
    glm::vec2 v(p.x - home_.x, p.z - home_.z);
    float len = glm::length(v);
    if (len <= leashRadius || len < 1e-6f) return p;
    v *= leashRadius / len;
    return {home_.x + v.x, p.y, home_.z + v.y};
}

}  // namespace prowl
