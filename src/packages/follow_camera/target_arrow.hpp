#pragma once
// TargetArrow: an arrow near the screen's edge that points the way to the nearest
// tracked object (found by tag) while that object is off screen, and hides while it is
// on screen or when there is none. The arrow turns with the object's bearing from the
// view: up is ahead, right is to the right, down is behind. Which objects count, and
// which come first, is the rank function's: the nearest of the lowest rank wins. The
// arrow is a UI image on its own canvas unless it sits in one; updated in LateUpdate,
// after the camera has moved.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Camera;

class TargetArrow : public Component {
public:
    Ref<Transform> from;                       // distances are measured from here; found by fromTag when empty
    std::string fromTag;                       // empty: no lookup
    std::string trackedTag = "Respawn";
    std::string markerName = "MinimapMarker";  // without a rank: objects whose child of this name is active count
    // Rank of a tracked object: below 0 leaves it out; lower ranks come first.
    std::function<int(GameObject&)> rank;
    float aimHeight = 0.8f;          // metres above the object's origin that must be in view
    float onScreenMargin = 0.03f;    // viewport fraction at the edges that still counts as off screen
    // Its track round the centre, inside the ring of controls: fractions of the half width
    // and half height for a target straight ahead and straight behind, blended between. Behind
    // it runs lower, under the animal the camera follows.
    glm::vec2 edgeAhead{0.35f, 0.33f};
    glm::vec2 edgeBehind{0.22f, 0.55f};
    float arrowSize = 60.f;          // canvas units
    float refreshSeconds = 0.25f;    // real seconds between looks for the nearest object
    int sortingOrder = 1;            // of its own canvas: over the HUD, under the level's menus
    Color color{0.95f, 0.22f, 0.16f, 1.f};        // the mini-map's colour for prey
    Color shadowColor{0.f, 0.f, 0.f, 0.45f};      // a dark rim, so it reads on sand and on the coat

    struct Placement {
        bool visible = false;
        glm::vec2 position{0.f};  // canvas units from the canvas centre, y up
        float rotation = 0.f;     // degrees counter-clockwise from pointing up
    };
    // Where the arrow goes for a point `p` seen by `camera` on a canvas of `canvasSize`.
    Placement Place(const Camera& camera, const glm::vec3& p, glm::vec2 canvasSize) const;
    // Looks for the nearest object now.
    void Refresh();
    GameObject* Target() const { return target_.get(); }
    Image* Arrow() const { return arrow_.get(); }

    void Build();
    void Start() override;
    void LateUpdate() override;

private:
    int RankOf(GameObject& g) const;
    Ref<GameObject> target_;
    Ref<Image> arrow_;
    Ref<Image> shadow_;
    float sinceRefresh_ = 0.f;
    bool refreshed_ = false;
    bool hadTarget_ = false;
    bool built_ = false;
};

}  // namespace prowl
