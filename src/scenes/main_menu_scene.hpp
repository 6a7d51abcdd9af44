#pragma once
// The menu scene: UI_Controller with every panel it switches, the level list with its
// loading overlay, the settings pop-up, the first-run notices, the display options,
// and the camera and show pieces of the 3D backdrop.
namespace prowl {

class Scene;

void BuildMainMenuScene(Scene& scene);

}  // namespace prowl
