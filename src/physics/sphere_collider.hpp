#pragma once
// A sphere collider: `radius` in the object's local units, scaled by the largest
// component of the object's world scale.
#include "physics/collider.hpp"

namespace prowl {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& o) : Collider(o), radius(this, o.radius) {}
    TrackedValue<float, Collider> radius{this, 0.5f};
};

}  // namespace prowl
