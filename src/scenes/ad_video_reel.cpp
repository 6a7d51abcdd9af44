/*
 * Stages a looping chase in real time and keeps the rest of the game off the screen meanwhile.
 * Make builds the set, the two animals and the camera under one root, then runs a first Update to
 * pose them. Update advances a clock, turns it into two angles on a circle and places the animals
 * and the camera from those. TakeTheScreen switches off other cameras and canvases and remembers
 * them, and OnDisable switches the remembered ones back on.
 */
#include "scenes/ad_video_reel.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/animal_builder.hpp"
#include "content/animal_poses.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "packages/adnet/house_ad_host.hpp"
#include "render/animator.hpp"
#include "render/camera.hpp"
#include "render/material.hpp"
#include "render/mesh_builder.hpp"
#include "render/mesh_renderer.hpp"
#include "ui/canvas.hpp"

namespace prowl {

namespace {

constexpr float kRadius = 7.f;

// The set is built around this point with the root left in place; moving the root would shift the
// whole reel by the same amount.
glm::vec3 Origin() { return {AdVideoReel::kOffset, 0.f, AdVideoReel::kOffset}; }

// A point on the chase circle and the way along it.
glm::vec3 OnCircle(float angle) { return Origin() + glm::vec3(std::cos(angle), 0.f, std::sin(angle)) * kRadius; }

void Face(GameObject* g, float angle) {
    // Running anticlockwise: the tangent of the circle.
    glm::vec3 ahead(-std::sin(angle), 0.f, std::cos(angle));
    // The yaw that turns a model facing +z to the direction of travel: at angle 0 the way ahead is
    // +z and the yaw is 0.
    float yaw = std::atan2(ahead.x, ahead.z);
    g->transform()->localPosition = OnCircle(angle);
    g->transform()->localRotation = glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f));
}

GameObject* Solid(GameObject* parent, const char* name, MeshPtr mesh, Color color) {
    GameObject* g = CreateGameObject(name, parent->transform());
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(Material::Make(name, color));
    return g;
}

}  // namespace

// Uses the scene of the ad host's object, so the reel lives where the host does and not in a
// level's scene.
GameObject* AdVideoReel::Make() {
    Transform* host = adnet::HouseAdHost::Get().transform();
    Scene& scene = *host->gameObject()->scene();
    GameObject* root = scene.CreateObject("House Video Reel");

    MeshBuilder ground;
    ground.SetColor(glm::vec3(0.42f, 0.66f, 0.28f));
    // Centred 0.05 m down with a thickness of 0.1 m, so the top lies at y = 0, where the animals
    // run.
    ground.Box(Origin() + glm::vec3(0.f, -0.05f, 0.f), {80.f, 0.1f, 80.f});
    Solid(root, "Reel Ground", ground.Build("reel ground"), Color(1.f));
    MeshBuilder bushes;
    bushes.SetColor(glm::vec3(0.2f, 0.45f, 0.18f));
    for (int i = 0; i < 14; ++i) {
        float a = float(i) * 0.9f;
        // Distances of 13, 16 and 19 m keep the bushes outside the 7 m chase circle, as a
        // backdrop.
        float r = 13.f + 3.f * float(i % 3);
        bushes.Blob(Origin() + glm::vec3(std::cos(a) * r, 0.6f, std::sin(a) * r), {1.4f, 1.f, 1.4f}, 1, 0.2f,
                    uint32_t(i + 3));
    }
    bushes.SetColor(glm::vec3(0.55f, 0.53f, 0.5f));
    bushes.Blob(Origin() + glm::vec3(0.f, 0.4f, 0.f), {1.2f, 0.7f, 1.f}, 1, 0.25f, 11);
    Solid(root, "Reel Bushes", bushes.Build("reel bushes"), Color(1.f));

    auto* reel = root->AddComponent<AdVideoReel>();
    reel->hunter = AnimalBuilder::Build(scene, Species::Cheetah, 0, root->transform());
    reel->prey = AnimalBuilder::Build(scene, Species::Deer, 0, root->transform());
    // The reel steps their legs itself, in real time.
    for (GameObject* g : {reel->hunter.get(), reel->prey.get()})
        if (auto* p = g->GetComponent<PoseController>()) p->SetEnabled(false);
    GameObject* cam = CreateGameObject("Reel Camera", root->transform());
    cam->tag = "MainCamera";
    Camera* c = cam->AddComponent<Camera>();
    c->fieldOfView = 60.f;
    // Must be set before the Update below, whose TakeTheScreen spares the camera stored here and
    // would switch off this one otherwise.
    reel->camera = c;
    reel->Update();
    return root;
}

