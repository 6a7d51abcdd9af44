#pragma once
// Builds the UI's draw data (engine/ui_draw_data.hpp) from the live canvases.
#include "engine/ui_draw_data.hpp"

namespace prowl {

class Scene;

// Replaces `out` with the triangles of every live canvas of `scene` and of the scene
// that survives loads, for a window of windowWidth x windowHeight pixels, lowest
// sortingOrder first. The textures stay owned by the UI and live for the process.
void BuildUiDrawList(Scene& scene, int windowWidth, int windowHeight, UiDrawList& out);

}  // namespace prowl
