#pragma once
// The services that the menu normally starts and that survive every load: the
// sound controller with every clip and the ad orchestrator. A level scene opened
// straight from the command line (or a test) makes its own, so it plays the same.
namespace prowl {

class Scene;

// Makes a SoundController in `scene` unless one is alive already.
void EnsureSoundController(Scene& scene);
// Makes an AdmobHandler in `scene` unless one is alive already.
void EnsureAdOrchestrator(Scene& scene);

}  // namespace prowl
