// Peak resident memory (VmHWM) of a process that starts the game, opens the menu, loads
// a level and plays 20 s of it: headless, and drawn at 1280x720 through the GL ES 3
// renderer (llvmpipe's buffers and textures live in the process too). Each case runs in
// a fresh process (a fork), so one case's peak is not another's. "FreeRoaming" has the
// animals of all the levels awake. Budget: a level's peak at most 200 MB.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"
#include "ui/ui_draw_list.hpp"

namespace {

using namespace prowl;

// Kilobytes of a /proc/self/status field ("VmHWM", "VmRSS").
double StatusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
    return 0;
}

struct Peak {
    double hwmKb = 0, rssKb = 0;
};

// The play-through in the child; `drawn` opens a window and renders every frame.
Peak PlayLevel(const char* scene, bool drawn) {
    Log::SetStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("prowl-bench-memory-" + std::to_string(getpid()));
    Prefs::Open(dir);
    AudioDevice::UseSilent();
    Window window;
    Renderer renderer;
    if (drawn) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.vsync = false;
        if (!window.Open(o) || !renderer.Init()) return {};
    }
    RegisterScenes();
    UiDrawList ui;
    auto frame = [&](float dt) {
        Engine::Get().Frame(dt);
        if (!drawn) return;
        renderer.Render(window.width(), window.height());
        BuildUiDrawList(*Engine::Get().ActiveScene(), window.width(), window.height(), ui);
        renderer.DrawUi(ui);
        renderer.Present();
        window.Swap();
    };
    Engine::Get().LoadNow("Splash");
    for (int i = 0; i < 12; ++i) frame(1.f / 3.f);
    LevelController::SelectedLevel = 10;
    SceneManager::LoadScene(scene);
    frame(1.f / 60.f);
    frame(1.f / 60.f);
    if (auto* pause = FindObjectOfType<Pause>()) pause->MyObjective_Off();
    for (int i = 0; i < 1200; ++i) frame(1.f / 60.f);
    if (drawn) glFinish();
    Peak p{StatusKb("VmHWM"), StatusKb("VmRSS")};
    Engine::Get().Reset();
    Prefs::Close();
    std::filesystem::remove_all(dir);
    return p;
}

void Measure(benchmark::State& state, const char* scene, bool drawn) {
    Peak last;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Peak p = PlayLevel(scene, drawn);
            ssize_t n = write(fds[1], &p, sizeof p);
            _exit(n == ssize_t(sizeof p) ? 0 : 1);
        }
        close(fds[1]);
        ssize_t n = read(fds[0], &last, sizeof last);
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (n != ssize_t(sizeof last) || last.hwmKb <= 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        state.SetIterationTime(1.0);
    }
    state.counters["peak_rss_MB"] = last.hwmKb / 1024.0;
    state.counters["rss_at_end_MB"] = last.rssKb / 1024.0;
}

void Headless(benchmark::State& state) { Measure(state, "GamePlay", false); }
void Drawn(benchmark::State& state) { Measure(state, "GamePlay", true); }
void FreeRoamingDrawn(benchmark::State& state) { Measure(state, "GamePlay_freeMood", true); }

}  // namespace

BENCHMARK(Headless)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Drawn)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(FreeRoamingDrawn)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
