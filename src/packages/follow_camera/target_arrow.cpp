/*
 * Each LateUpdate re-picks the target when the refresh timer runs out or the target is lost, then
 * projects it through the main camera and moves two images, the arrow and its larger shadow, to
 * the result. Refresh chooses by rank and then distance, and Place is pure geometry that changes
 * no state. The target is kept as a reference between scans, so its position is followed every
 * frame though the search is not.
 */
#include "packages/follow_camera/target_arrow.hpp"

#include <cmath>
#include <limits>

#include "engine/application.hpp"
#include "engine/time.hpp"
#include "packages/overlay_canvas.hpp"
#include "render/camera.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

// Used both to choose a target and, every frame, to notice that the current one no longer counts,
// so a rank function should be cheap.
int TargetArrow::RankOf(GameObject& g) const {
    if (rank) return rank(g);
    Transform* marker = g.transform()->Find(markerName);
    return marker && marker->gameObject()->activeInHierarchy() ? 0 : -1;
}

void TargetArrow::Build() {
    if (built_) return;
    built_ = true;
    GameObject* g = gameObject();
    EnsureOverlayCanvas(g, sortingOrder);
    // The shadow is 10 units larger than the arrow, so 5 units of it show on each side.
    Image* shadow = UiFactory::MakeImage(g, "TargetArrowShadow", "jump", shadowColor, {0.5f, 0.5f},
                                         {arrowSize + 10.f, arrowSize + 10.f});
    shadow->raycastTarget = false;
    shadow_ = shadow;
    SetShown(shadow->gameObject(), false);
    Image* arrow = UiFactory::MakeImage(g, "TargetArrow", "jump", color, {0.5f, 0.5f}, {arrowSize, arrowSize});
    arrow->raycastTarget = false;
    arrow_ = arrow;
    SetShown(arrow->gameObject(), false);
}

void TargetArrow::Start() { Build(); }

void TargetArrow::Refresh() {
    sinceRefresh_ = 0.f;
    if (!from && !fromTag.empty())
        if (GameObject* p = GameObject::FindWithTag(fromTag)) from = p->transform();
    target_ = nullptr;
    hadTarget_ = false;
    Transform* origin = from.get();
    if (!origin) return;
    const glm::vec3 at = origin->Position();
    int bestRank = std::numeric_limits<int>::max();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* o : GameObject::FindGameObjectsWithTag(trackedTag)) {
        if (o->transform() == origin || !o->activeInHierarchy()) continue;
        int r = RankOf(*o);
        // A lower rank wins at any distance: rank 0 at 40 m replaces rank 1 at 5 m, and a later
        // rank 1 at 2 m is skipped here.
        if (r < 0 || r > bestRank) continue;
        float d = glm::distance(o->transform()->Position(), at);
        if (r < bestRank || d < bestDistance) {
            bestRank = r;
            bestDistance = d;
            target_ = o;
        }
    }
    // Tells a target that has since died from none found, so an empty scene waits for the timer
    // instead of rescanning every frame.
    hadTarget_ = target_.get() != nullptr;
}

TargetArrow::Placement TargetArrow::Place(const Camera& camera, const glm::vec3& p, glm::vec2 canvasSize) const {
    Placement out;
    if (!(canvasSize.x > 0.f) || !(canvasSize.y > 0.f)) return out;
    const glm::vec3 v = camera.WorldToViewportPoint(p, canvasSize.x / canvasSize.y);
    const float m = onScreenMargin;
    if (v.z > camera.nearClipPlane && v.x >= m && v.x <= 1.f - m && v.y >= m && v.y <= 1.f - m) return out;

    // The bearing over the ground from the way the camera looks, so behind reads as down.
    const Transform* t = camera.transform();
    glm::vec3 f = t->Forward();
    // Looking straight down or up leaves no ground direction, so the camera's up vector stands in,
    // negated when looking up because it then points backwards.
    if (f.x * f.x + f.z * f.z < 1e-8f) f = t->Up() * (f.y > 0.f ? -1.f : 1.f);
    const glm::vec2 ahead = glm::normalize(glm::vec2(f.x, f.z));
    const glm::vec2 right(ahead.y, -ahead.x);
    const glm::vec3 d = p - t->Position();
    const glm::vec2 flat(d.x, d.z);
    if (glm::dot(flat, flat) < 1e-8f) return out;
    const float bearing = std::atan2(glm::dot(flat, right), glm::dot(flat, ahead));
    out.visible = true;
    // The blend is 0 ahead, 0.5 at the side and 1 behind. With the default tracks, a target
    // directly to the right gets x = 0.285 of the half width and y = 0.
    const glm::vec2 track = glm::mix(edgeAhead, edgeBehind, (1.f - std::cos(bearing)) * 0.5f);
    out.position = {std::sin(bearing) * track.x * canvasSize.x * 0.5f, std::cos(bearing) * track.y * canvasSize.y * 0.5f};
    // Bearing grows clockwise and rotation counter-clockwise, hence the sign: a target to the
    // right gives -90.
    out.rotation = -glm::degrees(bearing);
    return out;
}

void TargetArrow::LateUpdate() {
    Build();
    sinceRefresh_ += Time::unscaledDeltaTime;
    GameObject* current = target_.get();
    // A target that died or went away, or a player that went away, is replaced at once.
    bool lost = hadTarget_ && (!current || RankOf(*current) < 0);
    if (!refreshed_ || sinceRefresh_ >= refreshSeconds || lost || !from) {
        refreshed_ = true;
        Refresh();
    }
    Image* arrow = arrow_.get();
    if (!arrow) return;
    Camera* camera = Camera::main();
    // Read again because Refresh may have changed it.
    GameObject* aim = target_.get();
    Placement place;
    if (camera && aim)
        place = Place(*camera, aim->transform()->Position() + glm::vec3(0.f, aimHeight, 0.f),
                      Canvas::CanvasSizeFor(arrow->gameObject(), Screen::width, Screen::height));
    for (Image* img : {shadow_.get(), arrow}) {
        if (!img) continue;
        SetShown(img->gameObject(), place.visible);
        if (!place.visible) continue;
        img->GetComponent<RectTransform>()->anchoredPosition = place.position;
        img->rotation = place.rotation;
    }
}

}  // namespace prowl
