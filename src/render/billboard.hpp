#pragma once
// Billboard: world-space text, a bar and an icon that always face the camera, drawn
// at the object's position (floating damage numbers, health bars over animals,
// markers). Sizes are in metres, or held at one screen size (fixedSizeAt).
#include <string>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

enum class BillboardIcon { None, Disc, Ring, Diamond };

class Billboard : public Component, public DrawRegistry<Billboard> {
public:
    std::string text;                   // shown when not empty (ASCII)
    Color textColor{1.f, 1.f, 1.f, 1.f};
    Color outlineColor{0.f, 0.f, 0.f, 0.75f};
    float textHeight = 0.5f;            // metres per line

    bool showBar = false;
    float fill = 1.f;                   // 0..1 of the bar
    glm::vec2 barSize{1.2f, 0.14f};     // metres
    Color barColor{0.35f, 0.9f, 0.3f, 1.f};
    Color barBackColor{0.1f, 0.1f, 0.1f, 0.7f};

    BillboardIcon icon = BillboardIcon::None;
    Color iconColor{1.f, 0.85f, 0.2f, 1.f};
    float iconSize = 0.5f;

    glm::vec3 offset{0.f};              // world offset from the object
    bool overlay = false;               // drawn over the world instead of depth tested
    // > 0: the sizes above hold at this many metres from the camera, and the billboard
    // keeps that screen size at every other distance (health bars and numbers that
    // neither swell near the camera nor vanish far off). 0: sizes are plain metres.
    float fixedSizeAt = 0.f;

    // How much the sizes grow at `distance` metres from the camera.
    float ScaleAt(float distance) const {
        return fixedSizeAt > 0.f && distance > 0.f ? distance / fixedSizeAt : 1.f;
    }
};

}  // namespace prowl
