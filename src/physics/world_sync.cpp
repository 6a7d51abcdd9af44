#include "physics/world_impl.hpp"

#include "engine/log.hpp"

namespace prowl {

using namespace physics_detail;

namespace {


// Per-second drag as Bullet's damping: the same velocity factor over one fixed step.
float Damping(float drag) {
    float dt = Time::fixedDeltaTime > 0.f ? Time::fixedDeltaTime : 0.02f;
    if (!(drag > 0.f)) return 0.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// The nearest live Rigidbody of this world on `g` or null.
BodyRec* LiveBodyOn(const GameObject* g, const PhysicsWorld* world) {
    for (auto& c : g->components()) {
        auto* rb = dynamic_cast<Rigidbody*>(c.get());
        if (!rb) continue;
        BodyRec* r = RecordOf(rb);
        if (r && !r->removed && r->world == world) return r;
    }
    return nullptr;
}

bool ChainIntact(const std::vector<const Transform*>& chain, const Transform* start, bool endsAtRoot) {
    const Transform* t = start;
    for (const Transform* link : chain) {
        if (t != link) return false;
        t = t->parent();
    }
    return !endsAtRoot || t == nullptr;
}

}  // namespace

// Whether game code changed what the collider's shape or attachment were made from.
void PhysicsWorld::Impl::CheckCollider(ColliderRec& r) {
    Collider* c = r.c;
    if (r.kind != ShapeKind::Terrain && !ChainIntact(r.chain, c->transform(), r.body == nullptr)) dirty = true;
    glm::vec3 dims(0.f), scale(1.f);
    ShapeInputs(r, dims, scale);
    if (dims != r.dims || scale != r.scale || c->center != r.center) {
        r.needsShape = true;
        dirty = true;
    }
    if (c->isTrigger != r.trigger || LayerOf(c->gameObject()->layer) != r.layer) dirty = true;
}

void PhysicsWorld::Impl::CheckBody(const BodyRec& b) {
    const Transform* p = b.rb->transform()->parent();
    if (!ChainIntact(b.chain, p, b.carrier == nullptr)) dirty = true;
}

// Every step: catches what game code changed since the last one.
void PhysicsWorld::Impl::CheckChanges(const QueryScope* scope) {
    for (auto& r : colliders)
        if (!scope || scope->Sees(*r)) CheckCollider(*r);
    for (auto& b : bodies) CheckBody(*b);
}

// Rebuilds who carries whom, which colliders are solids of which body, and the
// standalone Bullet objects; then every body's compound and fields.
void PhysicsWorld::Impl::Resolve() {
    dirty = false;
    ResolveCarriers();
    std::vector<std::vector<ColliderRec*>> solids(bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot = i;
    for (auto& rp : colliders) ResolveCollider(*rp, solids);

    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = *bodies[i];
        if (solids[i] != b.solids) b.needsAdd = true;
        if (!b.needsAdd && b.inWorld) continue;
        b.solids = std::move(solids[i]);
        RebuildCompound(b);
    }
    for (auto& b : bodies) ApplyBody(*b);
    if (!dispatching) {
        deadBodies.clear();
        deadColliders.clear();
    }
    retiredShapes.clear();
    retiredCompounds.clear();
    aabbStale = true;
    watchesStale = true;
}

// Each body's chain up to the nearest body above it (its carrier) or the root.
void PhysicsWorld::Impl::ResolveCarriers() {
    for (auto& b : bodies) {
        b->chain.clear();
        BodyRec* carrier = nullptr;
        for (const Transform* t = b->rb->transform()->parent(); t; t = t->parent()) {
            b->chain.push_back(t);
            if ((carrier = LiveBodyOn(t->gameObject(), self))) break;
        }
        if (carrier != b->carrier) b->needsAdd = true;
        b->carrier = carrier;
    }
}

// One collider: its body, shape and flags; a solid joins its body's list in `solids`,
// anything else gets (or keeps) its own Bullet object.
void PhysicsWorld::Impl::ResolveCollider(ColliderRec& r, std::vector<std::vector<ColliderRec*>>& solids) {
    BodyRec* body = nullptr;
    r.chain.clear();
    if (r.kind != ShapeKind::Terrain) {
        for (const Transform* t = r.c->transform(); t; t = t->parent()) {
            r.chain.push_back(t);
            if ((body = LiveBodyOn(t->gameObject(), self))) break;
        }
    }
    bool trigger = r.c->isTrigger;
    int layer = LayerOf(r.c->gameObject()->layer);
    if (r.c->gameObject()->layer != layer && !r.warnedLayer) {
        r.warnedLayer = true;
        Log::Warning("physics", "object '" + r.c->gameObject()->name + "' has layer " +
                                    std::to_string(r.c->gameObject()->layer) + "; using 0");
    }
    bool rebuilt = r.needsShape;
    if (r.needsShape) BuildShape(r);
    if (body && (rebuilt || r.body != body || r.trigger != trigger)) body->needsAdd = true;
    if (r.body && r.body != body && !r.body->removed) r.body->needsAdd = true;
    r.trigger = trigger;
    r.layer = layer;
    r.body = body;
    r.onBodyObject = body && body->rb->gameObject() == r.c->gameObject();
    if (!r.shape || (body && !trigger)) {
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
        if (r.shape) solids[body->slot].push_back(&r);
        return;
    }
    Proxy want{body, &r, layer, trigger};
    if (r.object && !rebuilt && r.proxy == want) return;
    if (r.object) world.removeCollisionObject(r.object.get());
    r.proxy = want;
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserPointer(&r.proxy);
    int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger on a body moves with it; everything else here stays put unless written.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    if (body) r.object->setActivationState(DISABLE_DEACTIVATION);
    glm::vec3 p;
    glm::quat q;
    ShapePose(r, p, q);
    r.object->setWorldTransform(Bt(p, q));
    r.pos = p;
    r.rot = q;
    r.posed = true;
    world.addCollisionObject(r.object.get(), kGroup, kMask);
}

// Pushes the Rigidbody's fields into Bullet; re-adds the body when its kind changed.
void PhysicsWorld::Impl::ApplyBody(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (CompoundOutdated(b)) RebuildCompound(b);
    bool kinematic = KinematicNow(b);
    int layer = LayerOf(rb.gameObject()->layer);
    float mass = rb.mass;
    if (!(mass > 0.f) || !std::isfinite(mass)) {
        if (!b.warnedMass)
            Log::Warning("physics", "Rigidbody on '" + rb.gameObject()->name + "' has mass " +
                                        std::to_string(rb.mass) + "; using 0.001");
        b.warnedMass = true;
        mass = 1e-3f;
    }
    bool readd = b.needsAdd || !b.inWorld || kinematic != b.kinematic || layer != b.layer;
    if (!readd && mass == b.mass && rb.useGravity == b.gravity && rb.constraints == b.constraints &&
        rb.drag == b.drag && rb.angularDrag == b.angularDrag)
        return;
    if (readd && b.inWorld) {
        world.removeRigidBody(&body);
        b.inWorld = false;
    }
    b.kinematic = kinematic;
    b.layer = layer;
    b.proxy.layer = layer;
    b.mass = mass;
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!kinematic) {
        if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(mass, mass, mass) / 6.f;  // a unit cube's
    }
    body.setMassProps(kinematic ? 0.f : mass, inertia);
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);

