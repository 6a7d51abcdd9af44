#pragma once
// A box collider: `size` in the object's local units, centred on `center`; scaled by the
// object's world scale.
#include "physics/collider.hpp"

namespace prowl {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) : Collider(o), size(this, o.size) {}
    TrackedValue<glm::vec3, Collider> size{this, glm::vec3(1.f)};
};

}  // namespace prowl
