#pragma once
// Mesh: triangles in model space with per-vertex normal, colour and uv. Plain data,
// shared between renderers through shared_ptr; the GL backend uploads it once per
// `version`, so code that edits the arrays calls Changed().
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

struct Vertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    // rgb multiplies the material colour; a picks the material's second colour
    // (0 = main colour, 1 = second colour) for bellies, muzzles and the like.
    glm::vec4 color{1.f, 1.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Axis-aligned bounds in model space; kept by Changed().
    glm::vec3 boundsMin{0.f};
    glm::vec3 boundsMax{0.f};

    uint64_t version() const { return version_; }
    // Recomputes the bounds and asks the backend for a new upload.
    void Changed();
    glm::vec3 Center() const { return (boundsMin + boundsMax) * 0.5f; }
    // Radius of the sphere around Center() that holds every vertex.
    float Radius() const { return radius_; }
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    uint64_t version_ = 0;
    float radius_ = 0.f;
};

using MeshPtr = std::shared_ptr<Mesh>;

// The largest axis scale of a model matrix, for bounding radii.
inline float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace prowl
