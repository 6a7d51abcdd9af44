/*
 * Answers rays, sphere sweeps and sphere overlaps against the Bullet world and turns what Bullet
 * reports back into Collider pointers. Raycast and OverlapSphere first bring the world up to date
 * with Sync and UpdateAabbsForQuery; SphereCast gets the same by calling OverlapSphere, whose
 * result is also its skip list. Filtering has two stages: whole objects are turned away in the
 * broadphase, then each reported hit is traced to one collider and tested again by that collider's
 * own layer.
 */
#include "physics/world_impl.hpp"

namespace prowl {

using namespace physics_detail;

namespace {

// Whether a ray or sweep on the layers of `mask` looks at this broadphase object at all.
bool QuerySees(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers, bool bodies) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
    if (!p) return false;
    if (p->trigger && !triggers) return false;
    // With mask 4 (binary 100), layer 2 gives 4 >> 2 = 1 and passes, while layer 1 gives 2, whose
    // low bit is 0, and fails.
    if (p->collider) return (mask >> p->collider->layer) & 1u;
    // The solids of one body can be on different layers, so the mask is not tested here;
    // HitCollider tests it on the child that was hit.
    return bodies && !p->body->solids.empty();
}

// The collider a hit names (a body's hit child), or nullptr when the query does not count it.
ColliderRec* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info, uint32_t mask) {
    auto* p = static_cast<const Proxy*>(o->getUserPointer());
    ColliderRec* c = p->collider;
    // Bullet gives the compound child's index as the triangle index. A lone solid held bare may
    // come without info, and index 0 then names that solid.
    if (!c) c = ChildCollider(p->body, info ? info->m_triangleIndex : 0);
    if (!c || c->removed || !((mask >> c->layer) & 1u)) return nullptr;
    return c;
}

void FillHit(RaycastHit& hit, const ColliderRec& c, const btVector3& point, const btVector3& normal, float fraction,
             float maxDistance) {
    hit.collider = c.c;
    hit.point = Glm(point);
    glm::vec3 n = Glm(normal);
    // A zero normal is passed on unchanged, since normalizing it would divide by zero.
    hit.normal = glm::length(n) > 0.f ? glm::normalize(n) : n;
    // The fraction runs from 0 at the origin to 1 at the end point, so 0.25 of a 40 unit ray gives
    // 10. This is a world distance only if the caller's direction has unit length.
    hit.distance = fraction * maxDistance;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, RaycastHit& hit,
                           int layerMask, bool hitTriggers) {
    const QueryScope scope{uint32_t(layerMask), hitTriggers};
    impl_->Sync(&scope);
    impl_->UpdateAabbsForQuery();
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        uint32_t mask;
        bool triggers;
        ColliderRec* found = nullptr;
        Callback(const btVector3& f, const btVector3& t, uint32_t m, bool tr)
            : ClosestRayResultCallback(f, t), mask(m), triggers(tr) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return QuerySees(proxy, mask, triggers, true); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            ColliderRec* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo, mask);
            // Returning the current fraction leaves the ray's length as it was, so a rejected
            // collider does not hide one behind it.
            if (!c) return m_closestHitFraction;
            // Bullet reports only hits no farther than the closest so far, so the last one
            // accepted is the nearest, matching the point and normal kept by the base class.
            found = c;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * maxDistance);
    Callback cb(from, to, uint32_t(layerMask), hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.found) return false;
    FillHit(hit, *cb.found, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, maxDistance);
    return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance,
                               RaycastHit& hit, int layerMask, bool hitTriggers, bool hitBodies) {
    // What the sphere already overlaps at the start is left out, as a ray leaves out what it starts in.
    std::vector<Collider*> inside;
    // This call also syncs the world for the sweep below, so it has to stay ahead of
    // convexSweepTest.
    OverlapSphere(origin, radius, layerMask, inside);
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        uint32_t mask;
        bool triggers;
        bool bodies;
        const std::vector<Collider*>* skip;
        ColliderRec* found = nullptr;
        // The constructor leaves mask, triggers, bodies and skip unset; all four must be assigned
        // before the sweep starts.
        Callback(const btVector3& f, const btVector3& t) : ClosestConvexResultCallback(f, t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return QuerySees(proxy, mask, triggers, bodies); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            ColliderRec* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo, mask);
            // A collider in the skip list is treated like a filtered one: the sweep keeps its
            // length and can still find something farther on.
            if (!c || std::find(skip->begin(), skip->end(), c->c) != skip->end()) return m_closestHitFraction;
            found = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    // The same lower limit as in OverlapSphere, so the start test and the sweep use a sphere of
    // equal size even for a zero radius.
    btSphereShape sphere(std::max(radius, kMinExtent));
    btVector3 from = Bt(origin);
    btVector3 to = Bt(origin + dir * maxDistance);
    Callback cb(from, to);
    cb.mask = uint32_t(layerMask);
    cb.triggers = hitTriggers;
    cb.bodies = hitBodies;
    cb.skip = &inside;
    impl_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                 btTransform(btQuaternion::getIdentity(), to), cb);
    if (!cb.hasHit() || !cb.found) return false;
    // The distance here is how far the sphere's centre travelled, not how far the hit point is
    // from the origin.
    FillHit(hit, *cb.found, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, maxDistance);
    return true;
}

// Appends to `out` without clearing it. Triggers are included, and the colliders added by one call
// are distinct and in serial order.
void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out) {
    const QueryScope scope{uint32_t(layerMask), true};
    impl_->Sync(&scope);
    impl_->UpdateAabbsForQuery();
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* query;
        uint32_t mask;
        std::vector<ColliderRec*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
            if (!p) return false;
            if (p->collider) return (mask >> p->collider->layer) & 1u;
            return !p->body->solids.empty();
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Penetration is a negative distance, and Bullet may also report points that are still
            // slightly apart; those beyond the slop are dropped.
            if (cp.getDistance() > kOverlapSlop) return 0;
            // Bullet may name the two objects in either order, so the query is found by address
            // and the child index is taken from the other side.
            bool firstIsQuery = w0->getCollisionObject() == query;
            const btCollisionObject* o = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
            int index = firstIsQuery ? i1 : i0;
            auto* p = static_cast<const Proxy*>(o->getUserPointer());
            if (!p) return 0;
            ColliderRec* c = p->collider ? p->collider : ChildCollider(p->body, index);
            if (c && !c->removed && ((mask >> c->layer) & 1u)) found.push_back(c);
            return 0;
        }
    } cb;
    cb.query = &query;
    cb.mask = uint32_t(layerMask);
    impl_->world.contactTest(&query, cb);
    // One collider can report several points. Sorting by serial makes the repeats neighbours,
    // which std::unique needs: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (ColliderRec* c : cb.found) out.push_back(c->c);
}

}  // namespace prowl
