/*
 * Answers touch tests for sphere pairs that involve a trigger. When Bullet asks for a pair's
 * algorithm, CreateFunc either passes the request to the stock creator or builds a SphereAlgorithm
 * subclass, whose constructor lists its TriggerTouch with the owner. Each processCollision call
 * resets that touch and fills it through Touch on an overlap, and the destructor takes it off the
 * list. The listed pointers lead into the algorithms themselves, so an entry is valid only while
 * its algorithm lives.
 */
#include "physics/trigger_contacts.hpp"

#include <algorithm>
#include <new>

#include <LinearMath/btPoolAllocator.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

namespace prowl::physics_detail {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

// Keeps the pair's answer in a TriggerTouch listed with the owner; sphereSecond: the
// sphere is the second object.
ATTRIBUTE_ALIGNED16(class) SphereAlgorithm : public btCollisionAlgorithm {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    SphereAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                    const btCollisionObjectWrapper* body1, bool sphereSecond, TriggerContacts& owner)
        : btCollisionAlgorithm(ci), owner_(owner), sphereSecond_(sphereSecond) {
        touch_.object0 = body0->getCollisionObject();
        touch_.object1 = body1->getCollisionObject();
        owner_.Enlist(&touch_);
    }
    ~SphereAlgorithm() override { owner_.Drop(&touch_); }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

protected:
    // The one contact a sphere pair reports: `spot` on the other shape, `towardSphere` the
    // unit normal from it to the sphere's centre, `depth` negative while they overlap. In
    // Bullet's convention the normal runs from the second object toward the first, at a
    // point on the second.
    void Touch(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btVector3& centre,
               btScalar radius, const btVector3& spot, const btVector3& towardSphere, btScalar depth) {
        touch_.touching = true;
        touch_.index0 = body0->m_index;
        touch_.index1 = body1->m_index;
        touch_.depth = depth;
        // Take a box top at y 0 and a sphere of radius 2 centred at y 1.5, so depth is -0.5.
        // Sphere first: the normal is up, pointOnB is the spot at y 0 and pointOnA the sphere's
        // lowest point at y -0.5. Sphere second: the normal is down and the two points swap.
        touch_.normalOnB = sphereSecond_ ? -towardSphere : towardSphere;
        touch_.pointOnB = sphereSecond_ ? centre - towardSphere * radius : spot;
        touch_.pointOnA = touch_.pointOnB + touch_.normalOnB * depth;
    }

    TriggerTouch touch_;
    TriggerContacts& owner_;
    bool sphereSecond_;
};

ATTRIBUTE_ALIGNED16(class) SphereBoxAlgorithm : public SphereAlgorithm {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    using SphereAlgorithm::SphereAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult*) override {
        const btCollisionObjectWrapper* sphereWrap = sphereSecond_ ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = sphereSecond_ ? body0 : body1;
        // The casts are unchecked: they hold because each CreateFunc is registered for one ordered
        // pair of shape types with the matching sphereSecond.
        const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btTransform& boxPose = boxWrap->getWorldTransform();
        const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();
        const btScalar radius = sphere->getRadius();

        // Cleared before any return, so a miss can't leave the last answer standing; the other
        // fields do keep old values and mean nothing until touching is set.
        touch_.touching = false;
        // Bullet's box is its core grown by the margin; the sphere is its centre grown by its radius.
        const btVector3 local = boxPose.invXform(centre);
        const btVector3& half = box->getHalfExtentsWithoutMargin();
        const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                                std::clamp(local.z(), -half.z(), half.z()));
        const btVector3 offset = local - nearest;
        const btScalar reach = radius + box->getMargin();
        const btScalar gap2 = offset.length2();
        // Compared squared to spare a root on misses. An exact graze is no touch, and the negated
        // form also turns away NaN.
        if (!(gap2 < reach * reach)) return;
        const btScalar gap = btSqrt(gap2);
        btVector3 normal;  // box space, toward the sphere
        if (gap > SIMD_EPSILON) {
            normal = offset / gap;
        } else {
            // The centre is inside the core: out through the nearest face.
            const btVector3 room = half - local.absolute();
            // The axis with the least room wins, x before y before z on ties. With half (1, 2, 3)
            // and local (0.5, 0, -2.9), room is (0.5, 2, 0.1), so the normal is -z.
            const int axis = room.x() <= room.y() && room.x() <= room.z() ? 0 : room.y() <= room.z() ? 1 : 2;
            normal.setZero();
            normal[axis] = local[axis] < 0 ? -1 : 1;
        }
        const btVector3 towardSphere = boxPose.getBasis() * normal;
        const btVector3 spot = boxPose(nearest + normal * box->getMargin());
        Touch(body0, body1, centre, radius, spot, towardSphere, gap - reach);
    }
};

