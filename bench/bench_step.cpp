// A step of the step protocol headless: "hold W 0.25" (13 frames of the fixed step, then
// the answer) against the same 13 frames with W held and no protocol around them, and
// "look" alone (the answer without frames). The step's overhead beyond its frames is
// Hold minus Frames; the budget is a few milliseconds. Level 1 as a player meets it after
// closing the objective panel; the cat walks back and forth, its countdown and thirst
// kept full so the level never ends.
#include <benchmark/benchmark.h>

#include "app/step/step_session.hpp"
#include "bench_level.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "game/flow/game_controller.hpp"
#include "game/player/drink_water_bar.hpp"

namespace {

using namespace prowl;

class StepRun {
public:
    StepRun() {
        for (int i = 0; i < 50; ++i) Engine::Get().Frame(Time::fixedDeltaTime);
    }
    // The level never ends while timed.
    static void KeepGoing() {
        if (auto* gc = FindObjectOfType<GameController>(); gc) gc->levelTimer = 150.f;
        if (auto* thirst = FindObjectOfType<DrinkWaterBAr>()) thirst->totalThurst = 100.f;
    }

private:
    BenchLevel level_{1, 1, "prowl-bench-step", Time::fixedDeltaTime};
};

void HeadlessFrame() { Engine::Get().Frame(Time::fixedDeltaTime); }

void Frames(benchmark::State& state) {
    StepRun run;
    const int frames = StepSession::Frames(0.25f);
    bool back = false;
    for (auto _ : state) {
        const KeyCode key = (back = !back) ? KeyCode::S : KeyCode::W;
        Input::KeyEvent(key, true);
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(Time::fixedDeltaTime);
        Input::KeyEvent(key, false);
        StepRun::KeepGoing();
    }
}

void Hold(benchmark::State& state) {
    StepRun run;
    StepSession session(StepHost{HeadlessFrame, nullptr, nullptr});
    bool back = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.Answer((back = !back) ? "hold S 0.25" : "hold W 0.25"));
        StepRun::KeepGoing();
    }
}

void Look(benchmark::State& state) {
    StepRun run;
    StepSession session(StepHost{HeadlessFrame, nullptr, nullptr});
    for (auto _ : state) benchmark::DoNotOptimize(session.Answer("look"));
}

BENCHMARK(Frames)->Unit(benchmark::kMillisecond);
BENCHMARK(Hold)->Unit(benchmark::kMillisecond);
BENCHMARK(Look)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
