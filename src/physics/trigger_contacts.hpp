#pragma once
// Internal to the physics library: cheaper contacts for pairs with a trigger sphere.
// A trigger only needs to know whether it touches the other object, not every point of
// the contact, yet Bullet runs its general tests on them: GJK and EPA for a sphere
// against a box (every detection sphere against every animal body near it) and a
// per-triangle pass for a sphere against a heightfield (hundreds of terrain triangles
// under a detection sphere of a dozen metres).
// - Sphere and box, either of them the trigger: the exact overlap of the sphere with
//   the box as Bullet sees it (its core grown by its margin), one contact point.
// - Trigger sphere and heightfield: when the ground straight under (or over) the
//   sphere's centre lies inside the sphere, one contact point there; otherwise Bullet's
//   own test decides.
// Pairs without a trigger keep the configuration's own algorithms.
// These pairs keep no Bullet manifold: each algorithm keeps its one answer in a small
// TriggerTouch, listed by TriggerContacts for the contact scan. A manifold is a kilobyte
// rewritten every step, and with hundreds of animals they no longer fit the cache.
#include <vector>

#include <btBulletCollisionCommon.h>

namespace prowl::physics_detail {

// A trigger pair's latest answer, as a manifold's one contact point would give it.
struct TriggerTouch {
    const btCollisionObject* object0 = nullptr;  // the pair's objects (a compound's own object for a child)
    const btCollisionObject* object1 = nullptr;
    int index0 = -1, index1 = -1;  // compound child indices, -1 for a plain shape
    bool touching = false;
    btScalar depth = 0;  // negative while they overlap
    btVector3 pointOnA, pointOnB;
    btVector3 normalOnB;  // from object1 toward object0
    size_t slot = 0;  // place in TriggerContacts::touches()
};

// Put into a dispatcher, it takes over the (sphere, box) and (sphere, terrain) pairs in
// both orders. It must outlive the algorithms it makes: declare it before the world.
class TriggerContacts {
public:
    TriggerContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    TriggerContacts(const TriggerContacts&) = delete;
    TriggerContacts& operator=(const TriggerContacts&) = delete;

    // Every live trigger pair's answer, in no particular order.
    const std::vector<TriggerTouch*>& touches() const { return touches_; }
    void Enlist(TriggerTouch* t);
    void Drop(TriggerTouch* t);
    size_t poolElementSize() const { return poolElementSize_; }

    enum class Kind { Box, Ground };
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        TriggerContacts* owner = nullptr;
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        Kind kind = Kind::Box;
        bool sphereSecond = false;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    CreateFunc funcs_[4];
    std::vector<TriggerTouch*> touches_;
    size_t poolElementSize_;
};

}  // namespace prowl::physics_detail
