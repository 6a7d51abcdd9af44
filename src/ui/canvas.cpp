/*
 * Converts between window pixels and canvas units, and keeps the set of enabled canvases that
 * pointer hit testing walks. OnEnable puts a canvas into a static registry of weak handles and
 * OnDisable takes it out; LiveCanvases prunes, filters and sorts that registry on each call. The
 * conversions in both directions rest on ScaleFactor, which looks at the height alone.
 */
#include "ui/canvas.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "ui/event_system.hpp"

namespace prowl {
namespace {
// Weak handles, so a canvas destroyed without OnDisable (engine teardown) just drops out.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
}  // namespace

float Canvas::ScaleFactor(int w, int h) const {
    (void)w;
    // The fallback of 1 keeps the divisors in CanvasSize and WindowToCanvas above zero. With the
    // default reference height of 720, a window 1440 pixels tall gives 2.
    if (h <= 0 || referenceResolution.y <= 0.f) return 1.f;
    return float(h) / referenceResolution.y;
}

glm::vec2 Canvas::CanvasSize(int w, int h) const {
    float s = ScaleFactor(w, h);
    return {std::max(w, 0) / s, std::max(h, 0) / s};
}

glm::vec2 Canvas::WindowToCanvas(glm::vec2 p, int w, int h) const {
    float s = ScaleFactor(w, h);
    return {p.x / s, (float(h) - p.y) / s};
}

glm::vec2 Canvas::CanvasToWindow(glm::vec2 p, int w, int h) const {
    float s = ScaleFactor(w, h);
    return {p.x * s, float(h) - p.y * s};
}

bool Canvas::IsRoot() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject* obj) {
    Canvas* root = nullptr;
    // The walk goes on to the top and overwrites `root` at each canvas, so the outermost one wins.
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

glm::vec2 Canvas::CanvasSizeFor(const GameObject* obj, int w, int h) {
    if (Canvas* c = RootOf(obj)) return c->CanvasSize(w, h);
    // A temporary canvas lends its default reference resolution; it is not enabled, so it does not
    // enter the registry.
    return Canvas().CanvasSize(w, h);
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.emplace_back(this);
    // Every scene with a canvas gets an event system.
    gameObject()->scene()->System<EventSystem>();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Ref<Canvas>& c) { return !c || c == this; }),
            r.end());
}

std::vector<Canvas*> Canvas::LiveCanvases() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& c) { return !c; }), r.end());
    std::vector<Scene*> loaded = Engine::Get().LoadedScenes();
    std::vector<Canvas*> out;
    for (auto& ref : r) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled() || !c->IsRoot()) continue;
        if (std::find(loaded.begin(), loaded.end(), c->gameObject()->scene()) == loaded.end()) continue;
        out.push_back(c);
    }
    // The stable sort keeps registry order, which is enabling order, among canvases with equal
    // sortingOrder.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace prowl
