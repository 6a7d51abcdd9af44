#pragma once
// RigBuilder: puts a model of rigid parts together: bones under a root, each bone's
// meshes as parts of the root's SkinnedMeshRenderer, and the bones the pose moves as
// the PoseController's joints.
#include <glm/glm.hpp>

#include "engine/scene.hpp"
#include "engine/transform.hpp"

namespace prowl {

class GameObject;
class MeshBuilder;
class PoseController;
class SkinnedMeshRenderer;

class RigBuilder {
public:
    // The pose gets `jointCount` joints (at most kMaxJoints), all empty until a bone fills one.
    RigBuilder(Scene& scene, SkinnedMeshRenderer& skin, PoseController& pose, int jointCount);
    // A bone at `pos` under `parent`, as joint `joint` of the pose (negative: none).
    GameObject* Bone(const char* name, Transform* parent, glm::vec3 pos, int joint);
    // The builder's mesh, drawn in the bone's space with material `slot`; nothing for an empty builder.
    void Part(GameObject* bone, MeshBuilder& b, int slot);

private:
    Scene& scene_;
    SkinnedMeshRenderer& skin_;
    PoseController& pose_;
};

}  // namespace prowl
