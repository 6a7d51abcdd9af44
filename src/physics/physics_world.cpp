#include "physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "physics/trigger_contacts.hpp"
#include "physics/world_records.hpp"

namespace prowl {

using namespace physics_detail;

namespace physics_detail {

BodyRec* RecordOf(const Rigidbody* rb) { return rb ? static_cast<BodyRec*>(rb->handle.record) : nullptr; }
ColliderRec* RecordOf(const Collider* c) { return c ? static_cast<ColliderRec*>(c->handle.record) : nullptr; }

ColliderRec* ChildCollider(const BodyRec* body, int index) {
    if (!body || body->solids.empty()) return nullptr;
    if (index < 0 || size_t(index) >= body->solids.size()) return body->solids.front();
    return body->solids[size_t(index)];
}

int LayerOf(int layer) { return (layer >= 0 && layer < 32) ? layer : 0; }

}  // namespace physics_detail

namespace {

// A solid contact point closer than this (metres) counts as touching; Bullet keeps points a
// little apart, and resting bodies hover around zero, so a small band keeps contacts steady.
constexpr float kTouchDistance = 0.01f;
// Overlap queries accept points this close, to absorb GJK rounding on exact touches.
constexpr float kOverlapSlop = 1e-4f;
constexpr float kMinExtent = 1e-3f;
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

bool LayersCollide(int a, int b) { return (Physics::LayerCollisionMask(a) >> b) & 1u; }

// Whether two Bullet objects may pair at all; everything Bullet's group masks cannot say.
bool MayPair(const Proxy& a, const Proxy& b) {
    if (!LayersCollide(a.layer, b.layer)) return false;
    BodyRec* ba = a.body;
    BodyRec* bb = b.body;
    if (!ba && !bb) return false;
    if (ba == bb) return false;
    if ((!a.collider && ba->solids.empty()) || (!b.collider && bb->solids.empty())) return false;
    if (a.trigger || b.trigger) return true;
    bool da = ba && !ba->kinematic;
    bool db = bb && !bb->kinematic;
    if (!da && !db) return false;
    // A carried body rides in its carrier and must not shove it.
    if (ba && bb && (ba->carrier == bb || bb->carrier == ba)) return false;
    return true;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = o0 ? static_cast<const Proxy*>(o0->getUserPointer()) : nullptr;
        auto* b = o1 ? static_cast<const Proxy*>(o1->getUserPointer()) : nullptr;
        return a && b && MayPair(*a, *b);
    }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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

struct Pair {
    ColliderRec* a;  // lower serial
    ColliderRec* b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 normal;  // towards a
    glm::vec3 relativeVelocity;  // a's minus b's
    bool operator<(const Pair& o) const {
        if (a->serial != o.a->serial) return a->serial < o.a->serial;
        if (b->serial != o.b->serial) return b->serial < o.b->serial;
        return trigger < o.trigger;
    }
    bool SameKey(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind;
    Pair pair;
};

// What one query can see: colliders on these layers, triggers or not. A query syncs only
// these; the rest catch up at the next step or the next query that sees them.
struct QueryScope {
    uint32_t mask = ~0u;
    bool triggers = true;
    bool Sees(bool trigger, int layer) const { return (triggers || !trigger) && ((mask >> layer) & 1u); }
    // As the collider is now or as Bullet has it: a change either way must reach the query.
    bool Sees(const ColliderRec& r) const {
        return Sees(r.c->isTrigger, LayerOf(r.c->gameObject()->layer)) || Sees(r.trigger, r.layer);
    }
    bool Sees(const BodyRec& b) const {
        for (const ColliderRec* s : b.solids)
            if ((mask >> s->layer) & 1u) return true;
        return false;
    }
};

struct PhysicsWorld::Impl {
    PhysicsWorld* self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerContacts triggerContacts{dispatcher, config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    // Removed records wait here until no contact event can still name them.
    std::vector<std::unique_ptr<BodyRec>> deadBodies;
    std::vector<std::unique_ptr<ColliderRec>> deadColliders;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;

    uint64_t nextSerial = 1;
    bool dirty = true;
    bool dispatching = false;
    bool aabbStale = true;
    uint64_t layerVersion = 0;
    glm::vec3 gravity{0.f};

    std::vector<Pair> pairs;  // touching after the last step, sorted
    std::vector<Pair> scratch;
    std::vector<ContactEvent> events;

    explicit Impl(PhysicsWorld* s) : self(s) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        gravity = Physics::gravity;
        world.setGravity(Bt(gravity));
        layerVersion = Physics::layerMatrixVersion();
    }

