#include "scenes/menu_world.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/animal_builder.hpp"
#include "content/den_model.hpp"
#include "engine/game_object.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "render/animator.hpp"
#include "render/blob_shadow.hpp"
#include "render/camera.hpp"
#include "render/light.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/world_models.hpp"

namespace prowl {

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

GameObject* Place(const NatureWorld& w, GameObject* g, glm::vec2 xz, float yawDegrees) {
    g->transform()->localPosition = w.Ground(xz);
    g->transform()->localRotation = Yaw(yawDegrees);
    return g;
}

void Pose(GameObject* animal, const char* state) {
    if (auto* a = animal->GetComponent<Animator>()) {
        a->SetBool("GroundedIdle", false);
        a->SetBool(state, true);
    }
}

GameObject* PoseAt(Scene& scene, const char* name, glm::vec3 eye, glm::vec3 target) {
    GameObject* g = scene.CreateObject(name);
    g->transform()->SetPosition(eye);
    g->transform()->LookAt(target);
    return g;
}

// A stored choice inside 0..n-1, else the first.
int Choice(const keys::IntKey& key, int n) {
    int v = keys::Get(key);
    return v >= 0 && v < n ? v : 0;
}

}  // namespace

MenuWorld MenuWorld::Build(Scene& scene) {
    MenuWorld m;
    NatureOptions no;
    no.size = 140.f;
    no.resolution = 57;
    no.pond = {16.f, 20.f};
    no.pondRadius = 8.f;
    no.clearing = {0.f, 2.f};
    no.clearingRadius = 14.f;
    no.trees = 90;
    no.rocks = 30;
    no.bushes = 60;
    no.grass = 2200;
    no.flowers = 400;
    no.chunks = 4;
    NatureWorld w = NatureWorld::Build(scene, no);

    GameObject* sun = scene.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    GameObject* skyObj = scene.CreateObject("Sky");
    auto* sky = skyObj->AddComponent<Sky>();
    sky->sun = light;
    auto* cycle = skyObj->AddComponent<TimeOfDaySky>();
    cycle->sky = sky;
    cycle->StartAt(StoredTimeOfDay());
    // The menu's sky holds still: the hour is a choice here, not a clock.
    cycle->dayLengthMinutes = 0.f;

    // The playable animal stands right of the buttons, turned three-quarters to the camera.
    for (int k = 0; k < kCharacters; ++k) m.heroSkins.push_back(AnimalBuilder::Skin(Species::Cheetah, k));
    int selected = Choice(keys::SelectedDragon, kCharacters);
    m.hero = Place(w, AnimalBuilder::Build(scene, Species::Cheetah, selected), {1.4f, 0.f}, 215.f);
    m.hero->name = "Menu Animal";

    glm::vec3 heroAt = m.hero->transform()->localPosition;
    m.normalPose = PoseAt(scene, "Camera Pose Normal", heroAt + glm::vec3(-1.3f, 1.25f, -4.4f),
                          heroAt + glm::vec3(-1.6f, 0.65f, 0.f));
    m.camera = scene.CreateObject("Menu Camera");
    auto* cam = m.camera->AddComponent<Camera>();
    cam->fieldOfView = 50.f;
    m.camera->transform()->SetPosition(m.normalPose->transform()->Position());
    m.camera->transform()->SetRotation(m.normalPose->transform()->Rotation());

    // Shop: a row of the four animals away from the menu spot, each in its own skin,
    // and a rig in front of them that eases from one to the next.
    m.shopShow = scene.CreateObject("Show Player");
    for (int k = 0; k < kCharacters; ++k) {
        GameObject* a = AnimalBuilder::Build(scene, Species::Cheetah, k, m.shopShow->transform());
        Place(w, a, {-30.f + 7.f * float(k), -20.f}, 205.f);
        a->name = "Shop Animal " + std::to_string(k + 1);
        m.shopModels.push_back(a);
    }
    GameObject* rig = scene.CreateObject("Shop Camera", m.shopShow->transform());
    auto* shopCam = rig->AddComponent<Camera>();
    shopCam->fieldOfView = 45.f;
    // Below the menu camera's depth: it takes the view while the shop shows.
    shopCam->depth = -1;
    auto* follow = rig->AddComponent<FollowCamera>();
    // In front of the model (a negative distance behind it), looking back at its face.
    follow->distance = -5.5f;
    follow->height = 1.2f;
    // Aimed below the model, so it stands above the card strip at the bottom.
    follow->lookHeight = -0.25f;
    follow->snapOnNewTarget = false;
    rig->transform()->SetPosition(w.Ground({-30.f, -25.f}) + glm::vec3(0.f, 1.5f, 0.f));
    m.shopShow->SetActive(false);

    // Cubs beside the playable animal.
    for (int c = 0; c < kChoices; ++c) m.cubSkins.push_back(AnimalBuilder::Skin(Species::Cub, c));
    int cubSkin = Choice(keys::SelectedCub, kChoices);
    m.cubsShow = scene.CreateObject("Show Cubs");
    const glm::vec2 cubSpots[2] = {{-0.4f, -1.8f}, {3.1f, -1.2f}};
    const float cubYaw[2] = {170.f, 240.f};
    for (int i = 0; i < 2; ++i) {
        GameObject* cub = AnimalBuilder::Build(scene, Species::Cub, cubSkin, m.cubsShow->transform());
        Place(w, cub, cubSpots[i], cubYaw[i]);
        cub->name = "Show Cub " + std::to_string(i + 1);
        if (i == 0) Pose(cub, "Sit");
        m.cubs.push_back(cub);
    }
    // Close to the cubs and aimed below them, so they stand above the panel at the bottom.
    glm::vec3 cubsAt = w.Ground((cubSpots[0] + cubSpots[1]) * 0.5f);
    m.cubsPose = PoseAt(scene, "Camera Pose Cubs", cubsAt + glm::vec3(0.f, 1.0f, -3.6f),
                        cubsAt + glm::vec3(0.f, -0.35f, 0.f));
    m.cubsShow->SetActive(false);

    // The den, seen from the home pose.
    for (int h = 0; h < kChoices; ++h) m.homeSkins.push_back(DenModel::Skin(h));
    m.homeShow = scene.CreateObject("Show Home");
    m.den = Place(w, scene.CreateObject("Den", m.homeShow->transform()), {-9.f, 10.f}, 160.f);
    auto* dr = m.den->AddComponent<MeshRenderer>();
    dr->mesh = DenModel::Mesh();
    dr->SetMaterial(m.homeSkins[size_t(Choice(keys::SelectedHome, kChoices))]);
    auto* shadow = m.den->AddComponent<BlobShadow>();
    shadow->radius = 3.5f;
    shadow->length = 7.f;
    glm::vec3 denAt = m.den->transform()->localPosition;
    // Aimed below the den, so it stands above the panel at the bottom.
    m.homePose = PoseAt(scene, "Camera Pose Home", denAt + glm::vec3(3.5f, 3.2f, -9.f),
                        denAt + glm::vec3(-1.5f, -0.8f, 0.f));
    m.homeShow->SetActive(false);
    return m;
}

}  // namespace prowl
