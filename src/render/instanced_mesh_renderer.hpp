#pragma once
// InstancedMeshRenderer: one mesh drawn many times in one call (trees, rocks, grass).
// Instance matrices are in the object's space. Vegetation batches thin out with the
// graphics quality's vegetation density, dropping instances from the end of the list,
// so builders shuffle them.
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "render/draw_registry.hpp"
#include "render/material.hpp"
#include "render/mesh.hpp"

namespace prowl {

class InstancedMeshRenderer : public Component, public DrawRegistry<InstancedMeshRenderer> {
public:
    MeshPtr mesh;
    MeshPtr farMesh;                // coarser, drawn when the whole batch is past the quality's LOD distance
    MaterialPtr material;
    std::vector<glm::mat4> instances;
    std::vector<glm::vec4> tints;   // per instance colour multiplier; empty = white
    bool vegetation = false;        // thinned by the quality's vegetation density
    float maxDistance = 0.f;        // metres from the camera; 0 = the quality's draw distance

    // Call after editing `instances`: refreshes the bounds and the upload.
    void InstancesChanged();
    uint64_t version() const { return version_; }
    // Bounding sphere of every instance, in the object's space.
    glm::vec3 boundsCenter() const { return center_; }
    float boundsRadius() const { return radius_; }
    // How many instances to draw at a vegetation density in 0..1.
    size_t VisibleCount(float density) const;

private:
    uint64_t version_ = 0;
    glm::vec3 center_{0.f};
    float radius_ = 0.f;
};

}  // namespace prowl
