#pragma once
// Minimap: a round map in a screen corner of the level around the player. The player
// is the arrow in the middle; every tracked object (found by tag) that carries a
// marker child shows a dot while that child is active, so the game hides an animal's
// dot by switching its marker off. With rotateWithPlayer the player's heading points
// up. The map is built from UI widgets (its own canvas unless it sits in one) and
// updated in LateUpdate; tracked objects are looked up again every refreshSeconds of
// real time, and a destroyed one drops off at once.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Minimap : public Component {
public:
    Ref<Transform> player;                     // the map's centre; found by playerTag when empty
    std::string playerTag;                     // empty: no lookup
    std::string trackedTag = "Respawn";        // objects that may carry a marker
    std::string markerName = "MinimapMarker";  // the child whose active flag shows the dot
    float worldRadius = 60.f;                  // metres from the player to the rim
    float mapSize = 230.f;                     // diameter, canvas units
    glm::vec2 corner{1.f, 1.f};                // the screen corner it sits in (0..1 each)
    glm::vec2 margin{24.f, 24.f};              // from that corner, canvas units
    float markerSize = 16.f;                   // canvas units
    bool rotateWithPlayer = true;
    bool clampToEdge = true;                   // far dots sit on the rim instead of vanishing
    float refreshSeconds = 0.5f;
    int sortingOrder = 5;                      // of the map's own canvas
    Color frameColor{0.10f, 0.12f, 0.10f, 0.85f};
    Color groundColor{0.36f, 0.55f, 0.28f, 0.80f};
    Color playerColor{1.f, 0.93f, 0.35f, 1.f};
    Color markerColor{0.90f, 0.18f, 0.14f, 1.f};

    struct Marker {
        Ref<GameObject> owner;   // the tracked object
        Ref<GameObject> flag;    // its marker child
        Ref<Image> dot;          // the dot on the map
    };

    // Makes the widgets from the fields as they are (Start does it if no one has).
    void Build();
    // Looks up the player and the tracked objects now.
    void Refresh();
    // Where world point `p` lies on the map: canvas units from the map's centre, x right,
    // y up, before clamping to the rim.
    glm::vec2 MapOffset(const glm::vec3& p) const;
    const std::vector<Marker>& markers() const { return markers_; }
    int VisibleMarkers() const;
    Image* PlayerIcon() const { return playerIcon_.get(); }
    RectTransform* MapRect() const { return map_.get(); }

    void Start() override;
    void LateUpdate() override;

private:
    void Place(Marker& m, Transform* centre);
    Ref<RectTransform> map_;
    Ref<RectTransform> dots_;
    Ref<Image> playerIcon_;
    std::vector<Marker> markers_;
    std::vector<Ref<Image>> pool_;  // dots, one per marker in order; spares hidden
    float sinceRefresh_ = 0.f;
    bool refreshed_ = false;
    bool built_ = false;
};

}  // namespace prowl