void AdVideoReel::OnEnable() { TakeTheScreen(); }

void AdVideoReel::TakeTheScreen() {
    // The game's cameras and canvases wait until the reel goes, those that come
    // alive meanwhile (a scene loading under the video) too.
    std::vector<Camera*> cameras;
    // Works on a copy, so switching cameras off cannot disturb the walk through the registry.
    for (Camera* c : Camera::All()) cameras.push_back(c);
    // Cameras that are already off are not recorded, so they stay off afterwards, and repeated
    // calls do not list a camera again while it stands aside.
    for (Camera* c : cameras)
        if (c != camera.get() && c->enabled() && c->gameObject()->activeInHierarchy()) {
            c->SetEnabled(false);
            stoodAsideCameras_.emplace_back(c);
        }
    // The ad host's own canvas stays on, since it belongs to the ad being shown.
    Canvas* house = adnet::HouseAdHost::Get().GetComponent<Canvas>();
    for (Canvas* c : Canvas::LiveCanvases())
        if (c != house) {
            c->SetEnabled(false);
            stoodAsideCanvases_.emplace_back(c);
        }
}

// Cameras and canvases destroyed in the meantime come back as null and are skipped. Clearing the
// lists lets a later OnEnable start afresh.
void AdVideoReel::OnDisable() {
    for (Ref<Camera>& c : stoodAsideCameras_)
        if (Camera* cam = c.get()) cam->SetEnabled(true);
    for (Ref<Canvas>& c : stoodAsideCanvases_)
        if (Canvas* canvas = c.get()) canvas->SetEnabled(true);
    stoodAsideCameras_.clear();
    stoodAsideCanvases_.clear();
}

void AdVideoReel::Update() {
    TakeTheScreen();
    // Unscaled time keeps the chase moving when the game's time scale is 0.
    float dt = float(Time::unscaledDeltaTime);
    elapsed += dt;
    float lap = glm::two_pi<float>() / kLapSeconds;
    // The prey keeps a lead of 0.9 rad, which is 6.3 m along the 7 m circle.
    float preyAt = elapsed * lap + 0.9f;
    float hunterAt = elapsed * lap;
    if (GameObject* p = prey.get()) Face(p, preyAt);
    if (GameObject* h = hunter.get()) Face(h, hunterAt);
    for (GameObject* g : {hunter.get(), prey.get()})
        if (auto* pose = g ? g->GetComponent<PoseController>() : nullptr) pose->Step(PoseState::Run, 0.2f, dt);
    // The camera rides inside the circle, a little behind the cat, looking at the chase.
    if (Camera* c = camera.get()) {
        // The eye is 3 m from the centre, 0.5 rad behind the hunter and 1.6 m up.
        glm::vec3 eye = Origin() + glm::vec3(std::cos(hunterAt - 0.5f), 0.f, std::sin(hunterAt - 0.5f)) * 3.f +
                        glm::vec3(0.f, 1.6f, 0.f);
        // Aims midway between the two animals, so both stay in view.
        glm::vec3 look = (OnCircle(hunterAt) + OnCircle(preyAt)) * 0.5f + glm::vec3(0.f, 0.5f, 0.f);
        // The position goes first because LookAt turns the camera from where it stands.
        c->transform()->localPosition = eye;
        c->transform()->LookAt(look);
    }
}

}  // namespace prowl
