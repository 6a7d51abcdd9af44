#pragma once
// The first scene: the game's title over a savanna at dusk while SplashScreen counts
// its seconds down to the menu, and the two services that outlive it.
namespace prowl {

class Scene;

void BuildSplashScene(Scene& scene);
// The "SoundController" object (music source first, looping; effects source second;
// every clip) and the ad orchestrator with its four Audience Network components.
// Both mark themselves to survive loads when they wake; one that is already alive is
// not built again.
void BuildPersistentServices(Scene& scene);

}  // namespace prowl
