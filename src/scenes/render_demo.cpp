/*
 * Fills a scene with a showcase of the renderer: generated ground with a pond, sky and camera, a
 * cat family with its den, wild animals, billboards and one weather effect. The ground is built
 * first, because the later steps ask it for the height under a point. The options set the hour,
 * the tree and animal counts and the weather, while the camera and the family are fixed. The wild
 * animal step hands back one boar for the health bar and damage number, or null when too few
 * animals were asked for.
 */
#include "scenes/render_demo.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "render/animal_builder.hpp"
#include "render/animator.hpp"
#include "render/billboard.hpp"
#include "render/blob_shadow.hpp"
#include "render/camera.hpp"
#include "render/light.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/particle_system.hpp"
#include "render/sky.hpp"
#include "render/world_models.hpp"

namespace prowl {

namespace {

GameObject* Place(NatureWorld& w, GameObject* g, glm::vec2 xz, float yawDegrees) {
    // The camera step uses the ground built above to set the heights of both the eye and its
    // target.
    g->transform()->localPosition = w.Ground(xz);
    g->transform()->localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return g;
}

// The animal must carry an Animator. Its idle flag is cleared before the new state is set, so the
// two are not both on.
void Pose(GameObject* animal, const char* state, float speed = 0.f) {
    auto* a = animal->GetComponent<Animator>();
    a->SetBool("GroundedIdle", false);
    a->SetBool(state, true);
    a->SetFloat("Speed", speed);
}

void SkyAndCamera(Scene& scene, NatureWorld& w, const RenderDemoOptions& o) {
    GameObject* sun = scene.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    GameObject* skyObj = scene.CreateObject("Sky");
    auto* sky = skyObj->AddComponent<Sky>();
    sky->hour = o.hour;
    sky->sun = light;
    // Comes after the hour and the sun are set, so that it works with both.
    sky->Apply();

    GameObject* camObj = scene.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    glm::vec3 eye = w.Ground({-2.2f, -6.8f}) + glm::vec3(0.f, 2.f, 0.f);
    camObj->transform()->localPosition = eye;
    // Eye and target each take the ground height at their own point, so the view follows the
    // terrain: 2 above it at the eye, 0.4 above it at the target.
    camObj->transform()->LookAt(w.Ground({2.5f, 6.f}) + glm::vec3(0.f, 0.4f, 0.f));
}

// The player's big cat in front, its cubs beside it, the den behind.
void Family(Scene& scene, NatureWorld& w) {
    Place(w, AnimalBuilder::Build(scene, Species::Cheetah, 0), {-0.6f, -1.6f}, 240.f);
    GameObject* cub1 = Place(w, AnimalBuilder::Build(scene, Species::Cub, 0), {1.5f, -2.2f}, 160.f);
    Pose(cub1, "Sit");
    GameObject* cub2 = Place(w, AnimalBuilder::Build(scene, Species::Cub, 1), {-2.6f, -0.2f}, 120.f);
    Pose(cub2, "Walk", 0.06f);
    GameObject* den = scene.CreateObject("Home");
    Place(w, den, {-7.5f, 8.5f}, 150.f);
    auto* dr = den->AddComponent<MeshRenderer>();
    dr->mesh = WorldModels::Den();
    dr->SetMaterial(AnimalBuilder::HomeSkin(0));
    den->AddComponent<BlobShadow>()->radius = 3.5f;
    den->GetComponent<BlobShadow>()->length = 7.f;
}

// Wild animals around the pond and the meadow; returns the boar that shows its bars.
GameObject* WildAnimals(Scene& scene, NatureWorld& w, const NatureOptions& no, const RenderDemoOptions& o) {
    // The fixed seed repeats the same sequence on each run, so with the same options and standard
    // library the random places and turns come out alike.
    std::mt19937 rng(11);
    auto U = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Parallel tables. Species and state are read at i % 6, so i = 6 is a drinking deer again,
    // while spots and turns serve only i below 6.
    const Species wild[6] = {Species::Deer, Species::Zebra, Species::Buffalo, Species::Boar, Species::Hyena, Species::Hare};
    const char* states[6] = {"Drink", "Walk", "GroundedIdle", "Walk", "Run", "GroundedIdle"};
    // The first six stand where the view shows them best.
    const glm::vec2 spots[6] = {{6.5f, 10.8f}, {13.f, 12.f}, {-9.f, 24.f}, {6.f, 3.5f}, {20.f, 28.f}, {3.5f, 0.5f}};
    const float turns[6] = {200.f, 250.f, 120.f, 230.f, 60.f, 280.f};
    // The cat and its two cubs count towards the total: 10 animals leave 7 wild ones, and 3 or
    // fewer leave none.
    int count = std::max(0, o.animals - 3);
    GameObject* marked = nullptr;
    for (int i = 0; i < count; ++i) {
        Species s = wild[i % 6];
        // Angle and distance are drawn for the first six too, although the table then replaces the
        // point. Skipping those draws would shift the sequence and move the later animals.
        float a = U(0.f, glm::two_pi<float>());
        float r = U(8.f, 55.f);
        // A point on a ring 8 to 55 away from (6, 30).
        glm::vec2 p = glm::vec2(6.f, 30.f) + glm::vec2(std::cos(a), std::sin(a)) * r;
        if (i < 6) p = spots[i];
        // Nothing stands in the water.
        if (glm::length(p - no.pond) < no.pondRadius + 1.f) p += glm::normalize(p - no.pond + glm::vec2(0.01f)) * (no.pondRadius + 1.5f);
        int skin = s == Species::Deer ? i % 2 : 0;
        GameObject* g = Place(w, AnimalBuilder::Build(scene, s, skin), p, i < 6 ? turns[i] : U(0.f, 360.f));
        const char* st = states[i % 6];
        // Compared as strings, since comparing the char pointers would compare addresses. Idle
        // animals skip Pose and stay as they were built.
        if (std::string(st) != "GroundedIdle") Pose(g, st, std::string(st) == "Run" ? 0.2f : 0.1f);
        // Index 3 is the boar, so it takes at least 4 wild animals, a total of 7, to get one; with
        // 6 the result stays null.
        if (i == 3) marked = g;
    }
    return marked;
}

// A health bar over the animal and a damage number beside it.
void Bars(Scene& scene, GameObject* marked) {
    GameObject* bar = scene.CreateObject("HealthBar", marked->transform());
    // The bar is a child of the boar, so this offset is measured from the animal: its body height
    // plus 0.75.
    bar->transform()->localPosition = glm::vec3(0.f, AnimalBuilder::BodyHeight(Species::Boar) + 0.75f, 0.f);
    auto* b = bar->AddComponent<Billboard>();
    b->showBar = true;
    // Bar and text are set separately; 0.62 and "62" have to be changed together to agree.
    b->fill = 0.62f;
    b->barSize = {1.1f, 0.13f};
    b->text = "62";
    b->textHeight = 0.28f;
    GameObject* dmg = scene.CreateObject("DamageText");
    // The number has no parent, so it starts from the boar's position. That works because the boar
    // has no parent either and its local position is its place in the scene.
    dmg->transform()->localPosition = marked->transform()->localPosition + glm::vec3(0.6f, 1.9f, 0.f);
    auto* t = dmg->AddComponent<Billboard>();
    t->text = "-25";
    t->textColor = Color(1.f, 0.85f, 0.2f, 1.f);
    t->textHeight = 0.5f;
}

}  // namespace

void BuildRenderDemo(Scene& scene, const RenderDemoOptions& o) {
    NatureOptions no;
    no.trees = o.trees;
    no.pond = {9.f, 20.f};
    no.pondRadius = 9.f;
    NatureWorld w = NatureWorld::Build(scene, no);
    SkyAndCamera(scene, w, o);
    Family(scene, w);
    if (GameObject* marked = WildAnimals(scene, w, no, o)) Bars(scene, marked);

    GameObject* weather = scene.CreateObject("Weather");
    // 2 gives rain, 1 gives snow, and any other value gives leaves.
    ParticleSystem::Create(weather, o.weather == 2 ? ParticlePreset::Rain
                                    : o.weather == 1 ? ParticlePreset::Snow
                                                     : ParticlePreset::Leaves);
}

}  // namespace prowl