    b.constraints = rb.constraints;
    int k = rb.constraints;
    using namespace RigidbodyConstraints;
    body.setLinearFactor(btVector3(k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f,
                                   k & FreezePositionZ ? 0.f : 1.f));
    body.setAngularFactor(btVector3(k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f,
                                    k & FreezeRotationZ ? 0.f : 1.f));
    // Frozen axes hold still from now on, whatever speed they had.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
    b.gravity = rb.useGravity;
    int bf = body.getFlags();
    body.setFlags(rb.useGravity ? (bf & ~BT_DISABLE_WORLD_GRAVITY) : (bf | BT_DISABLE_WORLD_GRAVITY));
    if (!b.posed) PushBodyPose(b, true);
    if (!b.inWorld) world.addRigidBody(&body, kGroup, kMask);
    b.inWorld = true;
    b.needsAdd = false;
    body.setGravity(rb.useGravity && !kinematic ? Bt(gravity) : btVector3(0.f, 0.f, 0.f));
    if (kinematic) {
        body.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        body.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (readd) {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

// A transform write (or a moved parent) teleports the body, keeping its velocity.
void PhysicsWorld::Impl::PushBodyPose(BodyRec& b, bool force) {
    Transform* t = b.rb->transform();
    glm::vec3 p = t->Position();
    glm::quat q = t->Rotation();
    if (!force && p == b.pos && q == b.rot) return;
    btTransform x = Bt(p, q);
    if (b.shift != glm::vec3(0.f)) x = x * btTransform(btQuaternion::getIdentity(), Bt(b.shift));
    b.body->setWorldTransform(x);
    b.body->setInterpolationWorldTransform(x);
    if (b.body->getMotionState()) b.body->getMotionState()->setWorldTransform(x);
    if (!b.kinematic) b.body->activate(true);
    b.pos = p;
    b.rot = q;
    b.posed = true;
    RefreshAabb(*b.body);
}

// A moved object's bounds, now, so that a query needs no pass over the whole world.
void PhysicsWorld::Impl::RefreshAabb(btCollisionObject& o) {
    if (o.getBroadphaseHandle()) world.updateSingleAabb(&o);
}

// The body's fields, its pose and its solids' poses relative to it.
void PhysicsWorld::Impl::PushBody(BodyRec& b) {
    ApplyBody(b);
    PushBodyPose(b, false);
    bool moved = false;
    for (ColliderRec* s : b.solids) {
        if (s->onBodyObject) continue;
        glm::vec3 p;
        glm::quat q;
        ChildPose(*s, b, p, q);
        if (p == s->pos && q == s->rot) continue;
        s->pos = p;
        s->rot = q;
        b.compound->updateChildTransform(s->child, Bt(p, q), false);
        moved = true;
    }
    if (moved) {
        b.compound->recalculateLocalAabb();
        b.body->activate(true);
        RefreshAabb(*b.body);
    }
}

// A standalone object's pose (static solid or any trigger).
void PhysicsWorld::Impl::PushCollider(ColliderRec& r) {
    glm::vec3 p;
    glm::quat q;
    ShapePose(r, p, q);
    if (r.posed && p == r.pos && q == r.rot) return;
    btTransform x = Bt(p, q);
    r.object->setWorldTransform(x);
    r.object->setInterpolationWorldTransform(x);
    r.pos = p;
    r.rot = q;
    r.posed = true;
    RefreshAabb(*r.object);
}

void PhysicsWorld::Impl::PushPoses(const QueryScope* scope) {
    for (auto& b : bodies)
        if (!scope || scope->Sees(*b)) PushBody(*b);
    for (auto& r : colliders)
        if (r->object && (!scope || scope->Sees(*r))) PushCollider(*r);
}

// The layer matrix and gravity, shared by every object of the world.
void PhysicsWorld::Impl::SyncWorldSettings() {
    if (layerVersion != Physics::layerMatrixVersion()) {
        layerVersion = Physics::layerMatrixVersion();
        // Re-adding every object makes the broadphase ask the filter again.
        for (auto& r : colliders)
            if (r->object) {
                world.removeCollisionObject(r->object.get());
                world.addCollisionObject(r->object.get(), kGroup, kMask);
            }
        for (auto& b : bodies) b->needsAdd = true;
        dirty = true;
    }
    if (Physics::gravity != gravity) {
        gravity = Physics::gravity;
        world.setGravity(Bt(gravity));
        for (auto& b : bodies) {
            if (b->gravity && !b->kinematic) b->body->setGravity(Bt(gravity));
            b->body->activate(true);
        }
    }
}

// Everything, or (with a scope) what one query can see.
void PhysicsWorld::Impl::Sync(const QueryScope* scope) {
    if (scope && !journal.full()) {
        SyncQuery(*scope);
        return;
    }
    Migrate();
    SyncWorldSettings();
    if (!scope && !journal.full()) {
        SyncStep();
        return;
    }
    CheckChanges(scope);
    if (dirty) Resolve();
    PushPoses(scope);
    if (scope) return;
    // Everything is in Bullet now: what was written so far needs no second look.
    journal.Take(written);
    ClearPending();
    WatchNow();
}

// The step's sync: only what was written since the last step (fields and transforms
// signal), colliders since the last sync that saw them, bodies since the last step.
void PhysicsWorld::Impl::SyncStep() {
    TakeWritten();
    GatherPending(QueryScope{});
    std::sort(stepBodies.begin(), stepBodies.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    for (ColliderRec* r : seenColliders) CheckCollider(*r);
    if (dirty) Resolve();
    for (BodyRec* b : stepBodies)
        if (!b->removed) PushBody(*b);
    for (ColliderRec* r : seenColliders)
        if (!r->removed && r->object) PushCollider(*r);
    ClearPending();
    WatchNow();
}

// The journal lists only watched transforms: a chain that grew must be watched before
// game code writes to it again.
void PhysicsWorld::Impl::WatchNow() {
    if (watchesStale || dirty) RebuildWatches();
}

// As the scoped Sync above, over the pending records the scope can see, in record order.
void PhysicsWorld::Impl::SyncQuery(const QueryScope& scope) {
    TakeWritten();
    SyncWorldSettings();
    GatherPending(scope);
    for (ColliderRec* r : seenColliders) CheckCollider(*r);
    for (BodyRec* b : seenBodies) CheckBody(*b);
    if (dirty) Resolve();
    for (BodyRec* b : seenBodies)
        if (!b->removed && scope.Sees(*b)) PushBody(*b);
    for (ColliderRec* r : seenColliders)
        if (!r->removed && r->object && scope.Sees(*r)) PushCollider(*r);
    WatchNow();
}

void PhysicsWorld::Impl::UpdateAabbsForQuery() {
    if (!aabbStale) return;
    world.updateAabbs();
    aabbStale = false;
}

}  // namespace prowl
