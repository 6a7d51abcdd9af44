// Headless frames of level 2's "GamePlay" scene while the player walks through woods and
// weaves (W held, A and D in turn), with the follow cameras keeping out of trees, rocks and
// the ground (avoid:1) or not (avoid:0). The difference is what the obstacle handling costs
// a frame; it is printed after the table.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_level.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"

namespace {

using namespace prowl;
constexpr float kStep = 1.f / 60.f;

void WoodsWalk(benchmark::State& state) {
    BenchLevel level(2, 5, "prowl-bench-camera", kStep);
    for (FollowCamera* c : FindObjectsOfType<FollowCamera>(true)) c->avoidObstacles = state.range(0) != 0;
    // Level 2 starts at the edge of a wood; the walk goes in and weaves between the trees.
    Input::KeyEvent(KeyCode::W, true);
    int frame = 0;
    auto weave = [&] {
        const bool right = (frame / 60) % 2 == 0;
        Input::KeyEvent(KeyCode::D, right);
        Input::KeyEvent(KeyCode::A, !right);
        ++frame;
    };
    for (int i = 0; i < 60; ++i) {
        weave();
        Engine::Get().Frame(kStep);
    }
    for (auto _ : state) {
        weave();
        Engine::Get().Frame(kStep);
    }
    Input::Reset();
}

}  // namespace

BENCHMARK(WoodsWalk)->ArgName("avoid")->Arg(0)->Arg(1)->Iterations(900)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct Keep : benchmark::ConsoleReporter {
        std::map<std::string, double> medians;
        void ReportRuns(const std::vector<Run>& runs) override {
            for (const Run& r : runs)
                if (r.aggregate_name == "median") medians[r.run_name.str()] = r.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns(runs);
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double off = 0.0, on = 0.0;
    for (auto& [name, t] : reporter.medians) {
        if (name.find("avoid:0") != std::string::npos) off = t;
        if (name.find("avoid:1") != std::string::npos) on = t;
    }
    if (off > 0.0 && on > 0.0)
        std::printf("obstacle handling: %.1f us a frame (%.2fx the frame without it)\n", on - off, on / off);
    benchmark::Shutdown();
    return 0;
}
