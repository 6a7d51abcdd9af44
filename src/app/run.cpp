#include "app/run.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/autoplay.hpp"
#include "app/autoplay/scripted_taps.hpp"
#include "app/frame_times.hpp"
#include "app/step/step_mode.hpp"
#include "engine/application.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "game/flow/level_controller.hpp"
#include "sound/audio_device.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "scenes/level_data.hpp"
#include "scenes/scenes.hpp"
#include "ui/font.hpp"
#include "ui/ui_draw_list.hpp"
#ifdef __EMSCRIPTEN__
#include "app/web_frames.hpp"
#endif

namespace prowl {

namespace {

// SIGTERM or SIGINT, once received: the loop ends at the next frame and says so.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void OnStopSignal(int sig) { gStopSignal = sig; }

// Why the run ended before a screenshot was taken, in the player's words.
std::string EndedBy(const AppOptions& o, long frames) {
    if (gStopSignal == SIGTERM) return "the game was stopped by SIGTERM";
    if (gStopSignal == SIGINT) return "the game was stopped by SIGINT (Ctrl+C)";
    if (o.frames && frames >= *o.frames) return "the run reached --frames " + std::to_string(*o.frames);
    return "the game was quit";
}

// Hands the code back so that callers can end with return Finish(1). The engine is reset first,
// while sound and settings are still open to whatever it tears down.
int Finish(int code) {
    Engine::Get().Reset();
    AudioDevice::UseSilent();
    Prefs::Close();
    return code;
}

using Clock = std::chrono::steady_clock;

// The frame loop: the desktop calls Step until it says the run is over; a browser
// calls it once per animation frame.
struct FrameLoop {
    FrameLoop(const AppOptions& options, std::unique_ptr<Window> w, std::unique_ptr<Renderer> r, ScriptedTaps* t)
        : o(options), window(std::move(w)), renderer(std::move(r)), taps(t) {}
    // A copy, since in a browser RunGame returns while the loop still runs and the caller's
    // options are gone.
    AppOptions o;
    // Members are destroyed in reverse order, so the renderer goes before the window it draws
    // into.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Not owned; null without --press.
    ScriptedTaps* taps;
    UiDrawList ui;
    Clock::time_point last = Clock::now();
    long n = 0;
    // Set by Step when it ends the run itself; Finish has then already run.
    std::optional<int> exitCode;
    FrameTimes frameTimes;
    Clock::time_point reportAt = Clock::now() + std::chrono::seconds(5);

    // One frame; false once the run is over (End() then gives the exit code).
    bool Step();
    int End() {
        if (exitCode) return *exitCode;
        PrintFps();
        int code = FinishAutoplay();
        if (o.screenshot) {
            Log::Error("app", "screenshot not taken: " + EndedBy(o, n) + " before " + *o.screenshot + " was saved");
            code = 1;
        }
        if (taps && !taps->failed() && !taps->done()) {
            Log::Error("app", "--press: no button labelled '" + taps->waitingFor() +
                                  "' was shown before the game ended (--frames or quit)");
            code = 1;
        }
        if (taps && taps->failed()) code = 1;
        return Finish(code);
    }
    void PrintFps() {
        if (!o.fps || frameTimes.count() == 0) return;
        std::printf("fps: %s\n", frameTimes.Summary().c_str());
        std::fflush(stdout);
        frameTimes.Clear();
    }
};

bool FrameLoop::Step() {
    Engine& engine = Engine::Get();
    if (gStopSignal || engine.quitRequested() || (o.frames && n >= *o.frames)) return false;
    const float headlessFrame = 1.f / 60.f;
    if (o.headless) {
        engine.Frame(headlessFrame);
        ++n;
        return true;
    }
    window->PumpEvents();
    if (window->quitRequested()) return false;
    window->ApplyScreenState();
    auto now = Clock::now();
    float dt = n == 0 ? headlessFrame : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(std::max(dt, 0.f));
    renderer->Render(window->width(), window->height());
    if (Scene* active = engine.ActiveScene()) {
        BuildUiDrawList(*active, window->width(), window->height(), ui);
        renderer->DrawUi(ui);
    }
    if (taps && taps->failed()) {
        exitCode = Finish(1);
        return false;
    }
    // A frozen game (time scale 0) still gets its picture, a few real seconds later.
    bool shown = (o.shotWhen.empty() || GameObject::Find(o.shotWhen) != nullptr) && (!taps || taps->done());
    if (o.screenshot && shown &&
        (Time::time >= double(o.screenshotAfter) || Time::unscaledTime >= double(o.screenshotAfter) + 5.0)) {
        bool ok = renderer->SaveScreenshot(*o.screenshot);
        if (ok) Log::Info("app", "saved " + *o.screenshot);
        else Log::Error("app", "screenshot not taken: cannot write " + *o.screenshot);
        exitCode = Finish(ok ? 0 : 1);
        return false;
    }
    if (o.screenshot && Time::unscaledTime >= double(o.screenshotAfter) + double(o.shotWait)) {
        std::string within = " within " + std::to_string(int(o.screenshotAfter + o.shotWait)) + " s";
        Log::Error("app", "screenshot not taken: " +
                              (!o.shotWhen.empty() ? "no object named '" + o.shotWhen + "' was shown" + within
                               : taps && !taps->done() ? "the --press buttons were not all pressed" + within
                                                       : "the game did not reach --after" + within));
        exitCode = Finish(1);
        return false;
    }
    renderer->Present(window->viewX(), window->viewY(), window->drawableWidth(), window->drawableHeight());
    window->Swap();
    if (o.fps && n > 0) {
        // From this frame's start to its swap; the first frame is the load.
        frameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        if (Clock::now() >= reportAt) {
            PrintFps();
            reportAt = Clock::now() + std::chrono::seconds(5);
        }
    }
    ++n;
    return true;
}

// The content folder before anything reads the tables; a level the table lacks is refused.
int UseContent(const AppOptions& o) {
    if (o.contentDir) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*o.contentDir, ec)) {
            Log::Error("app", "--content " + *o.contentDir + " is not a directory");
            return 2;
        }
        LevelTable::UseContentDir(*o.contentDir);
    }
    const int count = LevelTable::Shared().Count();
    if (o.level > count) {
        Log::Error("app", "--level needs 1 to " + std::to_string(count) + ", not " + std::to_string(o.level));
        return 2;
    }
    return 0;
}

}  // namespace

