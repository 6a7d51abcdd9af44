#pragma once
// Camera: a perspective view from its object's transform, looking along Forward()
// with Right() to the right of the picture. Camera::main() is the scene's main camera:
// the first live camera tagged "MainCamera", else the first live camera.
#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length
};

class Camera : public Component, public DrawRegistry<Camera> {
public:
    float fieldOfView = 60.f;     // vertical, degrees
    float nearClipPlane = 0.3f;   // metres
    float farClipPlane = 600.f;   // metres
    Color backgroundColor{0.55f, 0.75f, 0.95f, 1.f};  // cleared to when there is no sky
    int depth = 0;                // among several untagged cameras the lowest depth wins main

    static Camera* main();

    // World to view space (view space looks down -z, +x is right, +y is up).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // World point to viewport coordinates: x, y in 0..1 from the bottom left, z the
    // distance in front of the camera in metres (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& p, float aspect) const;
    // Ray through a viewport point (0..1 from the bottom left).
    Ray ViewportPointToRay(glm::vec2 viewport, float aspect) const;
};

}  // namespace prowl
