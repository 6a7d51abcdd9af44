// Physics cost per episode: a 257x257 heightfield, 200 dynamic bodies dropped onto it and
// rolling through 50 trigger boxes, 150 steps of 0.02 s. "Prowl" runs it through the
// engine's frame loop (transform sync, write-back, every contact event dispatched to a
// component); "BareBullet" steps the same bodies in a plain Bullet world. Compare the
// medians: the target is Prowl at most 1.3x BareBullet.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"

#include "bench_bare_bullet.hpp"
#include "bench_terrain.hpp"

namespace {

using namespace prowl;
using namespace prowl::bench_terrain;

// Two builders turn one shared Layout into equivalent worlds: BuildProwl makes scene objects with
// colliders and rigidbodies, BareWorld makes raw Bullet objects. Each timed episode starts from a
// freshly built world and runs the same number of equal steps, with building and teardown kept off
// the clock. The query benchmark instead runs one episode untimed and then probes the world it
// leaves. A change to shapes, masses or positions in one builder has to be mirrored in the other,
// or the ratio stops comparing like with like.
constexpr int kBodies = 200;
constexpr int kTriggers = 50;
constexpr int kSteps = 150;
constexpr float kDt = 0.02f;

struct Layout {
    std::vector<float> heights;
    struct Body {
        glm::vec3 pos, vel;
        bool sphere;
    };
    std::vector<Body> bodies;
    std::vector<glm::vec3> triggers;

    Layout() {
        heights = Heights();
        // The fixed seed makes every run drop the same bodies. Braced initialisers evaluate left
        // to right, so each body draws its lift, then its x and z speeds; reordering the draws
        // changes the whole layout.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> speed(-3.f, 3.f), lift(3.f, 6.f);
        for (int i = 0; i < kBodies; ++i) {
            // 20 columns by 10 rows, 3 m apart: body 25 is column 5, row 1, so x = -15 and z =
            // -12. Its centre starts 3 to 6 m above the ground there.
            float x = -30.f + float(i % 20) * 3.f, z = -15.f + float(i / 20) * 3.f;
            bodies.push_back({{x, HeightAt(x, z) + lift(rng), z}, {speed(rng), 0.f, speed(rng)}, i % 2 == 0});
        }
        for (int i = 0; i < kTriggers; ++i) {
            // 10 columns by 5 rows: zone 23 is column 3, row 2, so x = -10.5 and z = -1.
            float x = -30.f + float(i % 10) * 6.5f, z = -15.f + float(i / 10) * 7.f;
            triggers.push_back({x, HeightAt(x, z) + 1.f, z});
        }
    }
};

// Built on the first call and shared from then on. The benchmarks call it before their loops, so
// its cost is never timed.
const Layout& TheLayout() {
    static Layout l;
    return l;
}

// Sits on each body and zone. Trigger stays count again on every dispatch, but there is no handler
// for collision stays, so a resting contact adds only its enter and exit.
struct Counter : Component {
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
    void OnCollisionEnter(Collision&) override { ++calls; }
    void OnCollisionExit(Collision&) override { ++calls; }
};

void BuildProwl(Scene& scene, const Layout& l) {
    GameObject* t = scene.CreateObject("Terrain");
    t->layer = 8;
    // Half the size back on x and z centres the terrain on the origin, where BareWorld's
    // heightfield stands.
    t->transform()->localPosition = {-kSize / 2, 0.f, -kSize / 2};
    auto* terrain = t->AddComponent<TerrainCollider>();
    terrain->resolution = kResolution;
    terrain->size = {kSize, kSize};
    terrain->heights = l.heights;
    for (auto& b : l.bodies) {
        GameObject* g = scene.CreateObject("Body");
        g->transform()->localPosition = b.pos;
        if (b.sphere) g->AddComponent<SphereCollider>()->radius = 0.5f;
        else g->AddComponent<BoxCollider>()->size = glm::vec3(1.f);
        g->AddComponent<Rigidbody>()->SetVelocity(b.vel);
        g->AddComponent<Counter>();
    }
    for (auto& p : l.triggers) {
        GameObject* g = scene.CreateObject("Zone");
        g->transform()->localPosition = p;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = glm::vec3(4.f);
        box->isTrigger = true;
        g->AddComponent<Counter>();
    }
}

void BM_Prowl(benchmark::State& state) {
    const Layout& l = TheLayout();
    Log::SetStderr(false);
    long events = 0, pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().Reset();
        Scene& scene = Engine::Get().NewActiveScene("Bench");
        BuildProwl(scene, l);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) Engine::Get().Frame(kDt);
        state.PauseTiming();
        // Pairs and calls are read before Reset takes the scene down. Both are summed over the
        // episodes and divided by the iteration count below, giving means per episode.
        pairs += long(scene.System<PhysicsWorld>().contactPairCount());
        for (auto* c : FindObjectsOfType<Counter>()) events += c->calls;
        Engine::Get().Reset();
        state.ResumeTiming();
    }
    state.counters["events/episode"] = double(events) / double(state.iterations());
    state.counters["pairs at end"] = double(pairs) / double(state.iterations());
}

