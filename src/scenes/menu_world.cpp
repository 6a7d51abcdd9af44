#include "scenes/menu_world.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/animal_builder.hpp"
#include "content/den_model.hpp"
#include "engine/game_object.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "render/animator.hpp"
#include "render/blob_shadow.hpp"
#include "render/camera.hpp"
#include "render/light.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/world_models.hpp"
#include "scenes/level_data.hpp"
#include "ui/layout_file.hpp"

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

GameObject* PoseAt(Scene& scene, const LayoutItem& pose, glm::vec3 around) {
    return PoseAt(scene, pose.name.c_str(), around + pose.Point("eye"), around + pose.Point("target"));
}

// A stored choice inside 0..n-1, else the first.
int Choice(const keys::IntKey& key, int n) {
    int v = keys::Get(key);
    return v >= 0 && v < n ? v : 0;
}


constexpr float kShopClearRadius = 2.5f;  // metres round each spot of the shop's row

NatureWorld BuildNature(Scene& scene, const LayoutFile& stage) {
    const LayoutItem& n = stage.Item("Nature");
    NatureOptions no;
    no.size = n.Number("size");
    no.resolution = int(n.Number("resolution"));
    no.pond = stage.Item("Pond").pos;
    no.pondRadius = stage.Item("Pond").Number("radius");
    no.clearing = stage.Item("Clearing").pos;
    no.clearingRadius = stage.Item("Clearing").Number("radius");
    no.trees = int(n.Number("trees"));
    no.rocks = int(n.Number("rocks"));
    no.bushes = int(n.Number("bushes"));
    no.grass = int(n.Number("grass"));
    no.flowers = int(n.Number("flowers"));
    no.chunks = int(n.Number("chunks"));
    // The shop's row and the rig's rest in front of each model, so no camera stops in a
    // crown and no model stands behind a rock.
    const LayoutItem& row = stage.Item("Shop Animal");
    const float yaw = glm::radians(row.Number("yaw"));
    const glm::vec2 ahead = glm::vec2(std::sin(yaw), std::cos(yaw)) * std::abs(stage.Item("Shop Camera").Number("distance"));
    for (int k = 0; k < MenuWorld::kCharacters; ++k)
        for (float t : {0.f, 0.5f, 1.f}) no.keepClear.emplace_back(row.Spot(k) + ahead * t, kShopClearRadius);
    NatureWorld w = NatureWorld::Build(scene, no);
    // The shop's rig keeps out of crowns and rocks on its way from one model to the next.
    scene.System<CameraObstacles>().AddInstancesUnder(w.root->transform());
    return w;
}

void BuildSky(Scene& scene) {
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
}

// The playable animal stands right of the buttons, turned three-quarters to the camera.
void BuildHero(MenuWorld& m, Scene& scene, const NatureWorld& w, const LayoutFile& stage) {
    for (int k = 0; k < MenuWorld::kCharacters; ++k) m.heroSkins.push_back(AnimalBuilder::Skin(Species::Cheetah, k));
    int selected = Choice(keys::SelectedDragon, MenuWorld::kCharacters);
    const LayoutItem& spot = stage.Item("Menu Animal");
    m.hero = Place(w, AnimalBuilder::Build(scene, Species::Cheetah, selected), spot.pos, spot.Number("yaw"));
    m.hero->name = "Menu Animal";

    const LayoutItem& pose = stage.Item("Camera Pose Normal");
    m.normalPose = PoseAt(scene, pose, m.hero->transform()->localPosition);
    m.camera = scene.CreateObject("Menu Camera");
    auto* cam = m.camera->AddComponent<Camera>();
    cam->fieldOfView = pose.Number("fieldOfView");
    m.camera->transform()->SetPosition(m.normalPose->transform()->Position());
    m.camera->transform()->SetRotation(m.normalPose->transform()->Rotation());
}

// Shop: a row of the four animals away from the menu spot, each in its own skin, and
// a rig in front of them that eases from one to the next.
void BuildShopRow(MenuWorld& m, Scene& scene, const NatureWorld& w, const LayoutFile& stage) {
    m.shopShow = scene.CreateObject("Show Player");
    const LayoutItem& row = stage.Item("Shop Animal");
    for (int k = 0; k < MenuWorld::kCharacters; ++k) {
        GameObject* a = AnimalBuilder::Build(scene, Species::Cheetah, k, m.shopShow->transform());
        Place(w, a, row.Spot(k), row.Number("yaw"));
        a->name = "Shop Animal " + std::to_string(k + 1);
        m.shopModels.push_back(a);
    }
    const LayoutItem& look = stage.Item("Shop Camera");
    GameObject* rig = scene.CreateObject("Shop Camera", m.shopShow->transform());
    auto* shopCam = rig->AddComponent<Camera>();
    shopCam->fieldOfView = look.Number("fieldOfView");
    // Below the menu camera's depth: it takes the view while the shop shows.
    shopCam->depth = -1;
    auto* follow = rig->AddComponent<FollowCamera>();
    // In front of the model (a negative distance behind it), looking back at its face.
    follow->distance = look.Number("distance");
    follow->height = look.Number("followHeight");
    // Aimed below the model, so it stands above the card strip at the bottom.
    follow->lookHeight = look.Number("lookHeight");
    follow->snapOnNewTarget = false;
    rig->transform()->SetPosition(w.Ground(look.pos) + glm::vec3(0.f, look.Number("height"), 0.f));
    m.shopShow->SetActive(false);
}

