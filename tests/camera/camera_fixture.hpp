#pragma once
// A cat-sized target followed by a rig tuned as the level's main camera, and checks of
// where the camera ended up.
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "physics/box_collider.hpp"
#include "physics/physics.hpp"
#include "physics/rigidbody.hpp"
#include "render/mesh_builder.hpp"
#include "support/harness.hpp"

namespace prowl::test {

inline glm::quat YawQ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

inline float HeadingOf(const glm::vec3& f) { return glm::degrees(std::atan2(f.x, f.z)); }

inline float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.f)); }

// A trunk of radius 0.3 up to `crownFrom` metres, under a cone crown of radius 2.2 up to 7 m.
inline MeshPtr TreeMesh(float crownFrom = 2.5f) {
    MeshBuilder b;
    b.Tube({0.f, 0.f, 0.f}, {0.f, crownFrom, 0.f}, glm::vec2(0.3f), glm::vec2(0.3f), 8);
    b.Cone({0.f, crownFrom, 0.f}, {0.f, 7.f, 0.f}, 2.2f, 8);
    return b.Build("tree");
}

struct CameraRig {
    TestWorld w;
    GameObject* cat = nullptr;
    FollowCamera* cam = nullptr;
    CameraObstacles* obstacles = nullptr;
    int tree = -1;

    CameraRig() {
        // As the level's player: a body and a box of its own, which the camera must ignore.
        cat = w.Make("Cat");
        auto* body = cat->AddComponent<Rigidbody>();
        body->isKinematic = true;
        auto* box = cat->AddComponent<BoxCollider>();
        box->size = {0.7f, 1.f, 1.7f};
        box->center = {0.f, 0.52f, 0.f};
        cam = w.Add<FollowCamera>("Main Camera");
        cam->distance = 6.5f;
        cam->height = 3.f;
        cam->lookHeight = 1.1f;
        obstacles = &w.scene().System<CameraObstacles>();
        tree = obstacles->AddProfile(CameraObstacles::ProfileOf(*TreeMesh()));
    }
    void Tree(glm::vec2 at, float ground = 0.f, float scale = 1.f) {
        obstacles->Add(tree, glm::scale(glm::translate(glm::mat4(1.f), {at.x, ground, at.y}), glm::vec3(scale)));
    }
    GameObject* Wall(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject* g = w.Make(name);
        g->transform()->localPosition = at;
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    void Start(glm::vec3 at = {0.f, 0.f, 0.f}, float yaw = 0.f) {
        cat->transform()->localPosition = at;
        cat->transform()->localRotation = YawQ(yaw);
        cam->SetTarget(cat->transform());
        w.Step();  // the rig's Start snaps it into place
    }
    glm::vec3 Eye() const { return cat->transform()->Position() + glm::vec3(0.f, cam->lookHeight, 0.f); }
    glm::vec3 Pos() const { return cam->transform()->Position(); }

    // Why the camera is in a bad place now, or empty when it is not.
    std::string Fault() const {
        const glm::vec3 p = Pos();
        for (Collider* c : Physics::OverlapSphere(p, 0.25f))
            if (!c->isTrigger && !c->attachedRigidbody()) return "inside " + c->gameObject()->name;
        // Trees fade out near the camera, so at the shortest arm it may pass into them.
        const bool treesCount = cam->armLength() > cam->minArm + 0.05f;
        if (treesCount && obstacles->Overlaps(p, 0.25f)) return "inside a tree";
        RaycastHit ground;
        if (Physics::Raycast(p + glm::vec3(0.f, 200.f, 0.f), {0, -1, 0}, 400.f, ground, 1 << 8, false) &&
            p.y < ground.point.y + 0.25f)
            return "in the ground";
        const glm::vec3 to = Eye() - p;
        const float len = glm::length(to);
        RaycastHit block;
        if (len > 0.1f && Physics::Raycast(p, to, len, block, ~0, false) && !block.collider->attachedRigidbody())
            return "the view is blocked by " + block.collider->gameObject()->name;
        float d = 0.f;
        // The cat walks through trunks; while its head is in one, nothing can see it.
        if (treesCount && len > 0.1f && !obstacles->Overlaps(Eye(), 0.f) && obstacles->SphereCast(p, 0.f, to / len, len, d))
            return "the view is blocked by a tree";
        return {};
    }
};

}  // namespace prowl::test
