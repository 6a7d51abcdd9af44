/*
 * Recomputes a mesh's box, bounding radius and version after its arrays were edited.
 */
#include "render/mesh.hpp"

#include <algorithm>
#include <atomic>

namespace prowl {

namespace {
// Shared by all meshes; starts at 1 because 0 is the version before any Changed().
std::atomic<uint64_t> gNextVersion{1};
}

void Mesh::Changed() {
    version_ = gNextVersion++;
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.f);
        radius_ = 0.f;
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
    // Center() reads the box, so both loops cannot be merged.
    glm::vec3 c = Center();
    float r2 = 0.f;
    for (const Vertex& v : vertices) {
        glm::vec3 d = v.position - c;
        r2 = std::max(r2, glm::dot(d, d));
    }
    radius_ = std::sqrt(r2);
}

}  // namespace prowl
