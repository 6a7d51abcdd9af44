#pragma once
// A box collider: `size` in the object's local units, centred on `center`; scaled by the
// object's world scale.
#include "physics/collider.hpp"

namespace prowl {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.f};
};

}  // namespace prowl