    ~Impl() {
        for (auto& c : colliders) {
            if (c->object) world.removeCollisionObject(c->object.get());
            c->c->handle.record = nullptr;
        }
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
            b->rb->handle.record = nullptr;
        }
    }

    // --- records ---------------------------------------------------------------------

    void AddCollider(Collider* c) {
        if (RecordOf(c)) return;
        auto rec = std::make_unique<ColliderRec>();
        rec->c = c;
        rec->world = self;
        rec->serial = nextSerial++;
        rec->proxy.collider = rec.get();
        if (dynamic_cast<BoxCollider*>(c)) rec->kind = ShapeKind::Box;
        else if (dynamic_cast<SphereCollider*>(c)) rec->kind = ShapeKind::Sphere;
        else if (dynamic_cast<TerrainCollider*>(c)) rec->kind = ShapeKind::Terrain;
        c->handle.record = rec.get();
        colliders.push_back(std::move(rec));
        dirty = true;
    }

    void RemoveCollider(Collider* c) {
        ColliderRec* rec = RecordOf(c);
        if (!rec || rec->world != self) return;
        rec->removed = true;
        c->handle.record = nullptr;
        if (rec->object) world.removeCollisionObject(rec->object.get());
        if (rec->body) rec->body->needsAdd = true;  // compound rebuilt without it
        // Leaving a trigger this way reports no exit.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [rec](const Pair& p) { return p.a == rec || p.b == rec; }),
                    pairs.end());
        auto it = std::find_if(colliders.begin(), colliders.end(), [rec](auto& p) { return p.get() == rec; });
        deadColliders.push_back(std::move(*it));
        colliders.erase(it);
        dirty = true;
    }

    void AddBody(Rigidbody* rb) {
        if (RecordOf(rb)) return;
        auto rec = std::make_unique<BodyRec>();
        rec->rb = rb;
        rec->world = self;
        rec->serial = nextSerial++;
        rec->proxy.body = rec.get();
        rec->compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, rec->compound.get());
        rec->body = std::make_unique<btRigidBody>(info);
        rec->body->setUserPointer(&rec->proxy);
        rec->body->setLinearVelocity(Bt(rb->velocity_));
        rec->body->setAngularVelocity(Bt(rb->angularVelocity_));
        rb->handle.record = rec.get();
        bodies.push_back(std::move(rec));
        dirty = true;
    }

    void RemoveBody(Rigidbody* rb) {
        BodyRec* rec = RecordOf(rb);
        if (!rec || rec->world != self) return;
        rb->velocity_ = Glm(rec->body->getLinearVelocity());
        rb->angularVelocity_ = Glm(rec->body->getAngularVelocity());
        rec->removed = true;
        rb->handle.record = nullptr;
        if (rec->inWorld) world.removeRigidBody(rec->body.get());
        rec->inWorld = false;
        for (auto& c : colliders)
            if (c->body == rec) c->body = nullptr;
        for (auto& b : bodies)
            if (b->carrier == rec) b->carrier = nullptr;
        auto it = std::find_if(bodies.begin(), bodies.end(), [rec](auto& p) { return p.get() == rec; });
        deadBodies.push_back(std::move(*it));
        bodies.erase(it);
        dirty = true;
    }

    // --- sync ------------------------------------------------------------------------

