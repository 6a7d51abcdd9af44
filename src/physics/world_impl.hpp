#pragma once
// Internal to the physics library: what a PhysicsWorld holds (the Bullet world, its
// records and contact pairs) and the steps of its work, defined by job in world_records.cpp
// (records), world_shapes.cpp (shapes and poses), world_sync.cpp (pushing game-side
// changes into Bullet), world_step.cpp (the step, contacts and their calls) and
// world_queries.cpp (rays, sweeps, overlaps).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform_journal.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/pair_index.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/trigger_contacts.hpp"
#include "physics/world_records.hpp"

namespace prowl::physics_detail {

// A solid contact point closer than this (metres) counts as touching; Bullet keeps points a
// little apart, and resting bodies hover around zero, so a small band keeps contacts steady.
constexpr float kTouchDistance = 0.01f;
// Overlap queries accept points this close, to absorb GJK rounding on exact touches.
constexpr float kOverlapSlop = 1e-4f;
constexpr float kMinExtent = 1e-3f;
constexpr float kBroadphaseMargin = 0.5f;  // metres; Bullet's setting is global
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

inline bool LayersCollide(int a, int b) { return (Physics::LayerCollisionMask(a) >> b) & 1u; }
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Drops Bullet pairs that our contact rules never report.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct Pair {
    ColliderRec* a;  // lower serial
    ColliderRec* b;
    uint64_t sa, sb;  // their serials, so sorting reads no record
    bool trigger;
    glm::vec3 point;
    glm::vec3 normal;  // towards a
    glm::vec3 relativeVelocity;  // a's minus b's
    bool operator<(const Pair& o) const {
        if (sa != o.sa) return sa < o.sa;
        if (sb != o.sb) return sb < o.sb;
        return trigger < o.trigger;
    }
};

// A pair's key and its place among the collected pairs.
struct PairKey {
    uint64_t sa, sbTrigger;  // b's serial doubled, plus one for a trigger
    uint32_t at;
    bool operator<(const PairKey& o) const { return sa != o.sa ? sa < o.sa : sbTrigger < o.sbTrigger; }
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

}  // namespace prowl::physics_detail

namespace prowl {

struct PhysicsWorld::Impl {
    using BodyRec = physics_detail::BodyRec;
    using ColliderRec = physics_detail::ColliderRec;
    using Pair = physics_detail::Pair;
    using ContactEvent = physics_detail::ContactEvent;
    using QueryScope = physics_detail::QueryScope;

    PhysicsWorld* self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    physics_detail::TriggerContacts triggerContacts{dispatcher, config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::PairFilter filter;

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
    std::vector<Pair> sorted;
    std::vector<physics_detail::PairKey> sortKeys;
    physics_detail::PairIndex pairIndex;
    std::vector<uint8_t> kept;
    std::vector<uint32_t> keptOrder;
    std::vector<ContactEvent> events;

    // What a sync looks at: only the records whose inputs were written since the last sync
    // that saw them. Transform writes come from the engine's journal, through `watches`
    // (every transform a record's pose, scale or chain depends on: its own and all
    // ancestors; the journal lists no other); collider and body field writes come from the
    // component. A pending record waits in the buckets of the (layer, trigger) it has in
    // Bullet and it has now, so a query looks only at buckets it can see. The step takes
    // every bucket, and every body written since the last step (`stepBodies`). A full
    // journal (a fifth world) leaves every sync to look at everything.
    struct Watch {
        const Transform* parent = nullptr;  // as mapped: a new parent means a new chain
        std::vector<ColliderRec*> colliders;
        std::vector<BodyRec*> bodies;
    };
    static constexpr int kBuckets = 64;
    TransformJournal journal;
    std::vector<Transform*> written;
    std::deque<Watch> watches;  // each one the journal's note on its transform
    bool watchesStale = true;
    std::vector<ColliderRec*> pendingColliders[kBuckets];
    std::vector<BodyRec*> pendingBodies[kBuckets];
    std::vector<BodyRec*> stepBodies;  // written since the last step, whatever a query took
    uint64_t pendingUsed = 0;  // buckets that may hold entries
    std::vector<ColliderRec*> seenColliders;
    std::vector<BodyRec*> seenBodies;

    explicit Impl(PhysicsWorld* s);
    ~Impl();

    // Records (world_records.cpp).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void Migrate();

    // Shapes and poses (world_shapes.cpp).
    void ShapeInputs(const ColliderRec& r, glm::vec3& dims, glm::vec3& scale) const;
    void BuildShape(ColliderRec& r);
    void ShapePose(const ColliderRec& r, glm::vec3& p, glm::quat& q) const;
    void ChildPose(const ColliderRec& r, const BodyRec& b, glm::vec3& p, glm::quat& q) const;
    static bool KinematicNow(const BodyRec& b);
    static bool CompoundOutdated(const BodyRec& b);
    void RebuildCompound(BodyRec& b);

    // Game-side changes into Bullet (world_sync.cpp).
    void CheckChanges(const QueryScope* scope);
    void Resolve();
    void ResolveCarriers();
    void ResolveCollider(ColliderRec& r, std::vector<std::vector<ColliderRec*>>& solids);
    void ApplyBody(BodyRec& b);
    void PushBodyPose(BodyRec& b, bool force);
    void RefreshAabb(btCollisionObject& o);
    void PushPoses(const QueryScope* scope);
    void CheckCollider(ColliderRec& r);
    void CheckBody(const BodyRec& b);
    void PushBody(BodyRec& b);
    void PushCollider(ColliderRec& r);
    void Sync(const QueryScope* scope = nullptr);
    void SyncQuery(const QueryScope& scope);
    void SyncStep();
    void SyncWorldSettings();
    void UpdateAabbsForQuery();

    // Pending records (world_pending.cpp).
    void RebuildWatches();
    void WatchNow();
    void TakeWritten();
    void MarkPending(ColliderRec& r);
    void MarkPending(BodyRec& b);
    void GatherPending(const QueryScope& scope);
    void ForgetPending(const void* rec);
    void ClearPending();

    // The step and its contacts (world_step.cpp).
    void WriteBack();
    void KeepAboveTerrain();
    static glm::vec3 VelocityOf(const ColliderRec* r);
    bool Collect(const btCollisionObject* o0, const btCollisionObject* o1, int index0, int index1, float d,
                 const btVector3& onA, const btVector3& onB, const btVector3& normalOnB);
    void ScanContacts();
    void Deliver(GameObject* g, const ContactEvent& e, ColliderRec* other, const Collision& collision);
    void DeliverSide(const ContactEvent& e, ColliderRec* self_, ColliderRec* other, float sign);
    void Dispatch();
    void Step(float dt);
};

}  // namespace prowl
