#pragma once
// RenderSettings: a scene's ambient light and distance fog (a scene system, so every
// scene starts from the defaults). The sky overwrites them each frame by the hour.
#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/scene.hpp"

namespace prowl {

class RenderSettings : public SceneSystem {
public:
    Color ambientSky{0.55f, 0.6f, 0.7f, 1.f};     // light from above
    Color ambientGround{0.35f, 0.32f, 0.25f, 1.f};  // light bounced from below
    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.92f, 1.f};
    float fogStart = 40.f;    // metres; fog reaches full strength at the draw distance
    float fogDensity = 1.f;   // 0..1: how opaque full fog is
    // Trees and rocks between the camera and this point (xyz) are dithered out within
    // a tube of radius w metres at the camera, narrowing towards the point; w 0: off.
    // The follow camera sets it each frame.
    glm::vec4 clearView{0.f};

    // The active scene's settings (made on first use), or defaults when there is no scene.
    static RenderSettings& Current();
};

}  // namespace prowl
