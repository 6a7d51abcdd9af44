#pragma once
// A small stepped world for the wildlife tests: a heightfield on the ground layer, a pond
// (a water trigger), a few rocks, and a player body that walks by transform writes in
// physics steps, as the player's movement does.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {

inline float Hills(float x, float z) { return 1.5f * std::sin(0.07f * x) * std::cos(0.05f * z) + 0.02f * x; }

// Walks toward `goal` at `speed` units per second over the terrain, in physics steps.
class Walker : public Component {
public:
    glm::vec3 goal{0.f};
    float speed = 0.f;
    Ref<TerrainCollider> ground;
    void FixedUpdate() override {
        glm::vec3 p = transform()->Position();
        glm::vec2 to(goal.x - p.x, goal.z - p.z);
        float len = glm::length(to);
        if (len > 1e-4f) {
            glm::vec2 step = to / len * std::min(speed * Time::deltaTime, len);
            p.x += step.x;
            p.z += step.y;
        }
        if (TerrainCollider* t = ground.get()) p.y = t->SampleHeight(p.x, p.z);
        transform()->SetPosition(p);
    }
};

struct WildArea {
    static constexpr glm::vec3 pondCenter{20.f, 0.f, 0.f};
    static constexpr glm::vec2 pondSize{10.f, 8.f};  // x, z

    TerrainCollider* terrain = nullptr;
    GameObject* pond = nullptr;
    std::vector<GameObject*> rocks;  // 2 m cubes
    GameObject* player = nullptr;

    float Height(float x, float z) const { return terrain->SampleHeight(x, z); }
    float Height(GameObject* g) const {
        glm::vec3 p = g->transform()->Position();
        return Height(p.x, p.z);
    }
    // Whether (x, z) is more than 0.2 units inside the pond (as for rocks below).
    static bool InPond(const glm::vec3& p) {
        return std::abs(p.x - pondCenter.x) < pondSize.x / 2 - 0.2f && std::abs(p.z - pondCenter.z) < pondSize.y / 2 - 0.2f;
    }
    // Whether (x, z) is more than 0.2 units inside a rock: rays see no width, so a body
    // may graze a corner, but never walks into the stone.
    bool InRock(const glm::vec3& p) const {
        for (GameObject* r : rocks) {
            glm::vec3 c = r->transform()->Position();
            if (std::abs(p.x - c.x) < 0.8f && std::abs(p.z - c.z) < 0.8f) return true;
        }
        return false;
    }
    Walker* walker() const { return player->GetComponent<Walker>(); }
    void WalkTo(glm::vec3 goal, float speed) const {
        walker()->goal = goal;
        walker()->speed = speed;
    }

    // A 128 m square of hills centred on the origin, the pond east of the middle, rocks
    // at `rockSpots`, and the player's body at `playerAt`.
    static WildArea Build(Scene& s, glm::vec3 playerAt, const std::vector<glm::vec2>& rockSpots = {}) {
        WildArea a;
        GameObject* t = s.CreateObject("Terrain");
        t->layer = AnimalLayers::Ground;
        t->transform()->SetPosition({-64.f, 0.f, -64.f});
        a.terrain = t->AddComponent<TerrainCollider>();
        a.terrain->resolution = 129;
        a.terrain->size = {128.f, 128.f};
        for (int z = 0; z < 129; ++z)
            for (int x = 0; x < 129; ++x) a.terrain->heights.push_back(Hills(float(x) - 64.f, float(z) - 64.f));

        a.pond = s.CreateObject("Water");
        a.pond->layer = AnimalLayers::Water;
        a.pond->transform()->SetPosition({pondCenter.x, Hills(pondCenter.x, pondCenter.z), pondCenter.z});
        auto* water = a.pond->AddComponent<BoxCollider>();
        water->size = {pondSize.x, 3.f, pondSize.y};
        water->isTrigger = true;

        for (glm::vec2 r : rockSpots) {
            GameObject* rock = s.CreateObject("Rock");
            rock->transform()->SetPosition({r.x, Hills(r.x, r.y) + 1.f, r.y});
            rock->AddComponent<BoxCollider>()->size = glm::vec3(2.f);
            a.rocks.push_back(rock);
        }

        a.player = MakePlayer(s, {playerAt.x, Hills(playerAt.x, playerAt.z), playerAt.z});
        auto* box = a.player->AddComponent<BoxCollider>();
        box->size = {0.8f, 1.f, 1.6f};
        box->center = {0.f, 0.5f, 0.f};
        a.player->AddComponent<Rigidbody>()->isKinematic = true;
        auto* walker = a.player->AddComponent<Walker>();
        walker->goal = a.player->transform()->Position();
        walker->ground = a.terrain;
        return a;
    }

    // An animal laid out as the game builds it, standing on the hills.
    static AnimalAI* Animal(Scene& s, std::string name, std::string species, glm::vec2 at, int herd = 0) {
        WildAnimalSetup setup;
        setup.name = std::move(name);
        setup.species = std::move(species);
        setup.position = {at.x, Hills(at.x, at.y), at.y};
        setup.herd = herd;
        return BuildWildAnimal(s, setup);
    }
};

}  // namespace prowl::test
