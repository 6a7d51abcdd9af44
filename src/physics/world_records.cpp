/*
 * Creates, retires and hands over the records that tie Colliders and Rigidbodies to their Bullet
 * objects. A component's handle.record is set while a world holds it, so RecordOf doubles as the
 * test for being registered. Adding builds a record and marks the world dirty without putting
 * anything into Bullet; removing takes the Bullet object out at once but moves the record to a
 * dead list. Migrate joins the two to carry components into another scene's world.
 */
#include "physics/world_impl.hpp"

#include "engine/log.hpp"

namespace prowl {

using namespace physics_detail;

namespace physics_detail {

BodyRec* RecordOf(const Rigidbody* rb) { return rb ? static_cast<BodyRec*>(rb->handle.record) : nullptr; }
ColliderRec* RecordOf(const Collider* c) { return c ? static_cast<ColliderRec*>(c->handle.record) : nullptr; }

ColliderRec* ChildCollider(const BodyRec* body, int index) {
    if (!body || body->solids.empty()) return nullptr;
    // Bullet gives index -1 for a shape that is no compound child, which must still resolve to a
    // body's lone solid. With three solids, both -1 and 5 give the first.
    if (index < 0 || size_t(index) >= body->solids.size()) return body->solids.front();
    return body->solids[size_t(index)];
}

int LayerOf(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

}  // namespace physics_detail

PhysicsWorld::Impl::Impl(PhysicsWorld* s) : self(s) {
    // The broadphase keeps each moving box this much larger than the object (Bullet's
    // default is 5 cm), so a walking animal is re-filed and re-paired every twenty-odd
    // steps instead of every other one. Contacts are still decided exactly, pair by pair.
    gDbvtMargin = kBroadphaseMargin;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gravity = Physics::gravity;
    world.setGravity(Bt(gravity));
    layerVersion = Physics::layerMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    for (auto& c : colliders) {
        // Bullet holds raw pointers, so objects leave the world before the records that own them
        // are freed. Only static solids and triggers have an object here.
        if (c->object) world.removeCollisionObject(c->object.get());
        c->c->handle.record = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->rb->handle.record = nullptr;
    }
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    // A component that still has a record, even in another world, is left alone; it must be
    // removed there first.
    if (RecordOf(c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->c = c;
    rec->world = self;
    rec->serial = nextSerial++;
    // The proxy points back into its own record. Records live on the heap, so this address holds
    // when the vector grows or the record moves to the dead list.
    rec->proxy.collider = rec.get();
    // A collider of no listed type keeps ShapeKind::None, for which BuildShape makes no shape.
    if (dynamic_cast<BoxCollider*>(c)) rec->kind = ShapeKind::Box;
    else if (dynamic_cast<SphereCollider*>(c)) rec->kind = ShapeKind::Sphere;
    else if (dynamic_cast<TerrainCollider*>(c)) rec->kind = ShapeKind::Terrain;
    c->handle.record = rec.get();
    colliders.push_back(std::move(rec));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
    ColliderRec* rec = RecordOf(c);
    if (!rec || rec->world != self) return;
    rec->removed = true;
    c->handle.record = nullptr;
    ForgetPending(rec);
    if (rec->object) world.removeCollisionObject(rec->object.get());
    if (rec->body) rec->body->needsAdd = true;  // compound rebuilt without it
    // Leaving a trigger this way reports no exit.
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [rec](const Pair& p) { return p.a == rec || p.b == rec; }),
                pairs.end());
    auto it = std::find_if(colliders.begin(), colliders.end(), [rec](auto& p) { return p.get() == rec; });
    // Dispatch may be working through events that point at this record and read its removed flag,
    // so it is kept rather than freed here.
    deadColliders.push_back(std::move(*it));
    colliders.erase(it);
    dirty = true;
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
    if (RecordOf(rb)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    rec->world = self;
    rec->serial = nextSerial++;
    rec->proxy.body = rec.get();
    rec->compound = std::make_unique<btCompoundShape>();
    // The body starts on an empty compound; RebuildCompound puts the solids in later.
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, rec->compound.get());
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(&rec->proxy);
    // Velocities wait on the component while it has no record: RemoveBody stores them, so a body
    // moved to another world goes on at the same speed.
    rec->body->setLinearVelocity(Bt(rb->velocity_));
    rec->body->setAngularVelocity(Bt(rb->angularVelocity_));
    rb->handle.record = rec.get();
    bodies.push_back(std::move(rec));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
    BodyRec* rec = RecordOf(rb);
    if (!rec || rec->world != self) return;
    rb->velocity_ = Glm(rec->body->getLinearVelocity());
    rb->angularVelocity_ = Glm(rec->body->getAngularVelocity());
    rec->removed = true;
    rb->handle.record = nullptr;
    ForgetPending(rec);
    if (rec->inWorld) world.removeRigidBody(rec->body.get());
    rec->inWorld = false;
    // Clears the links other records hold to this body. A body that was carried by it is then
    // kinematic only if its own isKinematic says so.
    for (auto& c : colliders)
        if (c->body == rec) c->body = nullptr;
    for (auto& b : bodies)
        if (b->carrier == rec) b->carrier = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [rec](auto& p) { return p.get() == rec; });
    deadBodies.push_back(std::move(*it));
    bodies.erase(it);
    dirty = true;
}

// Moves records whose objects went to another scene (DontDestroyOnLoad) into that world.
void PhysicsWorld::Impl::Migrate() {
    Scene* mine = &self->scene();
    // The components are gathered first because RemoveBody and RemoveCollider erase from the very
    // lists being walked.
    std::vector<Collider*> cs;
    std::vector<Rigidbody*> rbs;
    for (auto& c : colliders)
        if (c->c->gameObject()->scene() != mine) cs.push_back(c->c);
    for (auto& b : bodies)
        if (b->rb->gameObject()->scene() != mine) rbs.push_back(b->rb);
    for (Rigidbody* rb : rbs) {
        RemoveBody(rb);
        rb->gameObject()->scene()->System<PhysicsWorld>().Add(rb);
    }
    for (Collider* c : cs) {
        RemoveCollider(c);
        c->gameObject()->scene()->System<PhysicsWorld>().Add(c);
    }
}

}  // namespace prowl