// The surface point on the vertical line through `p` (shape space) nearest to it, among
// the triangles the field hands out for that column.
struct Column : btTriangleCallback {
    btVector3 p;
    btScalar best = BT_LARGE_FLOAT;  // distance to that point
    btScalar above = 0;              // +1: p lies above the surface there, -1: below
    bool found = false;

    // Solves for p's weights u and v along two triangle edges in the xz plane, then reads the
    // height there. For corners (0, 1, 0), (1, 2, 0), (0, 3, 1) and p (0.25, 5, 0.5), u is 0.25
    // and v 0.5, so y is 1 + 0.25 + 1 = 2.25 and gap 2.75, with p above.
    void processTriangle(btVector3* t, int, int) override {
        const btScalar ax = t[0].x(), az = t[0].z();
        const btScalar e0x = t[1].x() - ax, e0z = t[1].z() - az;
        const btScalar e1x = t[2].x() - ax, e1z = t[2].z() - az;
        const btScalar det = e0x * e1z - e1x * e0z;
        if (btFabs(det) < SIMD_EPSILON) return;
        const btScalar px = p.x() - ax, pz = p.z() - az;
        const btScalar u = (px * e1z - e1x * pz) / det;
        const btScalar v = (e0x * pz - px * e0z) / det;
        // Rounding could otherwise drop a point on a shared edge from both triangles; being
        // accepted by both does no harm, as only a smaller gap replaces the best.
        const btScalar slack = btScalar(1e-5);
        if (u < -slack || v < -slack || u + v > 1 + slack) return;
        const btScalar y = t[0].y() + u * (t[1].y() - t[0].y()) + v * (t[2].y() - t[0].y());
        const btScalar gap = btFabs(y - p.y());
        if (gap < best) {
            best = gap;
            above = p.y() >= y ? 1 : -1;
            found = true;
        }
    }
};

ATTRIBUTE_ALIGNED16(class) SphereGroundAlgorithm : public SphereAlgorithm {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    SphereGroundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, bool sphereSecond, TriggerContacts& owner)
        : SphereAlgorithm(ci, body0, body1, sphereSecond, owner), full_(ci, body0, body1, sphereSecond) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        const btCollisionObjectWrapper* sphereWrap = sphereSecond_ ? body1 : body0;
        const btCollisionObjectWrapper* groundWrap = sphereSecond_ ? body0 : body1;
        const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
        const auto* ground = static_cast<const btConcaveShape*>(groundWrap->getCollisionShape());
        const btTransform& groundPose = groundWrap->getWorldTransform();
        const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();
        const btScalar radius = sphere->getRadius();

        Column column;
        column.p = groundPose.invXform(centre);
        btVector3 lo, hi;
        ground->getAabb(btTransform::getIdentity(), lo, hi);
        const btScalar e = btScalar(1e-3);
        // The box is a thin column over the shape's whole height, so the surface is found however
        // far above or below the centre it lies.
        ground->processAllTriangles(&column, btVector3(column.p.x() - e, lo.y(), column.p.z() - e),
                                    btVector3(column.p.x() + e, hi.y(), column.p.z() + e));
        touch_.touching = false;
        // No surface under the centre, or one no nearer than the radius, does not prove a miss: a
        // slope beside the sphere may still reach it. touching then stays false and the answer
        // goes into full_'s manifold.
        if (!column.found || !(column.best < radius)) {
            full_.processCollision(body0, body1, info, out);
            return;
        }
        // Drops points left from an earlier full test; otherwise the pair would be reported by
        // both the manifold and the touch.
        full_.clearCache();
        const btVector3 up = groundPose.getBasis().getColumn(1);
        // With the centre 2 above the ground, spot is 2 down along the shape's y axis; with it 2
        // below, spot is 2 up and towardSphere points down.
        const btVector3 spot = centre - up * (column.above * column.best);
        const btVector3 towardSphere = column.best > SIMD_EPSILON ? (centre - spot) / column.best : up;
        Touch(body0, body1, centre, radius, spot, towardSphere, column.best - radius);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { full_.getAllContactManifolds(manifolds); }

