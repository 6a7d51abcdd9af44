#pragma once
// BlobShadow: a soft dark disc on the ground under its object (animals, the home).
// It lies on the terrain below the object when there is one.
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

class BlobShadow : public Component, public DrawRegistry<BlobShadow> {
public:
    float radius = 0.8f;       // metres from the centre to the side
    float length = 1.2f;       // metres from back to front, along the object's forward
    float opacity = 0.5f;      // at the centre
};

}  // namespace prowl
