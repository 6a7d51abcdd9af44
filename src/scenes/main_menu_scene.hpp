#pragma once
// The menu scene: UI_Controller with every panel it switches, the level list with its
// loading overlay, the settings pop-up, the first-run notices, the display options,
// and the camera and show pieces of the 3D backdrop.
#include <span>

#include "scenes/menu_panels.hpp"
#include "ui/layout_file.hpp"

namespace prowl {

class Scene;

void BuildMainMenuScene(Scene& scene);
// The same menu from a panel table and a layout of one's own.
void BuildMainMenuScene(Scene& scene, std::span<const MenuPanelEntry> panels, LayoutFile layout);

}  // namespace prowl
