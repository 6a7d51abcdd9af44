/*
 * Forwards the public PhysicsWorld calls to Impl and decides which Bullet objects may pair.
 * Components enter and leave through Add and Remove; a field write marks just its own record as
 * pending, while MarkDirty flags the whole world. PairFilter takes the Proxy stored as each Bullet
 * object's user pointer and lets MayPair judge the two.
 */
#include "physics/physics_world.hpp"

#include "physics/world_impl.hpp"

namespace prowl {

using namespace physics_detail;

namespace physics_detail {

namespace {

// Whether two Bullet objects may pair at all; everything Bullet's group masks cannot say.
bool MayPair(const Proxy& a, const Proxy& b) {
    if (!LayersCollide(a.layer, b.layer)) return false;
    BodyRec* ba = a.body;
    BodyRec* bb = b.body;
    if (!ba && !bb) return false;
    // Two null bodies are already ruled out, so equality here means that both sides belong to one
    // body.
    if (ba == bb) return false;
    // A proxy without a collider must have a body, which is dereferenced here; it pairs only while
    // that body has solid colliders.
    if ((!a.collider && ba->solids.empty()) || (!b.collider && bb->solids.empty())) return false;
    // Must come before the dynamic test, because a trigger also pairs with a kinematic body.
    if (a.trigger || b.trigger) return true;
    bool da = ba && !ba->kinematic;
    bool db = bb && !bb->kinematic;
    // A missing body counts as not dynamic, so kinematic against static and kinematic against
    // kinematic both end here.
    if (!da && !db) return false;
    // A carried body rides in its carrier and must not shove it.
    if (ba && bb && (ba->carrier == bb || bb->carrier == ba)) return false;
    return true;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* a = o0 ? static_cast<const Proxy*>(o0->getUserPointer()) : nullptr;
    auto* b = o1 ? static_cast<const Proxy*>(o1->getUserPointer()) : nullptr;
    return a && b && MayPair(*a, *b);
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(this)) {}
// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    // Negated so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.f)) return;
    impl_->Step(dt);
}

void PhysicsWorld::OnSceneUnload() {
    // Objects that left for another scene keep their colliders there.
    impl_->Migrate();
    impl_->events.clear();
}

void PhysicsWorld::Sync() { impl_->Sync(); }

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::contactPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::Add(Collider* c) { impl_->AddCollider(c); }
void PhysicsWorld::Remove(Collider* c) { impl_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody* rb) { impl_->AddBody(rb); }
void PhysicsWorld::Remove(Rigidbody* rb) { impl_->RemoveBody(rb); }
void PhysicsWorld::MarkDirty() { impl_->dirty = true; }
void PhysicsWorld::Changed(Collider* c) {
    if (ColliderRec* r = RecordOf(c)) impl_->MarkPending(*r);
}
void PhysicsWorld::Changed(Rigidbody* rb) {
    if (BodyRec* b = RecordOf(rb)) impl_->MarkPending(*b);
}

}  // namespace prowl
