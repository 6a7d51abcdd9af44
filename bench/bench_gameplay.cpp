// Headless frames of the "GamePlay" scene with the layouts of all the levels switched on
// and every animal in them (AI, kinematic bodies, detection triggers, hooks, poses), one
// fixed step per frame. "BareBullet" steps the same Bullet objects (same shapes, poses,
// masses, flags) in a plain Bullet world. The animals argument shrinks the level's own
// set (91) or grows it with copies spread over the land, to show how the frame grows.
// Budget: LevelFrame/91 at most 1 ms CPU and at most 1.5x BareBullet/91; cost linear in
// animals. The ratios are printed after the table.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench_level.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "physics/collider.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/world_records.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"

namespace {

using namespace prowl;
constexpr float kStep = 0.02f;  // one fixed step per frame
constexpr int kWarmFrames = 100;

// The level scene as a player meets it after closing the objective panel, with every
// layout on and the animal count set to `animals`.
class LevelRun {
public:
    explicit LevelRun(int animals) : level_(1, 11, "prowl-bench-gameplay", kStep) {
        Scene& s = *Engine::Get().ActiveScene();
        const std::string prefix = level_names::kLayoutPrefix;
        for (GameObject* g : s.RootObjects())
            if (g->name.rfind(prefix, 0) == 0) g->SetActive(true);
        Resize(animals);
        for (int i = 0; i < kWarmFrames; ++i) Engine::Get().Frame(kStep);
    }
    int animals() const { return int(Live().size()); }
    PhysicsWorld& physics() { return Engine::Get().ActiveScene()->System<PhysicsWorld>(); }

private:
    static std::vector<AnimalAI*> Live() {
        std::vector<AnimalAI*> out;
        for (AnimalAI* ai : FindObjectsOfType<AnimalAI>())
            if (ai->gameObject()->activeInHierarchy()) out.push_back(ai);
        return out;
    }

    void Resize(int animals) {
        std::vector<AnimalAI*> live = Live();
        for (size_t i = size_t(std::max(animals, 0)); i < live.size(); ++i) live[i]->gameObject()->SetActive(false);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> spread(-95.f, 95.f);
        // Copies keep away from the player, so that no pack ends the level while it is timed.
        GameObject* player = GameObject::Find(level_names::kPlayer);
        const glm::vec3 safe = player ? player->transform()->Position() : glm::vec3(0.f);
        for (int n = int(live.size()); n < animals; ++n) {
            const GameObject* original = live[size_t(n) % live.size()]->gameObject();
            glm::vec3 at{spread(rng), 0.f, spread(rng)};
            while (glm::length(glm::vec2(at.x - safe.x, at.z - safe.z)) < 60.f) at = {spread(rng), 0.f, spread(rng)};
            GameObject* copy = Instantiate(original, at, original->transform()->Rotation(),
                                           original->transform()->parent());
            copy->GetComponent<AnimalAI>()->SetHome(at, 40.f);
        }
    }

    BenchLevel level_;
};

void LevelFrame(benchmark::State& state) {
    LevelRun run(int(state.range(0)));
    const uint64_t before = Time::frameCount;
    for (auto _ : state) Engine::Get().Frame(kStep);
    state.counters["animals"] = run.animals();
    state.counters["bodies"] = double(run.physics().bodyCount());
    state.counters["colliders"] = double(run.physics().colliderCount());
    state.counters["pairs"] = double(run.physics().contactPairCount());
    state.counters["game_s"] = double(Time::frameCount - before) * kStep * Time::timeScale;
}

// The same Bullet objects, copied into a plain world: shapes shared, poses, masses and
// collision flags as the game's world holds them, the standard broadphase filter.
class BareWorld {
public:
    explicit BareWorld(const LevelRun&) {
        using namespace physics_detail;
        world_.setGravity(btVector3(0.f, -9.81f, 0.f));
        for (Rigidbody* rb : FindObjectsOfType<Rigidbody>()) {
            BodyRec* r = RecordOf(rb);
            if (!r || !r->inWorld || !r->body) continue;
            const btRigidBody& src = *r->body;
            btVector3 inertia(0.f, 0.f, 0.f);
            const float mass = src.getInvMass() > 0.f ? 1.f / src.getInvMass() : 0.f;
            if (mass > 0.f) src.getCollisionShape()->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr,
                                                          const_cast<btCollisionShape*>(src.getCollisionShape()), inertia);
            info.m_startWorldTransform = src.getWorldTransform();
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(src.getCollisionFlags());
            body->setLinearFactor(src.getLinearFactor());
            body->setAngularFactor(src.getAngularFactor());
            body->setActivationState(src.getActivationState());
            if (src.isKinematicObject()) body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            body->setGravity(src.getGravity());
            bodies_.push_back(std::move(body));
        }
        for (Collider* c : FindObjectsOfType<Collider>()) {
            ColliderRec* r = RecordOf(c);
            if (!r || r->removed || !r->object || !r->object->getBroadphaseHandle()) continue;
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(r->object->getCollisionShape());
            o->setWorldTransform(r->object->getWorldTransform());
            o->setCollisionFlags(r->object->getCollisionFlags());
            world_.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            objects_.push_back(std::move(o));
        }
    }
    ~BareWorld() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    void Step() { world_.stepSimulation(kStep, 0, kStep); }
    size_t bodies() const { return bodies_.size(); }
    size_t objects() const { return objects_.size(); }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BareBullet(benchmark::State& state) {
    LevelRun run(int(state.range(0)));
    BareWorld bare(run);
    for (int i = 0; i < 20; ++i) bare.Step();
    for (auto _ : state) bare.Step();
    state.counters["animals"] = run.animals();
    state.counters["bodies"] = double(bare.bodies());
    state.counters["objects"] = double(bare.objects());
}

void Cases(benchmark::internal::Benchmark* b) {
    b->ArgName("animals")->Arg(25)->Arg(50)->Arg(91)->Arg(200)->Arg(400);
    b->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(LevelFrame)->Apply(Cases);
BENCHMARK(BareBullet)->Apply(Cases);

// The table, then each case's median CPU time against bare Bullet and against the
// 91-animal frame (per animal).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[r.run_name.str()] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto get = [&](const std::string& name) {
            auto it = medians_.find(name);
            return it == medians_.end() ? 0.0 : it->second;
        };
        const double base = get("LevelFrame/animals:91/iterations:1500/repeats:5");
        for (int n : {25, 50, 91, 200, 400}) {
            const std::string suffix = "/animals:" + std::to_string(n) + "/iterations:1500/repeats:5";
            const double prowl = get("LevelFrame" + suffix), bare = get("BareBullet" + suffix);
            if (prowl <= 0.0) continue;
            std::printf("animals %3d: frame %8.1f us cpu, bare Bullet %7.1f us, ratio %.2fx, per animal %.2f us "
                        "(x%.2f of the 91-animal rate)\n",
                        n, prowl, bare, bare > 0.0 ? prowl / bare : 0.0, prowl / n,
                        base > 0.0 ? (prowl / n) / (base / 91.0) : 0.0);
        }
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
