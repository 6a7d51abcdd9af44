#include "app/web_frames.hpp"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <nlohmann/json.hpp>

#include "app/autoplay/screen_reader.hpp"
#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "engine/input_mode.hpp"
#include "game/flow/game_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "render/gl/renderer.hpp"
#include "game/flow/pref_keys.hpp"
#include "ui/canvas.hpp"
#include "ui/key_hints.hpp"
#include "ui/ui_layout.hpp"
#include "ui/widgets.hpp"

namespace prowl {
namespace {

struct WebLoop {
    std::function<bool()> step;
    std::function<int()> end;
    bool headless = false;
    int writes = 0;
    bool over = false;
    int quality = -1;
};

// The canvas's drawing size follows quality: the page caps the pixel density it
// reports (HIGH: the screen's own, MEDIUM: 1.5, LOW: 1), so a phone's GPU fills fewer
// pixels at the lower qualities.
void FollowQuality(WebLoop& w) {
    int q = Application::GetQualityLevel();
    if (q == w.quality) return;
    w.quality = q;
    double cap = q >= 5 ? 0.0 : q >= 3 ? 1.5 : 1.0;
    EM_ASM({ if (Module.prowlDensityCap) Module.prowlDensityCap($0); }, cap);
}

// A running level opens its pause panel (the page hid, turned upright, lost its picture).
void PauseLevel() {
    auto* pause = prowl::FindObjectOfType<Pause>();
    GameObject* panel = pause ? pause->pausePanel.get() : nullptr;
    if (!panel || panel->activeSelf() || Time::timeScale < 0.5f) return;
    pause->PausePanel();
}

// The page copies the settings folder to IndexedDB (Module.prowlSyncStore in index.html).
void SyncStore() {
    EM_ASM({ if (Module.prowlSyncStore) Module.prowlSyncStore(); });
}

void Tick(void* arg) {
    auto* w = static_cast<WebLoop*>(arg);
    if (w->over) return;
    bool more = true;
    if (!w->headless) FollowQuality(*w);
    if (w->headless) {
        const double start = emscripten_get_now();
        while ((more = w->step()) && emscripten_get_now() - start < 12.0) {
        }
    } else {
        more = w->step();
    }
    if (Prefs::writeCount() != w->writes) {
        w->writes = Prefs::writeCount();
        SyncStore();
    }
    if (!more) {
        w->over = true;
        int code = w->end();
        SyncStore();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.prowlExited) Module.prowlExited($0); }, code);
    }
}

}  // namespace

void RunWebFrames(std::function<bool()> step, std::function<int()> end, bool headless) {
    auto* loop = new WebLoop{std::move(step), std::move(end), headless, Prefs::writeCount(), false};
    // 0: the browser's own rate (requestAnimationFrame); no simulated infinite loop, so
    // main returns and the runtime stays alive for the page's hooks.
    emscripten_set_main_loop_arg(Tick, loop, 0, 0);
}

}  // namespace prowl

using prowl::GameObject;

extern "C" {

// Writes unsaved settings now and copies them to IndexedDB: the page calls this on
// pagehide and when it becomes hidden.
EMSCRIPTEN_KEEPALIVE void prowl_web_flush() {
    prowl::Prefs::FlushIfDirty();
    prowl::SyncStore();
}

// The page hid or turned upright: a running level pauses.
EMSCRIPTEN_KEEPALIVE void prowl_web_pause() { prowl::PauseLevel(); }

// The canvas's WebGL context was lost (1) or restored (0).
EMSCRIPTEN_KEEPALIVE void prowl_web_context_lost(int lost) {
    if (lost) {
        prowl::Renderer::ContextLost();
        prowl::PauseLevel();
    } else {
        prowl::Renderer::ContextRestored();
    }
}

// The page found a touch screen (pointer: coarse) before any input.
EMSCRIPTEN_KEEPALIVE void prowl_web_touch_screen() { prowl::InputMode::Note(prowl::PlayMode::Touch); }

// What the browser test reads: scene, window, player position, countdown, stored
// progress and the buttons on screen with their labels and window positions.
EMSCRIPTEN_KEEPALIVE const char* prowl_web_state() {
    static std::string out;
    static prowl::ScreenReader reader;
    nlohmann::json j;
    prowl::Scene* scene = prowl::Engine::Get().ActiveScene();
    j["scene"] = scene ? scene->name() : "";
    j["window"] = {prowl::Screen::width, prowl::Screen::height};
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    j["canvas"] = {cw, ch};
    j["time"] = prowl::Time::time;
    j["timeScale"] = prowl::Time::timeScale;
    if (GameObject* p = GameObject::FindWithTag("Player")) {
        glm::vec3 pos = p->transform()->Position();
        j["player"] = {pos.x, pos.y, pos.z};
    }
    if (auto* gc = prowl::FindObjectOfType<prowl::GameController>())
        if (prowl::Text* t = gc->timer_Txt.get()) j["countdown"] = t->text;
    j["unlocked"] = prowl::Prefs::GetInt(prowl::keys::TotalLevelsUnlock.name, prowl::keys::TotalLevelsUnlock.absent);
    j["prevLevel"] = prowl::Prefs::GetInt(prowl::keys::PrevLevel.name, prowl::keys::PrevLevel.absent);
    j["writes"] = prowl::Prefs::writeCount();
    j["touch"] = prowl::InputMode::touch();
    j["quality"] = prowl::Application::GetQualityLevel();
    j["drawn"] = double(prowl::Renderer::framesDrawn());
    j["heapSize"] = double(emscripten_get_heap_size());
    j["heapUsed"] = double(mallinfo().uordblks);
    reader.Look();
    auto& buttons = j["buttons"] = nlohmann::json::array();
    for (const auto& b : reader.buttons())
        buttons.push_back({{"name", b.name}, {"label", b.label}, {"x", b.windowPos.x}, {"y", b.windowPos.y},
                           {"clickable", b.clickable}});
    // The on-screen joystick is no button: its ring's centre, where a thumb goes down.
    // Every text on screen as drawn, too.
    auto& texts = j["texts"] = nlohmann::json::array();
    std::vector<prowl::UiNode> nodes;
    for (prowl::Canvas* canvas : prowl::Canvas::LiveCanvases()) {
        nodes.clear();
        CollectUiNodes(*canvas, canvas->CanvasSize(prowl::Screen::width, prowl::Screen::height), nodes);
        for (const prowl::UiNode& n : nodes) {
            if (!n.object->activeInHierarchy()) continue;
            if (auto* t = n.object->GetComponent<prowl::Text>(); t && !t->text.empty())
                texts.push_back(std::string(prowl::ShownText(*t)));
            if (n.object->name == "JoystickBackground") {
                glm::vec2 c = canvas->CanvasToWindow(n.rect.center(), prowl::Screen::width, prowl::Screen::height);
                j["joystick"] = {c.x, c.y};
            }
        }
    }
    out = j.dump();
    return out.c_str();
}

}  // extern "C"
