// Frame time of the drawing at 1280x720: the demo view (terrain, 300 trees, grass,
// water and 40 animals) through the GL ES 3 renderer, on whatever GL the machine has
// (Mesa's llvmpipe under the offscreen driver in CI).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <GLES3/gl3.h>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "scenes/render_demo.hpp"

namespace {

using namespace prowl;

void DemoFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    WindowOptions o;
    o.vsync = false;
    Renderer renderer;
    if (!window.Open(o) || !renderer.Init()) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    Application::SetQualityLevel(int(state.range(0)));
    SceneManager::Register("BenchView", [](Scene& s) { BuildRenderDemo(s); });
    Engine::Get().LoadNow("BenchView");
    for (int i = 0; i < 5; ++i) {
        Engine::Get().Frame(1.f / 60.f);
        renderer.Render(window.width(), window.height());
    }
    glFinish();
    for (auto _ : state) {
        Engine::Get().Frame(1.f / 60.f);
        renderer.Render(window.width(), window.height());
        renderer.Present();
        // Wait for the GPU (or llvmpipe's threads), or only the submission is timed.
        glFinish();
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
    Engine::Get().Reset();
}

}  // namespace

BENCHMARK(DemoFrame)->Arg(3)->Arg(5)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)
    ->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
