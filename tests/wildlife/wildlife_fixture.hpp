#pragma once
// Small worlds for the wildlife tests: a rolling ground, a player that records the
// damage it is sent, and animals made from the species table.
#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "content/animal_species.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "support/bearing.hpp"
#include "support/damage_log.hpp"
#include "support/harness.hpp"

namespace prowl::test {

inline float Ground(float x, float z) { return 0.05f * x + 0.5f * std::sin(0.2f * z); }

// Walks its object toward `target` at `speed`, stopping 1 unit short.
class Chaser : public Component {
public:
    Ref<GameObject> target;
    float speed = 0.f;
    void Update() override {
        GameObject* t = target.get();
        if (!t) return;
        glm::vec3 p = transform()->Position();
        glm::vec3 d = t->transform()->Position() - p;
        d.y = 0.f;
        float len = glm::length(d);
        if (len <= 1.f) return;
        transform()->SetPosition(p + d / len * std::min(speed * Time::deltaTime, len - 1.f));
    }
};

inline GameObject* MakePlayer(Scene& s, glm::vec3 pos) {
    GameObject* p = s.CreateObject("Player");
    p->tag = "Player";
    p->transform()->SetPosition(pos);
    p->AddComponent<RecordingPlayer>();
    return p;
}

inline AnimalAI* MakeAnimal(Scene& s, std::string name, std::string_view species, glm::vec3 pos, int herd = 0) {
    GameObject* g = s.CreateObject(std::move(name));
    g->tag = "Respawn";
    g->transform()->SetPosition({pos.x, Ground(pos.x, pos.z), pos.z});
    auto* ai = g->AddComponent<AnimalAI>();
    ApplySpecies(*ai, species);
    ai->herd = herd;
    return ai;
}

inline void UseGround(Scene& s) { s.System<AnimalWorld>().groundHeight = Ground; }

}  // namespace prowl::test
