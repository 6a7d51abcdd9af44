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
#include <btBulletCollisionCommon.h>

namespace prowl::physics_detail {

// Put into a dispatcher, it takes over the (sphere, box) and (sphere, terrain) pairs in
// both orders. It must outlive the algorithms it makes: declare it before the world.
class TriggerContacts {
public:
    TriggerContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

    enum class Kind { Box, Ground };
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        Kind kind = Kind::Box;
        bool sphereSecond = false;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    CreateFunc funcs_[4];
};

}  // namespace prowl::physics_detail
