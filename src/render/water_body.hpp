#pragma once
// WaterBody: a round body of water lying on its object's height (a pond). Models ask
// it whether a point is in water and how high the surface is there.
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

class WaterBody : public Component, public DrawRegistry<WaterBody> {
public:
    float radius = 10.f;  // metres from the object's position, across

    // The surface height of the live water over world x, z, if any.
    static bool SurfaceAt(float x, float z, float& height);
};

}  // namespace prowl