    // Moves records whose objects went to another scene (DontDestroyOnLoad) into that world.
    void Migrate() {
        Scene* mine = &self->scene();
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

    // What a collider's shape is made from now, in its record's terms.
    void ShapeInputs(const ColliderRec& r, glm::vec3& dims, glm::vec3& scale) const {
        scale = r.c->transform()->LossyScale();
        switch (r.kind) {
            case ShapeKind::Box: dims = static_cast<const BoxCollider*>(r.c)->size; break;
            case ShapeKind::Sphere: dims = glm::vec3(static_cast<const SphereCollider*>(r.c)->radius, 0.f, 0.f); break;
            case ShapeKind::Terrain: {
                auto* t = static_cast<const TerrainCollider*>(r.c);
                dims = glm::vec3(float(t->resolution), t->size.x, t->size.y);
                scale = glm::vec3(1.f);
                break;
            }
            case ShapeKind::None: dims = glm::vec3(0.f); break;
        }
    }

    // Every step: catches what game code changed since the last one.
    void CheckChanges(const QueryScope* scope) {
        for (auto& r : colliders) {
            Collider* c = r->c;
            if (scope && !scope->Sees(*r)) continue;
            if (r->kind != ShapeKind::Terrain && !ChainIntact(r->chain, c->transform(), r->body == nullptr))
                dirty = true;
            glm::vec3 dims(0.f), scale(1.f);
            ShapeInputs(*r, dims, scale);
            if (dims != r->dims || scale != r->scale || c->center != r->center) {
                r->needsShape = true;
                dirty = true;
            }
            if (c->isTrigger != r->trigger || LayerOf(c->gameObject()->layer) != r->layer) dirty = true;
        }
        for (auto& b : bodies) {
            const Transform* p = b->rb->transform()->parent();
            if (!ChainIntact(b->chain, p, b->carrier == nullptr)) dirty = true;
        }
    }

    void BuildShape(ColliderRec& r) {
        r.needsShape = false;
        if (r.shape) retiredShapes.push_back(std::move(r.shape));
        Collider* c = r.c;
        ShapeInputs(r, r.dims, r.scale);
        r.center = c->center;
        switch (r.kind) {
            case ShapeKind::Box: {
                glm::vec3 half = glm::max(glm::abs(r.dims * r.scale) * 0.5f, glm::vec3(kMinExtent));
                if (!Finite(half)) break;
                auto box = std::make_unique<btBoxShape>(Bt(half));
                // The margin sits inside the box; keep it from eating thin boxes.
                box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
                r.shape = std::move(box);
                break;
            }
            case ShapeKind::Sphere: {
                glm::vec3 s = glm::abs(r.scale);
                float radius = std::max(r.dims.x * std::max({s.x, s.y, s.z}), kMinExtent);
                if (!std::isfinite(radius)) break;
                r.shape = std::make_unique<btSphereShape>(radius);
                break;
            }
            case ShapeKind::Terrain: {
                auto* t = static_cast<const TerrainCollider*>(c);
                if (!t->valid()) {
                    Log::Warning("physics", "terrain '" + c->gameObject()->name + "' has " +
                                                std::to_string(t->heights.size()) + " samples for resolution " +
                                                std::to_string(t->resolution) + " and size " +
                                                std::to_string(t->size.x) + "x" + std::to_string(t->size.y) +
                                                "; it takes no part");
                    break;
                }
                r.heights = t->heights;
                auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
                int n = t->resolution;
                auto hf = std::make_unique<btHeightfieldTerrainShape>(n, n, r.heights.data(), *lo, *hi, 1, false);
                hf->setLocalScaling(btVector3(t->size.x / float(n - 1), 1.f, t->size.y / float(n - 1)));
                // Bullet centres the field on its box; put its corner back on the object.
                r.terrainOffset = glm::vec3(t->size.x * 0.5f, (*lo + *hi) * 0.5f, t->size.y * 0.5f);
                r.shape = std::move(hf);
                break;
            }
            case ShapeKind::None: break;
        }
    }

    // World pose of a collider's shape, from its own transform.
    void ShapePose(const ColliderRec& r, glm::vec3& p, glm::quat& q) const {
        Transform* t = r.c->transform();
        if (r.kind == ShapeKind::Terrain) {
            p = t->Position() + r.terrainOffset;
            q = glm::quat(1.f, 0.f, 0.f, 0.f);
            return;
        }
        p = r.c->center == glm::vec3(0.f) ? t->Position() : t->TransformPoint(r.c->center);
        q = t->Rotation();
    }

    // Pose of a solid child relative to its body.
    void ChildPose(const ColliderRec& r, const BodyRec& b, glm::vec3& p, glm::quat& q) const {
        if (r.onBodyObject) {
            p = r.c->center * r.scale;
            q = glm::quat(1.f, 0.f, 0.f, 0.f);
            return;
        }
        Transform* bt = b.rb->transform();
        glm::vec3 wp;
        glm::quat wq;
        ShapePose(r, wp, wq);
        glm::quat inv = glm::inverse(bt->Rotation());
        p = inv * (wp - bt->Position());
        q = glm::normalize(inv * wq);
    }

    void Resolve() {
        dirty = false;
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
        std::vector<std::vector<ColliderRec*>> solids(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot = i;

        for (auto& rp : colliders) {
            ColliderRec& r = *rp;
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
                continue;
            }
            Proxy want{body, &r, layer, trigger};
            if (r.object && !rebuilt && r.proxy == want) continue;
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
    }

    void RebuildCompound(BodyRec& b) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
        b.needsAdd = true;
        auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 1, int(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& s = *b.solids[i];
            s.child = int(i);
            glm::vec3 p;
            glm::quat q;
            ChildPose(s, b, p, q);
            s.pos = p;
            s.rot = q;
            s.posed = true;
            compound->addChildShape(Bt(p, q), s.shape.get());
        }
        // One collider on the body's own object, unshifted: Bullet collides the bare shape
        // faster than a one-child compound, and gets its true inertia.
        bool direct = b.solids.size() == 1 && b.solids[0]->onBodyObject && b.solids[0]->center == glm::vec3(0.f);
        b.body->setCollisionShape(direct ? b.solids[0]->shape.get() : static_cast<btCollisionShape*>(compound.get()));
        retiredCompounds.push_back(std::move(b.compound));
        b.compound = std::move(compound);
    }

    // Pushes the Rigidbody's fields into Bullet; re-adds the body when its kind changed.
    void ApplyBody(BodyRec& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        bool kinematic = rb.isKinematic || b.carrier;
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
    void PushBodyPose(BodyRec& b, bool force) {
        Transform* t = b.rb->transform();
        glm::vec3 p = t->Position();
        glm::quat q = t->Rotation();
        if (!force && p == b.pos && q == b.rot) return;
        btTransform x = Bt(p, q);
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
    void RefreshAabb(btCollisionObject& o) {
        if (o.getBroadphaseHandle()) world.updateSingleAabb(&o);
    }

    void PushPoses(const QueryScope* scope) {
        for (auto& b : bodies) {
            if (scope && !scope->Sees(*b)) continue;
            ApplyBody(*b);
            PushBodyPose(*b, false);
            bool moved = false;
            for (ColliderRec* s : b->solids) {
                if (s->onBodyObject) continue;
                glm::vec3 p;
                glm::quat q;
                ChildPose(*s, *b, p, q);
                if (p == s->pos && q == s->rot) continue;
                s->pos = p;
                s->rot = q;
                b->compound->updateChildTransform(s->child, Bt(p, q), false);
                moved = true;
            }
            if (moved) {
                b->compound->recalculateLocalAabb();
                b->body->activate(true);
                RefreshAabb(*b->body);
            }
        }
        for (auto& r : colliders) {
            if (!r->object || (scope && !scope->Sees(*r))) continue;
            glm::vec3 p;
            glm::quat q;
            ShapePose(*r, p, q);
            if (r->posed && p == r->pos && q == r->rot) continue;
            btTransform x = Bt(p, q);
            r->object->setWorldTransform(x);
            r->object->setInterpolationWorldTransform(x);
            r->pos = p;
            r->rot = q;
            r->posed = true;
            RefreshAabb(*r->object);
        }
    }

    // Everything, or (with a scope) what one query can see.
    void Sync(const QueryScope* scope = nullptr) {
        Migrate();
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
        CheckChanges(scope);
        if (dirty) Resolve();
        PushPoses(scope);
    }

    void UpdateAabbsForQuery() {
        if (!aabbStale) return;
        world.updateAabbs();
        aabbStale = false;
    }

    // --- step ------------------------------------------------------------------------

    void WriteBack() {
        for (auto& b : bodies) {
            if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
            const btTransform& x = b->body->getWorldTransform();
            Transform* t = b->rb->transform();
            t->SetPosition(Glm(x.getOrigin()));
            t->SetRotation(Glm(x.getRotation()));
            // Read back what the transform holds, so an unchanged transform compares equal next step.
            b->pos = t->Position();
            b->rot = t->Rotation();
            RefreshAabb(*b->body);
        }
    }

    // Bullet's heightfield is a bare surface: a body shoved more than half way through it
    // is pushed on down and falls out of the world. Below the surface counts as inside the
    // ground, so such a body is set back on top and loses its downward speed.
    void KeepAboveTerrain() {
        for (auto& r : colliders) {
            if (r->kind != ShapeKind::Terrain || !r->object || r->trigger) continue;
            auto* t = static_cast<const TerrainCollider*>(r->c);
            const glm::vec3 o = t->transform()->Position();
            for (auto& b : bodies) {
                if (!b->inWorld || b->kinematic || b->solids.empty() || !LayersCollide(b->layer, r->layer)) continue;
                btVector3 lo, hi;
                b->body->getAabb(lo, hi);
                const glm::vec3 c = Glm((lo + hi) * 0.5f);
                if (c.x < o.x || c.z < o.z || c.x > o.x + t->size.x || c.z > o.z + t->size.y) continue;
                const float ground = t->SampleHeight(c.x, c.z);
                if (!(c.y < ground)) continue;
                btTransform x = b->body->getWorldTransform();
                x.getOrigin() += btVector3(0.f, ground - lo.y(), 0.f);
                b->body->setWorldTransform(x);
                b->body->setInterpolationWorldTransform(x);
                if (b->body->getMotionState()) b->body->getMotionState()->setWorldTransform(x);
                btVector3 v = b->body->getLinearVelocity();
                if (v.y() < 0.f) b->body->setLinearVelocity(btVector3(v.x(), 0.f, v.z()));
                b->body->activate(true);
                if (!b->warnedTerrain)
                    Log::Warning("physics", "'" + b->rb->gameObject()->name + "' was below the terrain '" +
                                                t->gameObject()->name + "'; set back on top of it");
                b->warnedTerrain = true;
            }
        }
    }

    static glm::vec3 VelocityOf(const ColliderRec* r) {
        if (!r->body || r->body->kinematic) return glm::vec3(0.f);
        return Glm(r->body->body->getLinearVelocity());
    }

    void ScanContacts() {
        scratch.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int np = m->getNumContacts();
            if (np == 0) continue;
            auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
            auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
            if (!pa || !pb) continue;
            bool trigger = pa->trigger || pb->trigger;
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                float d = pt.getDistance();
                if (trigger ? !(d < 0.f) : !(d <= kTouchDistance)) continue;
                ColliderRec* ca = pa->collider ? pa->collider : ChildCollider(pa->body, pt.m_index0);
                ColliderRec* cb = pb->collider ? pb->collider : ChildCollider(pb->body, pt.m_index1);
                if (!ca || !cb || ca == cb || ca->removed || cb->removed) continue;
                glm::vec3 normal = Glm(pt.m_normalWorldOnB);  // from b towards a
                Pair p{ca, cb, trigger, Glm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f), normal,
                       VelocityOf(ca) - VelocityOf(cb)};
                if (cb->serial < ca->serial) {
                    std::swap(p.a, p.b);
                    p.normal = -p.normal;
                    p.relativeVelocity = -p.relativeVelocity;
                }
                scratch.push_back(p);
                if (pa->collider && pb->collider) break;  // one point names the pair
            }
        }
        std::sort(scratch.begin(), scratch.end());
        scratch.erase(std::unique(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.SameKey(y); }),
                      scratch.end());

