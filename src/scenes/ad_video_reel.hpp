#pragma once
// AdVideoReel: the content of the house rewarded video: a short scene of the game
// drawn by the renderer (the big cat chasing a deer round a meadow, the camera
// following), played in real time so it runs over a frozen level. While it plays it
// takes the screen as a full-screen video does: the scenes' own cameras and canvases
// stand aside and come back as they were when the reel goes.
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class Camera;
class Canvas;
class GameObject;
class PoseController;

class AdVideoReel : public Behaviour {
public:
    // Far from any level, so nothing of the game shows in the shot.
    static constexpr float kOffset = 6000.f;
    static constexpr float kLapSeconds = 6.f;

    // Builds the reel in the surviving scene; the house ads destroy it when they close.
    static GameObject* Make();

    Ref<Camera> camera;
    Ref<GameObject> hunter, prey;
    float elapsed = 0.f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TakeTheScreen();
    std::vector<Ref<Camera>> stoodAsideCameras_;
    std::vector<Ref<Canvas>> stoodAsideCanvases_;
};

}  // namespace prowl
