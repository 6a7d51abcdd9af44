#pragma once
// "RenderDemo": a showcase of the drawing: a meadow with a pond, 300 trees, grass, the
// player's big cat with its cubs and home, and a few dozen wild animals, under a
// morning sky. The benchmark draws the same view.
#include "engine/scene.hpp"

namespace prowl {

struct RenderDemoOptions {
    int trees = 300;
    int animals = 40;       // every animal in the view, the big cat and cubs included
    float hour = 10.f;
    int weather = 0;        // 0 clear (falling leaves), 1 snow, 2 rain
};

void BuildRenderDemo(Scene& scene, const RenderDemoOptions& options = {});

}  // namespace prowl