        events.clear();
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < scratch.size()) {
            if (j == scratch.size() || (i < pairs.size() && pairs[i] < scratch[j])) {
                events.push_back({EventKind::Exit, pairs[i++]});
            } else if (i == pairs.size() || scratch[j] < pairs[i]) {
                events.push_back({EventKind::Enter, scratch[j++]});
            } else {
                if (scratch[j].trigger) events.push_back({EventKind::Stay, scratch[j]});
                ++i;
                ++j;
            }
        }
        pairs.swap(scratch);
    }

    // Calls the hook on every live component of `g` that overrides it.
    void Deliver(GameObject* g, const ContactEvent& e, ColliderRec* other, const Collision& collision) {
        const auto& comps = g->components();
        uint32_t bit = e.pair.trigger ? hook::Trigger : hook::Collision;
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!(c->hooks() & bit) || !c->isActiveAndEnabled()) continue;
            if (other->removed) return;
            Collider& oc = *other->c;
            Collision col = collision;
            switch (e.kind) {
                case EventKind::Enter:
                    if (e.pair.trigger) Engine::Guard(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(oc); });
                    else Engine::Guard(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
                    break;
                case EventKind::Stay:
                    Engine::Guard(c, "OnTriggerStay", [&] { c->OnTriggerStay(oc); });
                    break;
                case EventKind::Exit:
                    if (e.pair.trigger) Engine::Guard(c, "OnTriggerExit", [&] { c->OnTriggerExit(oc); });
                    else Engine::Guard(c, "OnCollisionExit", [&] { c->OnCollisionExit(col); });
                    break;
            }
        }
    }

    void DeliverSide(const ContactEvent& e, ColliderRec* self_, ColliderRec* other, float sign) {
        if (self_->removed || other->removed) return;
        Collision col;
        col.collider = other->c;
        col.gameObject = other->c->gameObject();
        if (e.kind != EventKind::Exit) {
            col.point = e.pair.point;
            col.normal = e.pair.normal * sign;
        }
        col.relativeVelocity = e.pair.relativeVelocity * sign;
        GameObject* own = self_->c->gameObject();
        GameObject* bodyObject = self_->body ? self_->body->rb->gameObject() : nullptr;
        Deliver(own, e, other, col);
        if (bodyObject && bodyObject != own && !self_->removed && self_->body && !self_->body->removed)
            Deliver(bodyObject, e, other, col);
    }

    void Dispatch() {
        if (events.empty()) return;
        dispatching = true;
        // Callbacks may add contacts' worth of events through queries; work on our own copy.
        std::vector<ContactEvent> todo;
        todo.swap(events);
        for (const ContactEvent& e : todo) {
            DeliverSide(e, e.pair.a, e.pair.b, 1.f);
            DeliverSide(e, e.pair.b, e.pair.a, -1.f);
        }
        dispatching = false;
        todo.clear();
        events.swap(todo);
    }

    void Step(float dt) {
        Sync();
        world.stepSimulation(dt, 0, dt);
        aabbStale = true;
        KeepAboveTerrain();
        WriteBack();
        ScanContacts();
        Dispatch();
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0.f)) return;
    impl_->Step(dt);
}

