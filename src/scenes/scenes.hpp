#pragma once
namespace prowl {
// Registers the builders of "Splash", "MainMenu", "GamePlay" and "GamePlay_freeMood".
void RegisterScenes();
}  // namespace prowl
