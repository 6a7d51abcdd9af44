/*
 * Creates bones and records them in the skin's parts and the pose's joints. The constructor sizes
 * the joint list up front, so Bone can fill slots in whatever order the bones are made.
 */
#include "render/rig_builder.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "render/mesh_builder.hpp"
#include "render/pose_controller.hpp"
#include "render/skinned_mesh_renderer.hpp"

namespace prowl {

RigBuilder::RigBuilder(Scene& scene, SkinnedMeshRenderer& skin, PoseController& pose, int jointCount)
    : scene_(scene), skin_(skin), pose_(pose) {
    pose_.joints.resize(size_t(std::clamp(jointCount, 0, kMaxJoints)));
}

GameObject* RigBuilder::Bone(const char* name, Transform* parent, glm::vec3 pos, int joint) {
    GameObject* g = scene_.CreateObject(name, parent);
    g->transform()->localPosition = pos;
    // An index outside the list still yields a bone, just one the pose does not move.
    if (joint >= 0 && size_t(joint) < pose_.joints.size()) pose_.joints[size_t(joint)] = g->transform();
    return g;
}

void RigBuilder::Part(GameObject* bone, MeshBuilder& b, int slot) {
    if (b.VertexCount() == 0) return;
    skin_.parts.push_back(SkinPart{bone->transform(), b.Build(bone->name), slot});
}

}  // namespace prowl