private:
    btConvexConcaveCollisionAlgorithm full_;
};

template <class A>
btCollisionAlgorithm* Make(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool sphereSecond, TriggerContacts& owner) {
    // The dispatcher's pool hands out its fixed element whatever size is asked for; a
    // larger algorithm takes the heap, which the dispatcher's free also accepts.
    void* mem = sizeof(A) <= owner.poolElementSize() ? ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(A))
                                                    : btAlignedAlloc(sizeof(A), 16);
    // Built in raw memory, so no plain delete fits: Bullet runs the destructor, which calls Drop,
    // and then hands the memory back to the dispatcher.
    return new (mem) A(ci, body0, body1, sphereSecond, owner);
}

}  // namespace

btCollisionAlgorithm* TriggerContacts::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                           const btCollisionObjectWrapper* body0,
                                                                           const btCollisionObjectWrapper* body1) {
    if (kind == Kind::Box) {
        if (!IsTrigger(body0) && !IsTrigger(body1)) return fallback->CreateCollisionAlgorithm(ci, body0, body1);
        return Make<SphereBoxAlgorithm>(ci, body0, body1, sphereSecond, *owner);
    }
    // Here the sphere itself must be the trigger; a solid sphere over a trigger heightfield goes
    // to the stock algorithm, unlike the box case, where either object will do.
    if (!IsTrigger(sphereSecond ? body1 : body0)) return fallback->CreateCollisionAlgorithm(ci, body0, body1);
    return Make<SphereGroundAlgorithm>(ci, body0, body1, sphereSecond, *owner);
}

TriggerContacts::TriggerContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config)
    : poolElementSize_(size_t(config.getCollisionAlgorithmPool()->getElementSize())) {
    struct Entry {
        int first, second;
        Kind kind;
        bool sphereSecond;
    };
    const Entry entries[4] = {{SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, Kind::Box, false},
                              {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, Kind::Box, true},
                              {SPHERE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, Kind::Ground, false},
                              {TERRAIN_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, Kind::Ground, true}};
    for (int i = 0; i < 4; ++i) {
        CreateFunc& f = funcs_[i];
        f.owner = this;
        // Taken from the configuration, whose table the registration below does not change, so
        // fallback can't lead back to f.
        f.fallback = config.getCollisionAlgorithmCreateFunc(entries[i].first, entries[i].second);
        f.kind = entries[i].kind;
        f.sphereSecond = entries[i].sphereSecond;
        dispatcher.registerCollisionCreateFunc(entries[i].first, entries[i].second, &f);
    }
}

void TriggerContacts::Enlist(TriggerTouch* t) {
    t->slot = touches_.size();
    touches_.push_back(t);
}

// Constant time: the last entry fills the gap. Dropping A from [A, B, C] gives [C, B] with C's
// slot 0. If t is itself last, the writes change nothing before the pop. t must be listed.
void TriggerContacts::Drop(TriggerTouch* t) {
    TriggerTouch* last = touches_.back();
    touches_[t->slot] = last;
    last->slot = t->slot;
    touches_.pop_back();
}

}  // namespace prowl::physics_detail
