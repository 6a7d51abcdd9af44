// Frame dispatch: 10,000 components of which 1,000 override Update.
// Idle components must cost nothing; an updating one at most 50 ns a frame.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"

namespace prowl {
namespace {

// Both benchmarks time whole engine frames over a scene they set up themselves. BM_Frame fills it
// through Populate with one-component objects, whose mix of Idle and Busy comes from the benchmark
// arguments, while BM_PrefsFrameWithOneChange adds no objects and changes one preference before
// each frame. The engine is a process-wide singleton, so each run starts from a Reset.
class Idle : public Component {
public:
    int value = 0;
};

class Busy : public Behaviour {
public:
    float acc = 0;
    void Update() override { acc += 1.f; }
};

void Populate(int idle, int busy) {
    Engine::Get().Reset();
    Scene& s = Engine::Get().NewActiveScene("Bench");
    for (int i = 0; i < idle; ++i) s.CreateObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < busy; ++i) s.CreateObject("busy")->AddComponent<Busy>();
    Engine::Get().Frame(1.f / 60);  // Start
}

void BM_Frame(benchmark::State& state) {
    Log::SetStderr(false);
    Populate(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) Engine::Get().Frame(1.f / 60);
    // Rate plus invert gives CPU time / (iterations * updaters): 1,000 frames of 1,000 updaters in
    // 0.05 s show 50 ns. With no updaters the max keeps the divisor above zero, and the counter
    // shows a whole frame.
    state.counters["ns_per_updater"] = benchmark::Counter(
        double(state.iterations()) * double(std::max<int64_t>(1, state.range(1))),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Get().Reset();
}
// (idle, updating): the full case, only idle, only updating.
BENCHMARK(BM_Frame)->Args({9000, 1000})->Args({10000, 0})->Args({0, 1000})->Args({0, 0});

void BM_PrefsFrameWithOneChange(benchmark::State& state) {
    Log::SetStderr(false);
    Engine::Get().Reset();
    Engine::Get().NewActiveScene("Bench");
    auto dir = std::filesystem::temp_directory_path() / "prowl-bench-prefs";
    Prefs::Open(dir);
    for (int i = 0; i < 40; ++i) Prefs::SetInt("key" + std::to_string(i), i);
    int n = 0;
    for (auto _ : state) {
        // The value climbs, so no pass stores the number already held.
        Prefs::SetInt("TotalStars", ++n);
        Engine::Get().Frame(1.f / 60);
    }
    Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFrameWithOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl

BENCHMARK_MAIN();
