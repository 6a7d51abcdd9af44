#include "content/animal_builder.hpp"
#include "engine/game_object.hpp"
#include "game/player/my_animation_handler.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "physics/collider.hpp"
#include "render/light.hpp"
#include "render/sky.hpp"
#include "scenes/level_build.hpp"

namespace prowl {

namespace {

// The ground the bodies stand on (the same heights as the drawn terrain), walled in
// along the edges so nothing walks off the end of it.
void GroundCollider(LevelBuild& b) {
    const auto& field = *b.world.terrain->field;
    GameObject* ground = b.scene.CreateObject("TerrainCollider", b.world.terrain->transform());
    ground->layer = My_AnimationHandler::kGroundLayer;
    ground->transform()->localPosition = {-field.size * 0.5f, 0.f, -field.size * 0.5f};
    auto* tc = ground->AddComponent<TerrainCollider>();
    tc->resolution = field.resolution;
    tc->size = {field.size, field.size};
    tc->heights = field.heights;
    const float half = field.size * 0.5f;
    for (int side = 0; side < 4; ++side) {
        GameObject* wall = b.scene.CreateObject("EdgeWall", ground->transform()->parent());
        const bool alongX = side < 2;
        const float at = (side % 2 == 0 ? -1.f : 1.f) * (half - 1.f);
        wall->transform()->localPosition = alongX ? glm::vec3(0.f, 0.f, at) : glm::vec3(at, 0.f, 0.f);
        wall->AddComponent<BoxCollider>()->size = alongX ? glm::vec3(field.size, 200.f, 2.f)
                                                          : glm::vec3(2.f, 200.f, field.size);
    }
    Ref<Terrain> terrainRef(b.world.terrain);
    b.scene.System<AnimalWorld>().groundHeight = [terrainRef](float x, float z) {
        return terrainRef ? terrainRef->HeightAt(x, z) : 0.f;
    };
}

// The pond: a trigger the player's contacts know by name, on the water layer the animals avoid.
void PondTrigger(LevelBuild& b) {
    const float radius = b.table.world.pondRadius;
    GameObject* water = b.world.water;
    water->layer = AnimalLayers::Water;
    auto* wc = water->AddComponent<SphereCollider>();
    wc->isTrigger = true;
    // A sphere sunk below the surface whose cut through the water plane is the pond.
    wc->radius = radius * 1.1f;
    wc->center = {0.f, -radius * 0.45f, 0.f};
}

void SunAndSky(LevelBuild& b) {
    GameObject* sunObj = b.scene.CreateObject("Sun");
    auto* sun = sunObj->AddComponent<Light>();
    GameObject* skyObj = b.scene.CreateObject("Sky");
    auto* sky = skyObj->AddComponent<Sky>();
    sky->sun = sun;
    skyObj->AddComponent<TimeOfDaySky>()->sky = sky;
    sky->Apply();
}

}  // namespace

GameObject* LevelBuild::Template(const std::string& name) { return scene.CreateObject(name, templates->transform()); }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }

void BuildLandscape(LevelBuild& b) {
    const WorldLayout& w = b.table.world;
    NatureOptions o;
    o.seed = uint32_t(w.seed);
    o.pond = w.pond;
    o.pondRadius = w.pondRadius;
    o.clearing = w.clearing;
    o.clearingRadius = w.clearingRadius;
    o.trees = w.trees;
    o.rocks = w.rocks;
    b.world = NatureWorld::Build(b.scene, o);
    // Trees and rocks have no colliders; the cameras keep out of them through this.
    b.scene.System<CameraObstacles>().AddInstancesUnder(b.world.root->transform());
    GroundCollider(b);
    PondTrigger(b);
    SunAndSky(b);

    b.templates = b.scene.CreateObject("Templates");
    b.templates->SetActive(false);
}

}  // namespace prowl
