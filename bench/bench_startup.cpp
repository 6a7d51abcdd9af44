// Start-up and level loads, headless, each in a fresh process (a fork) so that nothing
// made by an earlier run (clips, meshes, skins, fonts) is already there:
// - StartToMenu: stored settings opened, scenes registered, "Splash" built (the sound
//   controller makes its clips here) and drawn for its wait, then "MainMenu" built and
//   its first frame run. The 3 s wait itself is skipped with long frames; only work counts.
// - MenuLoad: the part after the wait (the frame that replaces the splash, and the
//   menu's first frame).
// - GamePlayLoad: from the menu, LoadScene("GamePlay") and the level's first frame.
// - GamePlayLoadAsync: LoadSceneAsync("GamePlay") from the menu, every frame until it is
//   done and the level's first frame; max_frame_ms is the longest single frame.
// Budget: StartToMenu (after the splash wait) and a level load each at most 300 ms.
// Times are wall clock (the clips are made on all cores at once); cpu_ms is the CPU
// time of the process over the same work, every thread included.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "game/flow/level_controller.hpp"
#include "scenes/scenes.hpp"
#include "sound/audio_device.hpp"

namespace {

using namespace prowl;

struct Figures {
    double cpu = 0, wall = 0, maxFrame = 0, frames = 0;
};

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times `work` after `setup` in a child process.
Figures InChild(const std::function<void()>& setup, const std::function<void(Figures&)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setup();
        Figures f;
        const double c0 = CpuSeconds(), w0 = WallSeconds();
        work(f);
        f.cpu = CpuSeconds() - c0;
        f.wall = WallSeconds() - w0;
        ssize_t n = write(fds[1], &f, sizeof f);
        _exit(n == ssize_t(sizeof f) ? 0 : 1);
    }
    close(fds[1]);
    Figures f;
    ssize_t n = read(fds[0], &f, sizeof f);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != ssize_t(sizeof f)) f.cpu = -1;
    return f;
}

std::filesystem::path DataDir() { return std::filesystem::temp_directory_path() / "prowl-bench-startup"; }

void OpenGame() {
    Log::SetStderr(false);
    std::filesystem::remove_all(DataDir());
    Prefs::Open(DataDir());
    AudioDevice::UseSilent();
    RegisterScenes();
}

bool IsActive(const char* name) {
    Scene* s = Engine::Get().ActiveScene();
    return s && s->name() == name;
}

// One engine frame of `dt`, counted and its CPU time kept when it is the slowest.
void TimedFrame(Figures& f, float dt) {
    const double t0 = CpuSeconds();
    Engine::Get().Frame(dt);
    f.maxFrame = std::max(f.maxFrame, CpuSeconds() - t0);
    ++f.frames;
}

// Frames of a third of a second (the longest frame the clock allows) until `name` is
// active, then its first frame; the slowest one is noted.
void FramesUntil(const char* name, Figures& f) {
    const float dt = 1.f / 3.f;
    for (int i = 0; i < 100 && !IsActive(name); ++i) TimedFrame(f, dt);
    TimedFrame(f, 1.f / 60.f);
}

void OpenMenu() {
    OpenGame();
    Engine::Get().LoadNow("Splash");
    Figures ignored;
    FramesUntil("MainMenu", ignored);
}

void Report(benchmark::State& state, const std::function<void()>& setup, const std::function<void(Figures&)>& work) {
    double cpu = 0, maxFrame = 0, frames = 0;
    for (auto _ : state) {
        Figures f = InChild(setup, work);
        if (f.cpu < 0) {
            state.SkipWithError("the measuring process failed");
            return;
        }
        state.SetIterationTime(f.wall);
        cpu += f.cpu;
        maxFrame = std::max(maxFrame, f.maxFrame);
        frames = f.frames;
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = cpu / n * 1e3;
    state.counters["max_frame_ms"] = maxFrame * 1e3;
    state.counters["frames"] = frames;
}

void StartToMenu(benchmark::State& state) {
    Report(state, [] {}, [](Figures& f) {
        OpenGame();
        Engine::Get().LoadNow("Splash");
        FramesUntil("MainMenu", f);
    });
}

void MenuLoad(benchmark::State& state) {
    Report(state, [] {
        OpenGame();
        Engine::Get().LoadNow("Splash");
        // Up to the frame before the splash's wait ends.
        for (int i = 0; i < 8; ++i) Engine::Get().Frame(1.f / 3.f);
    }, [](Figures& f) { FramesUntil("MainMenu", f); });
}

void GamePlayLoad(benchmark::State& state) {
    Report(state, OpenMenu, [](Figures& f) {
        LevelController::SelectedLevel = 1;
        SceneManager::LoadScene("GamePlay");
        FramesUntil("GamePlay", f);
    });
}

void GamePlayLoadAsync(benchmark::State& state) {
    Report(state, OpenMenu, [](Figures& f) {
        LevelController::SelectedLevel = 1;
        auto op = SceneManager::LoadSceneAsync("GamePlay");
        for (int i = 0; i < 200 && !op->isDone(); ++i) {
            TimedFrame(f, 1.f / 60.f);
        }
        TimedFrame(f, 1.f / 60.f);
    });
}

void Options(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(StartToMenu)->Apply(Options);
BENCHMARK(MenuLoad)->Apply(Options);
BENCHMARK(GamePlayLoad)->Apply(Options);
BENCHMARK(GamePlayLoadAsync)->Apply(Options);

BENCHMARK_MAIN();
