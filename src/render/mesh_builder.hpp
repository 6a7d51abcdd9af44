#pragma once
// MeshBuilder: flat-shaded low-poly shapes (one normal and colour per face) added
// under a current transform and colour, then built into an indexed Mesh. A face's
// front is the side of (b - a) x (c - a) and closed shapes face outward, so back faces
// can be culled. Lengths are in world units (metres).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/mesh.hpp"

namespace prowl {

// Shares the corners of faceted triangles by position. Each triangle is turned (its
// winding kept) so that its last corner, the one GL's `flat` outputs take, carries the
// face's normal and colour; a corner already last in another face is copied.
void ShareCorners(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

class MeshBuilder {
public:
    // Colour for the next shapes: rgb multiplies the material, a picks its second colour.
    MeshBuilder& SetColor(const glm::vec4& c) { color_ = c; return *this; }
    MeshBuilder& SetColor(const glm::vec3& rgb, float second = 0.f) { color_ = glm::vec4(rgb, second); return *this; }
    // Faces of the next shapes whose normal points further down than `normalY` use the
    // second colour (bellies); pass -2 to switch it off.
    MeshBuilder& SecondColorBelow(float normalY) { secondBelow_ = normalY; return *this; }
    MeshBuilder& PushTransform(const glm::mat4& m);
    MeshBuilder& PopTransform();

    // The front is the side of (b - a) x (c - a).
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    void Box(const glm::vec3& center, const glm::vec3& size);
    // A tapered tube from `from` to `to` with elliptical ends (x across, y the other
    // across axis), `sides` faces round, closed at both ends.
    void Tube(const glm::vec3& from, const glm::vec3& to, glm::vec2 radiusFrom, glm::vec2 radiusTo, int sides,
              bool capFrom = true, bool capTo = true);
    void Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int sides);
    // Latitude / longitude ellipsoid; `jitter` (fraction of the radii) roughens it.
    void Ellipsoid(const glm::vec3& center, const glm::vec3& radii, int slices, int stacks, float jitter = 0.f,
                   uint32_t seed = 1);
    // Icosahedron (subdivided `level` times) with radial jitter: rocks, bushes, canopies.
    void Blob(const glm::vec3& center, const glm::vec3& radii, int level, float jitter, uint32_t seed);

    size_t VertexCount() const { return vertices_.size(); }
    MeshPtr Build(std::string name = {});

private:
    glm::vec3 P(const glm::vec3& p) const;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<glm::mat4> stack_{glm::mat4(1.f)};
    glm::vec4 color_{1.f, 1.f, 1.f, 0.f};
    float secondBelow_ = -2.f;
};

}  // namespace prowl
