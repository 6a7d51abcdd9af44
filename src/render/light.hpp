#pragma once
// Light: the directional light of a scene (sun or moon). It shines along its
// object's Forward(); the sky sets its colour, strength and direction by the hour.
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "render/draw_registry.hpp"

namespace prowl {

class Light : public Component, public DrawRegistry<Light> {
public:
    Color color{1.f, 0.97f, 0.9f, 1.f};
    float intensity = 1.f;  // multiplier of the colour

    // The first live light, or null.
    static Light* main();
};

}  // namespace prowl
