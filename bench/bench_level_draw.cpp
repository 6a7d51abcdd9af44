// A drawn frame of a level at 1280x720 through the GL ES 3 renderer, on whatever GL the
// machine has (Mesa's llvmpipe under SDL's offscreen driver here): the engine frame, the
// 3D view, the UI draw list and its triangles, the copy to the window, and a glFinish so
// that llvmpipe's threads are waited for. "Level" is level 1 from its start point with
// the objective panel closed; "FreeRoaming" is the same landscape with the animals of
// all the levels. Time is wall clock; CPU is the main thread's (llvmpipe rasterises on
// threads of its own); process_cpu_ms adds those threads. "Phases" splits the Level
// frame with a glFinish after each phase (engine, 3D view, UI, present) to show where the
// time goes; its total is a little above Level's.
// Budgets: quality 2 at most 10 ms a frame, quality 3 16 ms, quality 5 25 ms.
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"
#include "ui/ui_draw_list.hpp"

namespace {

using namespace prowl;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times of a frame's phases, milliseconds summed over the frames.
struct PhaseTimes {
    double engine = 0, scene = 0, ui = 0, present = 0;
};

void DrawLevel(benchmark::State& state, const char* scene, bool phased = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / "prowl-bench-draw";
    std::filesystem::remove_all(dir);
    Prefs::Open(dir);
    AudioDevice::UseSilent();
    Window window;
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    Renderer renderer;
    if (!window.Open(o) || !renderer.Init()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    Engine::Get().Reset();
    RegisterScenes();
    Application::SetQualityLevel(int(state.range(0)));
    LevelController::SelectedLevel = 1;
    Engine::Get().LoadNow(scene);
    Engine::Get().Frame(1.f / 60.f);
    if (auto* pause = FindObjectOfType<Pause>()) pause->MyObjective_Off();
    UiDrawList ui;
    PhaseTimes phases;
    // With `phased`, a glFinish ends each phase, so the rasteriser's work lands in it.
    auto mark = [&](double& into, double& t) {
        if (!phased) return;
        glFinish();
        const double now = WallSeconds();
        into += (now - t) * 1e3;
        t = now;
    };
    auto frame = [&] {
        double t = WallSeconds();
        Engine::Get().Frame(1.f / 60.f);
        mark(phases.engine, t);
        renderer.Render(window.width(), window.height());
        mark(phases.scene, t);
        BuildUiDrawList(*Engine::Get().ActiveScene(), window.width(), window.height(), ui);
        renderer.DrawUi(ui);
        mark(phases.ui, t);
        renderer.Present();
        window.Swap();
        glFinish();
        mark(phases.present, t);
    };
    for (int i = 0; i < 30; ++i) frame();
    phases = {};
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = ProcessCpuSeconds();
        frame();
        cpu += ProcessCpuSeconds() - c0;
    }
    state.counters["process_cpu_ms"] = cpu / double(state.iterations()) * 1e3;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
    state.counters["instances"] = renderer.stats().instances;
    if (phased) {
        const double n = double(state.iterations());
        state.counters["engine_ms"] = phases.engine / n;
        state.counters["scene_ms"] = phases.scene / n;
        state.counters["ui_ms"] = phases.ui / n;
        state.counters["present_ms"] = phases.present / n;
    }
    Engine::Get().Reset();
    Prefs::Close();
    std::filesystem::remove_all(dir);
}

void Level(benchmark::State& state) { DrawLevel(state, "GamePlay"); }
void FreeRoaming(benchmark::State& state) { DrawLevel(state, "GamePlay_freeMood"); }
void Phases(benchmark::State& state) { DrawLevel(state, "GamePlay", true); }

void Options(benchmark::internal::Benchmark* b) {
    b->ArgName("quality")->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120)
        ->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(Level)->Apply(Options);
BENCHMARK(FreeRoaming)->Apply(Options);
BENCHMARK(Phases)->Apply(Options);

BENCHMARK_MAIN();
