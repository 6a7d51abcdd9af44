/*
 * Refresh pairs each tagged object that has a marker child with a dot from a reusable pool, and
 * LateUpdate then places those dots every frame, so they move smoothly between the slower lookups.
 * MapOffset turns world positions into map units, while Place decides whether a dot shows and
 * holds it inside the rim. Build must have run before dots can be made, since they hang under a
 * widget it creates.
 */
#include "packages/minimap/minimap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "packages/overlay_canvas.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

// Radians from +z towards +x. A transform facing straight up or down has no heading and counts as
// 0.
float Heading(const Transform& t) {
    glm::vec3 f = t.Forward();
    if (f.x * f.x + f.z * f.z < 1e-8f) return 0.f;
    return std::atan2(f.x, f.z);
}

}  // namespace

void Minimap::Build() {
    if (built_) return;
    built_ = true;
    GameObject* g = gameObject();
    EnsureOverlayCanvas(g, sortingOrder);
    float frame = mapSize + 10.f;
    // Moves the frame's centre inwards from the corner by half its size. For the top right corner
    // with the defaults that is -120, and the margin adds -24, giving -144 on both axes.
    glm::vec2 pivotShift = (glm::vec2(0.5f) - corner) * frame;
    glm::vec2 away = (glm::vec2(1.f) - corner * 2.f) * margin;
    Image* rim = UiFactory::MakeImage(g, "MinimapFrame", "circle", frameColor, corner, {frame, frame}, away + pivotShift);
    rim->raycastTarget = false;
    Image* ground = UiFactory::MakeImage(rim->gameObject(), "MinimapGround", "circle", groundColor, {0.5f, 0.5f},
                                         {mapSize, mapSize});
    ground->raycastTarget = false;
    map_ = ground->GetComponent<RectTransform>();
    dots_ = UiFactory::MakeRect(ground->gameObject(), "MinimapDots", {0.5f, 0.5f}, {0.f, 0.f});
    Image* arrow = UiFactory::MakeImage(ground->gameObject(), "MinimapPlayer", "jump", playerColor, {0.5f, 0.5f},
                                        {markerSize * 1.6f, markerSize * 1.6f});
    arrow->raycastTarget = false;
    playerIcon_ = arrow;
}

void Minimap::Start() { Build(); }

void Minimap::Refresh() {
    sinceRefresh_ = 0.f;
    if (!player && !playerTag.empty()) {
        if (GameObject* p = GameObject::FindWithTag(playerTag)) player = p->transform();
    }
    markers_.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag(trackedTag)) {
        Transform* flag = o->transform()->Find(markerName);
        // An inactive marker child is still listed, because Place checks its state each frame and
        // can show the dot without waiting for a refresh.
        if (!flag) continue;
        size_t i = markers_.size();
        // Marker i always uses pool slot i. The size test comes first so the slot is never read
        // past the end, and a slot whose dot was destroyed is refilled.
        if (i == pool_.size() || !pool_[i]) {
            if (!dots_) break;
            Image* dot = UiFactory::MakeImage(dots_->gameObject(), "MinimapDot", "circle", markerColor, {0.5f, 0.5f},
                                              {markerSize, markerSize});
            dot->raycastTarget = false;
            if (i == pool_.size()) pool_.emplace_back(dot);
            else pool_[i] = dot;
        }
        if (Image* dot = pool_[i].get()) {
            const auto* tint = flag->gameObject()->GetComponent<MinimapMarkerTint>();
            // Set on every refresh, since a reused dot may have belonged to another object.
            dot->color = tint ? tint->color : markerColor;
        }
        markers_.push_back(Marker{o, flag->gameObject(), pool_[i]});
    }
    // Place only visits listed markers, so leftover dots would otherwise stay on the map.
    for (size_t i = markers_.size(); i < pool_.size(); ++i)
        if (Image* d = pool_[i].get()) SetShown(d->gameObject(), false);
}

glm::vec2 Minimap::MapOffset(const glm::vec3& p) const {
    Transform* c = player.get();
    if (!c) return {0.f, 0.f};
    glm::vec3 d = p - c->Position();
    // With the defaults, 115 units cover 60 m, so 30 m is 57.5 units. The floor keeps a zero
    // radius from dividing by zero.
    float scale = (mapSize * 0.5f) / std::max(worldRadius, 0.01f);
    if (!rotateWithPlayer) return glm::vec2(d.x, d.z) * scale;
    float yaw = Heading(*c);
    glm::vec3 fwd(std::sin(yaw), 0.f, std::cos(yaw));
    glm::vec3 right(std::cos(yaw), 0.f, -std::sin(yaw));
    return glm::vec2(glm::dot(d, right), glm::dot(d, fwd)) * scale;
}

void Minimap::Place(Marker& m, Transform* centre) {
    Image* dot = m.dot.get();
    if (!dot) return;
    GameObject* flag = m.flag.get();
    bool on = centre && m.owner && flag && flag->activeInHierarchy();
    glm::vec2 at{0.f};
    if (on) {
        at = MapOffset(flag->transform()->Position());
        // Half a dot is taken off so it stays wholly inside: 115 - 8 = 107 units, reached at about
        // 56 m.
        float rim = mapSize * 0.5f - markerSize * 0.5f;
        float r = glm::length(at);
        if (r > rim) {
            if (clampToEdge) at *= rim / r;
            else on = false;
        }
    }
    SetShown(dot->gameObject(), on);
    if (on) dot->GetComponent<RectTransform>()->anchoredPosition = at;
}

// Counts what the last placement left switched on, so a marker toggled since then is not reflected
// yet.
int Minimap::VisibleMarkers() const {
    int n = 0;
    for (const Marker& m : markers_)
        if (m.dot && m.dot->gameObject()->activeSelf()) ++n;
    return n;
}

void Minimap::LateUpdate() {
    sinceRefresh_ += Time::unscaledDeltaTime;
    if (!refreshed_ || sinceRefresh_ >= refreshSeconds) {
        refreshed_ = true;
        Refresh();
    }
    Transform* centre = player.get();
    if (Image* icon = playerIcon_.get()) SetShown(icon->gameObject(), centre != nullptr);
    for (Marker& m : markers_) Place(m, centre);
}

}  // namespace prowl
