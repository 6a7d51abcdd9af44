#include "engine/game_object.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/player/fish_controller.hpp"
#include "packages/follow_camera/camera_kick.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/follow_camera/orbit_input.hpp"
#include "render/camera.hpp"
#include "render/particle_system.hpp"
#include "scenes/level_build.hpp"

namespace prowl {

namespace {

GameObject* FollowView(LevelBuild& b, const char* name, float distance, float height, bool active) {
    GameObject* c = b.scene.CreateObject(name);
    c->tag = "MainCamera";
    auto* cam = c->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    // Close enough that a camera stopped just short of a trunk does not cut into it.
    cam->nearClipPlane = 0.15f;
    auto* rig = c->AddComponent<FollowCamera>();
    rig->target = b.player->transform();
    rig->distance = distance;
    rig->height = height;
    rig->lookHeight = 1.1f;
    // The view follows the heading smoothly; under camera steering it may trail a quick
    // turn as far as it likes, since a held course keeps the heading it was set by.
    const bool cameraSteering = FishController::StoredSteering() == SteeringMode::Camera;
    rig->rotationDamping = cameraSteering ? 2.5f : 4.f;
    rig->maxTurnLag = cameraSteering ? 180.f : 60.f;
    c->AddComponent<OrbitInput>();
    c->AddComponent<CameraKick>();  // after the rig: the kick nudges where the rig placed it
    c->transform()->SetPosition(b.player->transform()->Position() + glm::vec3(0.f, height, -distance));
    c->SetActive(active);
    b.views->cameras.emplace_back(c);
    return c;
}

GameObject* Weather(LevelBuild& b, GameObject* camera, const char* name, ParticlePreset preset) {
    // Parented to the near camera, the effect moves with it and is hidden whenever that camera's
    // object is inactive.
    GameObject* e = b.scene.CreateObject(name, camera->transform());
    ParticleSystem::Create(e, preset);
    e->SetActive(false);
    return e;
}

}  // namespace

void BuildCameras(LevelBuild& b) {
    GameObject* main = FollowView(b, "Main Camera", 6.5f, 3.f, true);
    FollowView(b, "Far Camera", 13.f, 7.5f, false);
    b.views->rainAffect = Weather(b, main, "Rain", ParticlePreset::Rain);
    b.views->leafAffect = Weather(b, main, "Leaves", ParticlePreset::Leaves);
    b.views->snowAffect = Weather(b, main, "Snow", ParticlePreset::Snow);
}

}  // namespace prowl
