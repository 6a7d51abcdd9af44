/*
 * Keeps the bounding sphere and version of an instance list current, and decides how much of it is
 * drawn.
 */
#include "render/instanced_mesh_renderer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace prowl {

namespace {
// Shared by all renderers so no two updates get the same version; 0 means never updated.
std::atomic<uint64_t> gNextVersion{1};
}

void InstancedMeshRenderer::InstancesChanged() {
    version_ = gNextVersion++;
    if (instances.empty()) {
        center_ = glm::vec3(0.f);
        radius_ = 0.f;
        return;
    }
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::mat4& m : instances) {
        glm::vec3 p(m[3]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    center_ = (lo + hi) * 0.5f;
    float meshR = 0.f, r = 0.f;
    if (mesh) meshR = glm::length(mesh->Center()) + mesh->Radius();
    for (const glm::mat4& m : instances) {
        float s = MaxScale(m);
        // Distance plus the mesh's scaled reach: 10 away, reach 2, scale 1.5 gives 13.
        r = std::max(r, glm::length(glm::vec3(m[3]) - center_) + meshR * s);
    }
    radius_ = r;
}

size_t InstancedMeshRenderer::VisibleCount(float density) const {
    if (!vegetation) return instances.size();
    density = std::clamp(density, 0.f, 1.f);
    // Rounds up: 10 instances at 0.25 give 3.
    return std::min(instances.size(), size_t(std::ceil(double(instances.size()) * density)));
}

}  // namespace prowl
