/*
 * Chooses the main camera and converts points between the world and the viewport. Both conversions
 * share the view and projection matrices, so they agree only when given the same aspect.
 */
#include "render/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"

namespace prowl {

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : All()) {
        if (!IsDrawable(c)) continue;
        bool tagged = c->gameObject()->CompareTag("MainCamera");
        bool bestTagged = best && best->gameObject()->CompareTag("MainCamera");
        // A tag beats depth; between equally tagged cameras the lower depth wins, and a tie keeps
        // the one found first.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) best = c;
    }
    return best;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Our objects use +z forward and +x right; flipping z gives the usual view space.
    glm::mat4 world = glm::translate(glm::mat4(1.f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p, float aspect) const {
    glm::vec4 v = ViewMatrix() * glm::vec4(p, 1.f);
    glm::vec4 c = ProjectionMatrix(aspect) * v;
    // In the camera's own plane w is near 0, so the viewport centre stands in for an unbounded
    // quotient.
    if (std::abs(c.w) < 1e-6f) return glm::vec3(0.5f, 0.5f, -v.z);
    return glm::vec3(c.x / c.w * 0.5f + 0.5f, c.y / c.w * 0.5f + 0.5f, -v.z);
}

Ray Camera::ViewportPointToRay(glm::vec2 vp, float aspect) const {
    glm::mat4 inv = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    // Unprojects the point at clip depths -1 and 1, so the ray starts on the near plane, not at
    // the camera.
    glm::vec4 a = inv * glm::vec4(vp * 2.f - 1.f, -1.f, 1.f);
    glm::vec4 b = inv * glm::vec4(vp * 2.f - 1.f, 1.f, 1.f);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    return Ray{pa, glm::normalize(pb - pa)};
}

}  // namespace prowl
