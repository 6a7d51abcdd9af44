#include "app/run.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/autoplay/autoplay.hpp"
#include "app/autoplay/scripted_taps.hpp"
#include "app/frame_times.hpp"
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
#include "scenes/scenes.hpp"
#include "ui/font.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {

namespace {

int Finish(int code) {
    Engine::Get().Reset();
    AudioDevice::UseSilent();
    Prefs::Close();
    return code;
}

}  // namespace

int RunGame(const AppOptions& o) {
    if (o.seed) Random::Seed(*o.seed);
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
    RegisterScenes();

    Window window;
    Renderer renderer;
    if (!o.headless) {
        WindowOptions wo;
        wo.width = o.width;
        wo.height = o.height;
        wo.fullscreen = o.fullscreen;
        // A screenshot run should not wait for the display's refresh.
        wo.vsync = !o.screenshot;
        if (!window.Open(wo) || !renderer.Init()) {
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
        if (!o.screenshot) AudioDevice::OpenDefault();
    }

    // A level picked on the command line, as the menu's level list would pick it.
    if (o.level > 0) LevelController::SelectedLevel = o.level;
    Engine& engine = Engine::Get();
    if (!engine.LoadNow(o.scene)) {
        Log::Error("app", "cannot start in scene '" + o.scene + "'");
        return Finish(1);
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const float headlessFrame = 1.f / 60.f;
    UiDrawList ui;
    FrameTimes frameTimes;
    auto reportAt = Clock::now() + std::chrono::seconds(5);
    auto printFps = [&] {
        if (!o.fps || frameTimes.count() == 0) return;
        std::printf("fps: %s\n", frameTimes.Summary().c_str());
        std::fflush(stdout);
        frameTimes.Clear();
    };
    for (long n = 0; !engine.quitRequested() && (!o.frames || n < *o.frames); ++n) {
        if (o.headless) {
            engine.Frame(headlessFrame);
            continue;
        }
        window.PumpEvents();
        if (window.quitRequested()) break;
        window.ApplyScreenState();
        auto now = Clock::now();
        float dt = n == 0 ? headlessFrame : std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Frame(std::max(dt, 0.f));
        renderer.Render(window.width(), window.height());
        if (Scene* active = engine.ActiveScene()) {
            BuildUiDrawList(*active, window.width(), window.height(), ui);
            renderer.DrawUi(ui);
        }
        if (taps && taps->failed()) return Finish(1);
        // A frozen game (time scale 0) still gets its picture, a few real seconds later.
        bool shown = (o.shotWhen.empty() || GameObject::Find(o.shotWhen) != nullptr) && (!taps || taps->done());
        if (o.screenshot && shown &&
            (Time::time >= double(o.screenshotAfter) || Time::unscaledTime >= double(o.screenshotAfter) + 5.0)) {
            bool ok = renderer.SaveScreenshot(*o.screenshot);
            if (ok) Log::Info("app", "saved " + *o.screenshot);
            else Log::Error("app", "screenshot not taken: cannot write " + *o.screenshot);
            return Finish(ok ? 0 : 1);
        }
        if (o.screenshot && Time::unscaledTime >= double(o.screenshotAfter) + double(o.shotWait)) {
            std::string within = " within " + std::to_string(int(o.screenshotAfter + o.shotWait)) + " s";
            Log::Error("app", "screenshot not taken: " +
                                  (!o.shotWhen.empty() ? "no object named '" + o.shotWhen + "' was shown" + within
                                   : taps && !taps->done() ? "the --press buttons were not all pressed" + within
                                                           : "the game did not reach --after" + within));
            return Finish(1);
        }
        renderer.Present(window.viewX(), window.viewY(), window.drawableWidth(), window.drawableHeight());
        window.Swap();
        if (o.fps && n > 0) {
            // From this frame's start to its swap; the first frame is the load.
            frameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
            if (Clock::now() >= reportAt) {
                printFps();
                reportAt = Clock::now() + std::chrono::seconds(5);
            }
        }
    }
    printFps();
    int code = FinishAutoplay();
    if (o.screenshot) {
        Log::Error("app", "screenshot not taken: the game ended first (--frames or quit) before " +
                              *o.screenshot + " was saved");
        code = 1;
    }
    if (taps && taps->failed()) code = 1;
    return Finish(code);
}

}  // namespace prowl