int RunGame(const AppOptions& o) {
    // Before SDL starts: it leaves a handler that is already set alone. A step session
    // waits on its input between frames and keeps the signals' usual effect.
    gStopSignal = 0;
    if (!o.step) {
        std::signal(SIGTERM, OnStopSignal);
        std::signal(SIGINT, OnStopSignal);
    }
    // A step session is the same on every run, seed or not.
    if (o.seed || o.step) Random::Seed(o.seed.value_or(1));
    if (int bad = UseContent(o)) return bad;
    if (o.countLevels) {
        std::printf("%d\n", LevelTable::Shared().Count());
        return 0;
    }
    if (o.headless && o.screenshot) {
        Log::Error("app", "--screenshot needs a window; leave out --headless");
        return 2;
    }
    if (int bad = StartAutoplay(o)) return bad;
    if (!o.ads) {
        adnet::HouseAdOptions off;
        off.enabled = false;
        adnet::AdNetworks::InstallHouseAds(off);
    }
    ScriptedTaps* taps = nullptr;
    if (!o.press.empty()) {
        taps = &Engine::Get().PersistentScene()->System<ScriptedTaps>();
        taps->Configure(o.press, o.shotWait);
    }
    const std::filesystem::path dataDir = o.dataDir ? std::filesystem::path(*o.dataDir) : Prefs::DefaultDirectory();
    Prefs::Open(dataDir);
    if (Prefs::heldByAnotherGame()) {
        Log::Error("app", "another game is using the data directory " + dataDir.string() +
                              "; close it first or pass another --data-dir");
        return Finish(1);
    }
    if (!Prefs::lockRefused().empty()) {
        Log::Error("app", Prefs::lockRefused() + ", so another game could write there too; remove it or pass "
                          "another --data-dir");
        return Finish(1);
    }
    RegisterScenes();

    // On the heap: in a browser they outlive this function.
    auto window = std::make_unique<Window>();
    auto renderer = std::make_unique<Renderer>();
    if (!o.headless) {
        WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        // A screenshot run should not wait for the display's refresh.
        wo.vsync = !o.screenshot && !o.step;
        if (!window->Open(wo) || !renderer->Init()) {
            Log::Error("app", "cannot open the game window");
            Prefs::Close();
            return 1;
        }
        // A window without text cannot be played.
        if (!Font::Get().loaded()) {
            Log::Error("app", "no usable font: install fonts-dejavu-core or any sans-serif TrueType font");
            return Finish(1);
        }
        Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
        // Screenshot runs stay silent; otherwise a real device when one opens.
        // A step session stays silent too: its frames run faster than real time.
        if (!o.screenshot && !o.step) AudioDevice::OpenDefault();
    }

    // A level picked on the command line, as the menu's level list would pick it.
    if (o.level > 0) LevelController::SelectedLevel = o.level;
    Engine& engine = Engine::Get();
    if (!engine.LoadNow(o.scene)) {
        Log::Error("app", "cannot start in scene '" + o.scene + "'");
        return Finish(1);
    }

#ifdef __EMSCRIPTEN__
    if (o.step) {
        Log::Error("app", "--step needs standard input; the browser has none");
        return Finish(2);
    }
#else
    if (o.step) return Finish(RunStepMode(o, o.headless ? nullptr : window.get(), o.headless ? nullptr : renderer.get()));
#endif
    auto* loop = new FrameLoop(o, std::move(window), std::move(renderer), taps);
#ifdef __EMSCRIPTEN__
    // The browser calls a frame at a time from here on; the loop is never freed.
    RunWebFrames([loop] { return loop->Step(); }, [loop] { return loop->End(); }, o.headless);
    return 0;
#else
    while (loop->Step()) {
    }
    int code = loop->End();
    delete loop;
    return code;
#endif
}

}  // namespace prowl
