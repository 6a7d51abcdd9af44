#pragma once
// A sample screen with every widget and sprite, for looking at the UI as a whole.
namespace prowl {

class Scene;

void BuildUiDemo(Scene& scene);

}  // namespace prowl