// Cubs beside the playable animal.
void BuildCubs(MenuWorld& m, Scene& scene, const NatureWorld& w, const LayoutFile& stage) {
    for (int c = 0; c < MenuWorld::kChoices; ++c) m.cubSkins.push_back(AnimalBuilder::Skin(Species::Cub, c));
    int cubSkin = Choice(keys::SelectedCub, MenuWorld::kChoices);
    m.cubsShow = scene.CreateObject("Show Cubs");
    const LayoutItem& spots = stage.Item("Show Cub");
    for (int i = 0; i < 2; ++i) {
        GameObject* cub = AnimalBuilder::Build(scene, Species::Cub, cubSkin, m.cubsShow->transform());
        Place(w, cub, spots.Spot(i), spots.Number("yaw " + std::to_string(i + 1)));
        cub->name = "Show Cub " + std::to_string(i + 1);
        if (i == 0) Pose(cub, "Sit");
        m.cubs.push_back(cub);
    }
    // Close to the cubs and aimed below them, so they stand above the panel at the bottom.
    glm::vec3 cubsAt = w.Ground((spots.Spot(0) + spots.Spot(1)) * 0.5f);
    m.cubsPose = PoseAt(scene, stage.Item("Camera Pose Cubs"), cubsAt);
    m.cubsShow->SetActive(false);
}

// The den, seen from the home pose.
void BuildDen(MenuWorld& m, Scene& scene, const NatureWorld& w, const LayoutFile& stage) {
    for (int h = 0; h < MenuWorld::kChoices; ++h) m.homeSkins.push_back(DenModel::Skin(h));
    m.homeShow = scene.CreateObject("Show Home");
    const LayoutItem& spot = stage.Item("Den");
    m.den = Place(w, scene.CreateObject("Den", m.homeShow->transform()), spot.pos, spot.Number("yaw"));
    auto* dr = m.den->AddComponent<MeshRenderer>();
    dr->mesh = DenModel::Mesh();
    dr->SetMaterial(m.homeSkins[size_t(Choice(keys::SelectedHome, MenuWorld::kChoices))]);
    auto* shadow = m.den->AddComponent<BlobShadow>();
    shadow->radius = spot.Number("shadowRadius");
    shadow->length = spot.Number("shadowLength");
    // Aimed below the den, so it stands above the panel at the bottom.
    m.homePose = PoseAt(scene, stage.Item("Camera Pose Home"), m.den->transform()->localPosition);
    m.homeShow->SetActive(false);
}

// The stage's ranges, in metres, degrees and counts: the landscape's mesh and its
// scattered models grow with these, so each keeps to what a phone draws.
LayoutBounds StageBounds() {
    LayoutBounds b;
    b.position = {200.f, 200.f};
    b.size = {400.f, 400.f};
    b.point = 50.f;
    b.numbers = {
        {"Nature", "size", 40.f, 400.f},        {"Nature", "resolution", 8.f, 128.f},
        {"Nature", "trees", 0.f, 400.f},        {"Nature", "rocks", 0.f, 200.f},
        {"Nature", "bushes", 0.f, 300.f},       {"Nature", "grass", 0.f, 6000.f},
        {"Nature", "flowers", 0.f, 2000.f},     {"Nature", "chunks", 1.f, 8.f},
        {"", "radius", 0.f, 40.f},              {"", "yaw", -360.f, 360.f},
        {"", "yaw 1", -360.f, 360.f},           {"", "yaw 2", -360.f, 360.f},
        {"", "fieldOfView", 10.f, 120.f},       {"", "height", -10.f, 20.f},
        {"", "distance", -50.f, 50.f},          {"", "followHeight", -10.f, 20.f},
        {"", "lookHeight", -10.f, 10.f},        {"", "shadowRadius", 0.f, 20.f},
        {"", "shadowLength", 0.f, 40.f},
    };
    b.other = {"", "", -100.f, 100.f};
    return b;
}

}  // namespace

MenuWorld MenuWorld::Build(Scene& scene) {
    LayoutFile stage = LayoutFile::Load(LevelTable::DirFor("ui/menu_world.json"), "menu_world", StageBounds());
    MenuWorld m;
    NatureWorld w = BuildNature(scene, stage);
    BuildSky(scene);
    BuildHero(m, scene, w, stage);
    BuildShopRow(m, scene, w, stage);
    BuildCubs(m, scene, w, stage);
    BuildDen(m, scene, w, stage);
    return m;
}

}  // namespace prowl