// Member order matters: Bullet keeps a pointer into `heights`, so the vector is declared before
// the shape and destroyed after it. The copy is needed because HeightfieldShape takes a mutable
// reference and the layout is const.
struct BareWorld : BareBulletWorld {
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    btCollisionObject terrain;
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape{0.5f};
    btBoxShape zoneShape{btVector3(2.f, 2.f, 2.f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> zones;

    explicit BareWorld(const Layout& l) : heights(l.heights) {
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        float centreY = 0.f;
        terrainShape = HeightfieldShape(heights, centreY);
        terrain.setCollisionShape(terrainShape.get());
        // With samples from -2 to 6, say, centreY is 2 and the shape spans -4 to 4 around it,
        // which puts the surface back at its true heights.
        terrain.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.f, centreY, 0.f)));
        terrain.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        const int staticGroup = btBroadphaseProxy::StaticFilter;
        // Clearing the static bit keeps terrain and zones from pairing with each other; the
        // dynamic bodies still meet both.
        const int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        world.addCollisionObject(&terrain, staticGroup, staticMask);
        for (auto& b : l.bodies) {
            btCollisionShape* shape = b.sphere ? static_cast<btCollisionShape*>(&sphereShape) : &boxShape;
            btVector3 inertia;
            shape->calculateLocalInertia(1.f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(b.pos.x, b.pos.y, b.pos.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(btVector3(b.vel.x, b.vel.y, b.vel.z));
            // Bullet scales spin by (1 - 0.0488)^dt each step, so about 95% is left after 1 s.
            // Linear velocity is not damped.
            body->setDamping(0.f, 0.0488f);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        for (auto& p : l.triggers) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&zoneShape);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Overlaps still produce contacts, but the solver does not push bodies out of the
            // zone.
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(zone.get(), staticGroup, staticMask);
            zones.push_back(std::move(zone));
        }
    }
    // Everything is removed here because the members die before the base class's world, which
    // would otherwise be left holding pointers to destroyed objects.
    ~BareWorld() {
        for (auto& z : zones) world.removeCollisionObject(z.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&terrain);
    }
};

void BM_BareBullet(benchmark::State& state) {
    const Layout& l = TheLayout();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BareWorld>(l);
        state.ResumeTiming();
        // Zero substeps makes Bullet take one step of exactly kDt, with no accumulator or
        // interpolation; 150 of them simulate 3 s.
        for (int i = 0; i < kSteps; ++i) w->world.stepSimulation(kDt, 0, kDt);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// Queries in the settled episode world, as an attack probe makes them; each query first
// pushes pending transform writes into Bullet. Arg: 0 that sync alone, 1 a ray, 2 a 3 m
// sphere overlap on the terrain, 3 both.
void BM_ProwlQueries(benchmark::State& state) {
    const Layout& l = TheLayout();
    Log::SetStderr(false);
    Engine::Get().Reset();
    Scene& scene = Engine::Get().NewActiveScene("Bench");
    BuildProwl(scene, l);
    for (int i = 0; i < kSteps; ++i) Engine::Get().Frame(kDt);
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The argument is a bit mask: bit 0 casts the ray, bit 1 does the overlap, so 3 runs both.
        // No frame runs in the loop, so the bodies stay where the episode left them.
        if (state.range(0) & 1) hits += Physics::Raycast({0.f, 20.f, 0.f}, {0.1f, -1.f, 0.05f}, 50.f, hit);
        if (state.range(0) & 2) hits += int(Physics::OverlapSphere({3.f, HeightAt(3.f, 2.f), 2.f}, 3.f).size());
        if (state.range(0) == 0) scene.System<PhysicsWorld>().Sync();
        benchmark::DoNotOptimize(hits);
    }
    Engine::Get().Reset();
}

BENCHMARK(BM_ProwlQueries)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Prowl)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
