#pragma once
// PhysicsWorld: one Bullet world per scene (scene->System<PhysicsWorld>()), made when the
// scene's first collider or body wakes. The frame loop calls FixedStep after every
// FixedUpdate: transform writes and collider changes are pushed into Bullet, the world is
// stepped once, dynamic bodies are written back to their transforms, and trigger and
// collision contacts are reported to every live component of the objects concerned
// (the collider's object, and its body's object when that is another one).
//
// Contacts: a trigger pair needs a body on one side, a collision pair a dynamic body on
// one side; colliders of one body never pair. Triggers report enter, stay (every step
// after the entering one) and exit; collisions report enter and exit. A collider that is
// disabled, deactivated or destroyed leaves its pairs without an exit call.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene.hpp"
#include "physics/physics.hpp"

namespace prowl {

class Collider;
class Rigidbody;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of `dt` seconds (see above).
    void FixedStep(float dt) override;
    void OnSceneUnload() override;

    // Pushes pending transform writes and collider changes into Bullet (the step and the
    // queries do this themselves).
    void Sync();
    // This world's part of Physics::Raycast: the closest hit within maxDistance metres along
    // a unit direction.
    bool Raycast(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance, RaycastHit& hit,
                 int layerMask, bool hitTriggers);
    // This world's part of Physics::SphereCast, along a unit direction.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& unitDirection, float maxDistance,
                    RaycastHit& hit, int layerMask, bool hitTriggers, bool hitBodies);
    // This world's part of Physics::OverlapSphere, appended to `out`, in enable order.
    void OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out);

    Scene& scene() const { return scene_; }
    size_t bodyCount() const;
    size_t colliderCount() const;
    // Pairs in contact after the last step (triggers and collisions).
    size_t contactPairCount() const;

    // Bookkeeping called by the components when they become live or stop being live.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void MarkDirty();
    // A collider field was written: the next query that can see it syncs it.
    void Changed(Collider* c);
    // A body field was written: the next step or query that can see it syncs it.
    void Changed(Rigidbody* rb);

private:
    struct Impl;
    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace prowl
