// Wildlife cost per frame: a 257x257 heightfield on layer 8 with a pond (water trigger,
// layer 4), rocks and trees, N animals laid out as the game builds them (herds of prey,
// a few predators) and a player body walking a loop through them. One frame of 0.02 s,
// so one fixed step, through the engine's frame loop: the AI, its sensing and the
// physics step with every contact event. "BareBullet" steps the same Bullet objects
// (terrain, obstacles, pond, one kinematic box and one detection sphere per animal,
// the player) moved along circles in a plain Bullet world, for the ratio.
// Budget: at most 1 ms per frame with 60 animals, at most 1.5x BareBullet.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "content/animal_species.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"

#include "bench_bare_bullet.hpp"
#include "bench_terrain.hpp"

namespace {

using namespace prowl;
using namespace prowl::bench_terrain;

constexpr float kDt = 0.02f;
constexpr int kWarmUpFrames = 100;
constexpr int kFrames = 500;  // 10 s of game time per repetition
constexpr glm::vec3 kPond{30.f, 0.f, -20.f};
constexpr glm::vec3 kPondSize{16.f, 3.f, 12.f};
constexpr float kLoopRadius = 35.f;  // the player's walk around the middle
constexpr float kPlayerSpeed = 4.f;

struct Layout {
    std::vector<float> heights;
    std::vector<glm::vec3> rocks;  // box centres on the ground, 1.5 m cubes
    Layout() {
        heights = Heights();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-60.f, 60.f);
        while (rocks.size() < 40) {
            float x = u(rng), z = u(rng);
            if (std::abs(x - kPond.x) < 12.f && std::abs(z - kPond.z) < 10.f) continue;
            rocks.push_back({x, HeightAt(x, z) + 0.75f, z});
        }
    }
};

const Layout& TheLayout() {
    static Layout l;
    return l;
}

// Where animal i starts: herds of five on a grid 24 m apart around the middle (the same
// density whatever the count), a predator as every tenth animal.
glm::vec3 AnimalStart(int i, int count) {
    int herds = (count + 4) / 5;
    int cols = int(std::ceil(std::sqrt(float(herds))));
    int h = i / 5;
    float x = (float(h % cols) - float(cols - 1) / 2) * 24.f + float(i % 5) * 2.5f;
    float z = (float(h / cols) - float(cols - 1) / 2) * 24.f + float(i % 3) * 2.f;
    return {x, HeightAt(x, z), z};
}

const char* AnimalSpeciesOf(int i) {
    static const char* prey[] = {"deer", "zebra", "boar", "hare", "buffalo"};
    return i % 10 == 9 ? "hyena" : prey[(i / 5) % 5];
}

// Moves the player's body along a circle by transform writes in physics steps.
struct LoopWalker : Component {
    float angle = 0.f;
    void FixedUpdate() override {
        angle += kPlayerSpeed / kLoopRadius * Time::deltaTime;
        float x = kLoopRadius * std::cos(angle), z = kLoopRadius * std::sin(angle);
        transform()->SetPosition({x, HeightAt(x, z) + 0.5f, z});
    }
};

void BuildProwl(Scene& scene, const Layout& l, int animals) {
    GameObject* t = scene.CreateObject("Terrain");
    t->layer = AnimalLayers::Ground;
    t->transform()->localPosition = {-kSize / 2, 0.f, -kSize / 2};
    auto* terrain = t->AddComponent<TerrainCollider>();
    terrain->resolution = kResolution;
    terrain->size = {kSize, kSize};
    terrain->heights = l.heights;

    GameObject* pond = scene.CreateObject("Water");
    pond->layer = AnimalLayers::Water;
    pond->transform()->localPosition = kPond + glm::vec3(0.f, HeightAt(kPond.x, kPond.z), 0.f);
    auto* water = pond->AddComponent<BoxCollider>();
    water->size = kPondSize;
    water->isTrigger = true;
    for (const glm::vec3& p : l.rocks) {
        GameObject* rock = scene.CreateObject("Rock");
        rock->transform()->localPosition = p;
        rock->AddComponent<BoxCollider>()->size = glm::vec3(1.5f);
    }

    GameObject* player = scene.CreateObject("Player");
    player->tag = "Player";
    player->transform()->localPosition = {kLoopRadius, HeightAt(kLoopRadius, 0.f) + 0.5f, 0.f};
    player->AddComponent<BoxCollider>()->size = {0.8f, 1.f, 1.6f};
    player->AddComponent<Rigidbody>()->isKinematic = true;
    player->AddComponent<LoopWalker>();

    for (int i = 0; i < animals; ++i) {
        WildAnimalSetup setup;
        setup.name = "Animal" + std::to_string(i);
        setup.species = AnimalSpeciesOf(i);
        setup.position = AnimalStart(i, animals);
        setup.herd = i % 10 == 9 ? 0 : 1 + i / 5;
        setup.idNum = i;
        BuildWildAnimal(scene, setup);
    }
}

