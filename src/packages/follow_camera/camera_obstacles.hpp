#pragma once
// CameraObstacles: solid things a camera must not end inside that the physics world
// does not hold: instanced trees, rocks and bushes. Each is an upright round solid, a
// stack of horizontal slabs whose radius follows its mesh (the trunk, then the crown),
// placed by an instance's position and uniform scale; a turn about the vertical does not
// change it, so one profile serves every instance of a mesh. A grid over the ground
// finds the few near a query. One per scene (scene.System<CameraObstacles>()).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene.hpp"

namespace prowl {

class Mesh;
class Transform;

class CameraObstacles : public SceneSystem {
public:
    // A mesh's outline about its vertical axis: slab i spans model heights
    // bottom + i * step .. bottom + (i + 1) * step and reaches radius[i] from the axis.
    struct Profile {
        float bottom = 0.f;
        float step = 0.25f;
        std::vector<float> radius;
        float maxRadius = 0.f;
        float height() const { return step * float(radius.size()); }
    };

    // The farthest any part of the mesh's surface lies from its vertical axis, slab by slab.
    static Profile ProfileOf(const Mesh& mesh, float step = 0.25f);

    int AddProfile(Profile p);
    // One obstacle of `profile` (an index from AddProfile) placed by a model-to-world matrix.
    void Add(int profile, const glm::mat4& placement);
    // Every instance of the instanced renderers at or under `root` whose mesh stands at
    // least minHeight metres tall (lower ones, like grass, hide nothing). Returns how many.
    int AddInstancesUnder(Transform* root, float minHeight = 0.8f);

    // How far a sphere of `radius` swept from `origin` along the unit direction `dir`
    // travels before it touches an obstacle; false when it travels maxDistance freely.
    // Obstacles the centre starts inside are left out; one the sphere only brushes at the
    // start stops it a radius short of where the centre would enter it.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance,
                    float& distance) const;
    // True when a sphere at `p` overlaps an obstacle.
    bool Overlaps(const glm::vec3& p, float radius) const;
    size_t count() const { return items_.size(); }

private:
    struct Item {
        glm::vec3 base;  // world position of the model origin
        float scale;
        int profile;
    };
    // Entry distance of the ray into the item grown by `radius`; <0: starts inside, false: misses.
    // With rayWhenBrushing, a start inside only the growth gives the bare ray's entry instead.
    bool Enter(const Item& it, const glm::vec3& o, const glm::vec3& d, float radius, float maxDistance, float& t,
               bool rayWhenBrushing) const;
    void Near(glm::vec2 lo, glm::vec2 hi, std::vector<uint32_t>& out) const;
    static int64_t Key(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }
    int Cell(float v) const;

    std::vector<Profile> profiles_;
    std::unordered_map<const Mesh*, int> byMesh_;
    std::vector<Item> items_;
    std::unordered_map<int64_t, std::vector<uint32_t>> grid_;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t stamp_ = 0;
    static constexpr float kCell = 8.f;  // metres
};

}  // namespace prowl