void PhysicsWorld::OnSceneUnload() {
    // Objects that left for another scene keep their colliders there.
    impl_->Migrate();
    impl_->events.clear();
}

void PhysicsWorld::Sync() { impl_->Sync(); }

namespace {

// Whether a ray or sweep on the layers of `mask` looks at this broadphase object at all.
bool QuerySees(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers, bool bodies) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
    if (!p) return false;
    if (p->trigger && !triggers) return false;
    if (p->collider) return (mask >> p->collider->layer) & 1u;
    return bodies && !p->body->solids.empty();
}

// The collider a hit names (a body's hit child), or nullptr when the query does not count it.
ColliderRec* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info, uint32_t mask) {
    auto* p = static_cast<const Proxy*>(o->getUserPointer());
    ColliderRec* c = p->collider;
    if (!c) c = ChildCollider(p->body, info ? info->m_triangleIndex : 0);
    if (!c || c->removed || !((mask >> c->layer) & 1u)) return nullptr;
    return c;
}

void FillHit(RaycastHit& hit, const ColliderRec& c, const btVector3& point, const btVector3& normal, float fraction,
             float maxDistance) {
    hit.collider = c.c;
    hit.point = Glm(point);
    glm::vec3 n = Glm(normal);
    hit.normal = glm::length(n) > 0.f ? glm::normalize(n) : n;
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
            if (!c) return m_closestHitFraction;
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
    OverlapSphere(origin, radius, layerMask, inside);
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        uint32_t mask;
        bool triggers;
        bool bodies;
        const std::vector<Collider*>* skip;
        ColliderRec* found = nullptr;
        Callback(const btVector3& f, const btVector3& t) : ClosestConvexResultCallback(f, t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return QuerySees(proxy, mask, triggers, bodies); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            ColliderRec* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo, mask);
            if (!c || std::find(skip->begin(), skip->end(), c->c) != skip->end()) return m_closestHitFraction;
            found = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };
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
    FillHit(hit, *cb.found, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction, maxDistance);
    return true;
}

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
            if (cp.getDistance() > kOverlapSlop) return 0;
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
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (ColliderRec* c : cb.found) out.push_back(c->c);
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::contactPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::Add(Collider* c) { impl_->AddCollider(c); }
void PhysicsWorld::Remove(Collider* c) { impl_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody* rb) { impl_->AddBody(rb); }
void PhysicsWorld::Remove(Rigidbody* rb) { impl_->RemoveBody(rb); }
void PhysicsWorld::MarkDirty() { impl_->dirty = true; }

}  // namespace prowl