void BM_ProwlFrame(benchmark::State& state) {
    const Layout& l = TheLayout();
    const int animals = int(state.range(0));
    Log::SetStderr(false);
    Engine::Get().Reset();
    Random::Seed(5);
    Scene& scene = Engine::Get().NewActiveScene("Bench");
    BuildProwl(scene, l, animals);
    for (int i = 0; i < kWarmUpFrames; ++i) Engine::Get().Frame(kDt);
    long flights = 0, hunts = 0;
    for (auto _ : state) {
        Engine::Get().Frame(kDt);
        state.PauseTiming();
        for (AnimalAI* ai : FindObjectsOfType<AnimalAI>()) {
            flights += ai->fleeing;
            hunts += ai->huntMode;
        }
        state.ResumeTiming();
    }
    state.counters["fleeing/frame"] = double(flights) / double(state.iterations());
    state.counters["hunting/frame"] = double(hunts) / double(state.iterations());
    state.counters["pairs"] = double(scene.System<PhysicsWorld>().contactPairCount());
    Engine::Get().Reset();
}

// What each bare object is, for the same pair rules as the engine's worlds: a pair needs a
// body on one side; solids pair only with a dynamic body (there is none here); detection
// spheres touch neither the ground nor each other.
enum Kind { StaticSolid, Ground, StaticTrigger, KinematicSolid, Sensor };

struct SamePairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
        int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
        if (a < KinematicSolid && b < KinematicSolid) return false;
        if ((a == Sensor && b == Ground) || (a == Ground && b == Sensor) || (a == Sensor && b == Sensor)) return false;
        return a == Sensor || b == Sensor || a == StaticTrigger || b == StaticTrigger;
    }
};

struct BareWorld : BareBulletWorld {
    SamePairs filter;
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    btBoxShape rockShape{btVector3(0.75f, 0.75f, 0.75f)};
    btBoxShape pondShape{btVector3(kPondSize.x / 2, kPondSize.y / 2, kPondSize.z / 2)};
    btBoxShape animalShape{btVector3(0.45f, 0.6f, 0.9f)};
    btBoxShape playerShape{btVector3(0.4f, 0.5f, 0.8f)};
    std::vector<std::unique_ptr<btSphereShape>> sensorShapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // player first, then the animals
    std::vector<std::unique_ptr<btCollisionObject>> sensors;
    std::vector<glm::vec3> starts;

    static void Kinematic(btCollisionObject& o) {
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
    }

    btRigidBody* AddBody(btCollisionShape* shape, const glm::vec3& p) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        Kinematic(*body);
        body->setUserIndex(KinematicSolid);
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void AddStatic(btCollisionShape* shape, const glm::vec3& p, Kind kind) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (kind == StaticTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setUserIndex(kind);
        world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        statics.push_back(std::move(o));
    }

    BareWorld(const Layout& l, int animals) : heights(l.heights) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        float centreY = 0.f;
        terrainShape = HeightfieldShape(heights, centreY);
        AddStatic(terrainShape.get(), {0.f, centreY, 0.f}, Ground);
        AddStatic(&pondShape, kPond + glm::vec3(0.f, HeightAt(kPond.x, kPond.z), 0.f), StaticTrigger);
        for (const glm::vec3& p : l.rocks) AddStatic(&rockShape, p, StaticSolid);
        AddBody(&playerShape, {kLoopRadius, 0.f, 0.f});
        for (int i = 0; i < animals; ++i) {
            glm::vec3 p = AnimalStart(i, animals);
            starts.push_back(p);
            AddBody(&animalShape, p + glm::vec3(0.f, 0.6f, 0.f));
            sensorShapes.push_back(
                std::make_unique<btSphereShape>(AnimalSpeciesTable::Find(AnimalSpeciesOf(i))->detectionRadius));
            auto s = std::make_unique<btCollisionObject>();
            s->setCollisionShape(sensorShapes.back().get());
            s->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            Kinematic(*s);
            s->setCollisionFlags(s->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            s->setUserIndex(Sensor);
            world.addCollisionObject(s.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            sensors.push_back(std::move(s));
        }
    }

    ~BareWorld() {
        for (auto& s : sensors) world.removeCollisionObject(s.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }

    static void Place(btCollisionObject& o, const glm::vec3& p) {
        btTransform x(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        o.setWorldTransform(x);
        o.setInterpolationWorldTransform(x);
    }

    // Every body moves a little each step, as the walking animals do.
    void Move(float t) {
        float pa = kPlayerSpeed / kLoopRadius * t;
        float px = kLoopRadius * std::cos(pa), pz = kLoopRadius * std::sin(pa);
        Place(*bodies[0], {px, HeightAt(px, pz) + 0.5f, pz});
        for (size_t i = 0; i < starts.size(); ++i) {
            float a = 0.3f * t + float(i);
            float x = starts[i].x + 3.f * std::cos(a), z = starts[i].z + 3.f * std::sin(a);
            glm::vec3 p{x, HeightAt(x, z), z};
            Place(*bodies[i + 1], p + glm::vec3(0.f, 0.6f, 0.f));
            Place(*sensors[i], p);
        }
    }
};

void BM_BareBullet(benchmark::State& state) {
    const Layout& l = TheLayout();
    BareWorld w(l, int(state.range(0)));
    float t = 0.f;
    for (int i = 0; i < kWarmUpFrames; ++i, t += kDt) {
        w.Move(t);
        w.world.stepSimulation(kDt, 0, kDt);
    }
    for (auto _ : state) {
        w.Move(t);
        w.world.stepSimulation(kDt, 0, kDt);
        t += kDt;
    }
}

// Both frames run over the same herd sizes, so their medians compare a row at a time.
void HerdSizes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
    for (int animals : {25, 60, 91, 200, 400}) b->Arg(animals);
    b->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_BareBullet)->Apply(HerdSizes);
BENCHMARK(BM_ProwlFrame)->Apply(HerdSizes);

}  // namespace

BENCHMARK_MAIN();
