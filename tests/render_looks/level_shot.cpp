/*
 * Runs a level scene behind a real window and renderer so that tests can picture it. The
 * constructor opens both, loads the level and presses PLAY; Place, Press and Step then change the
 * game, and Draw renders its current state and reads the pixels back.
 */
#include "level_shot.hpp"

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "game/flow/pref_keys.hpp"
#include "physics/terrain_collider.hpp"
#include "support/ui_raster.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl::test {

// An early return leaves `scene` null and ok() false, so callers check ok() before anything else.
// The offscreen driver is chosen only without a display, and a driver already set in the
// environment is kept.
LevelShot::LevelShot(int level, int weather) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions wo;
    wo.vsync = false;
    if (!window.Open(wo) || !renderer.Init()) return;
    keys::Set(keys::Weather, weather);
    scene = std::make_unique<LevelScene>(level);
    scene->Tap("ObjectivePlayBtn");
    Step(30);
    ok_ = true;
}

GameObject* LevelShot::player() const { return scene->Find(level_names::kPlayer); }

void LevelShot::Place(glm::vec2 xz, float yawDegrees) {
    auto* ground = FindObjectOfType<TerrainCollider>();
    GameObject* p = player();
    if (!ground || !p) return;
    // Starts slightly above the sampled ground; the 120 frames below, two seconds, let things
    // settle.
    p->transform()->SetPosition({xz.x, ground->SampleHeight(xz.x, xz.y) + 0.05f, xz.y});
    p->transform()->SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f)));
    Step(120);
}

void LevelShot::Step(int frames, float dt) { scene->world.Step(frames, dt); }

namespace {
// Delivers queued button events in the input stage of a frame.
class QueuedPresses : public SceneSystem {
public:
    std::vector<std::function<void()>> queue;
    void ProcessInput() override {
        // The list is taken out before it runs, so a callback that queues another press adds it to
        // the next frame and cannot disturb this loop.
        auto now = std::move(queue);
        queue.clear();
        for (auto& f : now)
            if (f) f();
    }
};
}  // namespace

void LevelShot::Press(const std::string& name, bool down) {
    Button* b = scene->ButtonNamed(name);
    if (!b) return;
    scene->world.scene().System<QueuedPresses>().queue.push_back(down ? b->onPointerDown : b->onPointerUp);
}

Picture LevelShot::Draw(const std::string& file, bool hud) {
    renderer.Render(window.width(), window.height());
    if (hud) {
        UiDrawList ui;
        BuildUiDrawList(scene->world.scene(), window.width(), window.height(), ui);
        renderer.DrawUi(ui);
    }
    Picture f;
    f.rgba = renderer.ReadPixels(f.w, f.h);
    if (std::string dir = DumpDir(); !dir.empty()) renderer.SaveScreenshot(dir + "/" + file);
    return f;
}

}  // namespace prowl::test
