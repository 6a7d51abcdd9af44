#pragma once
// A stepped physics world for the hazards: prey animals with kinematic bodies and box
// colliders, a target zone, a launcher with four projectile templates that note every
// shot, and a clean shared target slot.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/wildlife/lion_controller.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "game/wildlife/triangle_test.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "support/harness.hpp"

namespace prowl::test {

// On a projectile template: notes which template each new copy came from, and the
// game time of the frame it was fired in (a copy wakes when the launcher switches it on).
class ShotLog : public Component {
public:
    struct Shot {
        std::string name;
        double time;
    };
    static inline std::vector<Shot> shots;
    void Awake() override { shots.push_back({gameObject()->name, Time::time}); }
};

class Hazards : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;  // one physics step per frame

    void SetUp() override {
        PlayerBullet::enemyTarget = nullptr;
        ShotLog::shots.clear();
    }

    GameObject* Prey(const std::string& name, glm::vec3 pos, bool box = true) {
        GameObject* g = world.Make(name);
        g->tag = "Respawn";
        g->transform()->SetPosition(pos);
        if (box) g->AddComponent<BoxCollider>();
        else g->AddComponent<SphereCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return g;
    }
    TriangleTest* Zone(glm::vec3 pos = {0.f, 0.f, 0.f}, float size = 4.f) {
        GameObject* g = world.Make("Zone");
        g->transform()->SetPosition(pos);
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(size);
        return g->AddComponent<TriangleTest>();
    }
    // Templates B1..B4 are kept switched off, as in a level scene.
    LionController* Launcher(glm::vec3 spawnAt = {0.f, 1.f, -10.f}) {
        GameObject* spawn = world.Make("SpawnPoint");
        spawn->transform()->SetPosition(spawnAt);
        auto* lion = world.Add<LionController>("Lion");
        lion->pointToBeSpawnBullet = spawn;
        Ref<GameObject>* slots[] = {&lion->bullet, &lion->bullet_2, &lion->bullet_3, &lion->bullet_4};
        for (int i = 0; i < 4; ++i) {
            GameObject* t = world.Make("B" + std::to_string(i + 1));
            t->SetActive(false);
            t->AddComponent<PlayerBullet>();
            t->AddComponent<ShotLog>();
            *slots[i] = t;
        }
        return lion;
    }
    static std::vector<std::string> ShotNames() {
        std::vector<std::string> out;
        for (auto& s : ShotLog::shots) out.push_back(s.name);
        return out;
    }
    void Steps(int n) { world.Step(n, kDt); }
    void Seconds(float s) { world.StepSeconds(s, kDt); }

    TestWorld world;
};

}  // namespace prowl::test
