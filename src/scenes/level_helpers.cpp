/*
 * Builds the two helpers that the fire buttons call, a fire pit and a launcher tower, and the
 * HelperCall object behind each button. Each helper is assembled as a template with its mesh,
 * colliders and damage, and Call then joins that template to its tuning values, the player and the
 * HUD widgets. One index ties it together: 0 is the fire and 1 the launcher, both in the HUD
 * arrays and in b.helpers. The player and the HUD must therefore exist before BuildHelpers runs.
 */
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "game/wildlife/fire_damage.hpp"
#include "game/wildlife/helper_call.hpp"
#include "game/wildlife/lion_controller.hpp"
#include "game/wildlife/man_add_force.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "game/wildlife/triangle_test.hpp"
#include "physics/collider.hpp"
#include "render/blob_shadow.hpp"
#include "render/mesh_builder.hpp"
#include "render/mesh_renderer.hpp"
#include "render/particle_system.hpp"
#include "scenes/level_build.hpp"

namespace prowl {

namespace {

// Eight stones stand on a ring of radius 1.3, one every 45 degrees: for i = 2 the angle is a
// quarter turn, which puts the stone at x = 0, z = 1.3. The last argument to Blob differs for each
// stone, running from 7 to 14. Two logs then cross in the middle.
MeshPtr FirePitMesh() {
    MeshBuilder mb;
    mb.SetColor(glm::vec4(0.45f, 0.43f, 0.4f, 0.f));
    for (int i = 0; i < 8; ++i) {
        float a = float(i) / 8.f * glm::two_pi<float>();
        mb.Blob({std::cos(a) * 1.3f, 0.15f, std::sin(a) * 1.3f}, {0.35f, 0.25f, 0.3f}, 1, 0.2f, uint32_t(i) + 7u);
    }
    mb.SetColor(glm::vec4(0.36f, 0.22f, 0.12f, 0.f));
    mb.Tube({-0.8f, 0.15f, -0.3f}, {0.8f, 0.25f, 0.3f}, {0.12f, 0.12f}, {0.1f, 0.1f}, 6);
    mb.Tube({-0.6f, 0.2f, 0.6f}, {0.6f, 0.15f, -0.6f}, {0.12f, 0.12f}, {0.1f, 0.1f}, 6);
    return mb.Build("firepit");
}

// The parts are stacked by height, so moving one means moving its neighbours. The legs reach 3.2,
// the floor spans 3.15 to 3.35, the upper posts run from 3.3 to 4.3, and the roof cone starts at
// 4.3 where they end.
MeshPtr TowerMesh() {
    MeshBuilder mb;
    mb.SetColor(glm::vec4(0.45f, 0.3f, 0.17f, 0.f));
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f}) mb.Box({x, 1.6f, z}, {0.22f, 3.2f, 0.22f});
    mb.SetColor(glm::vec4(0.58f, 0.42f, 0.25f, 0.f));
    mb.Box({0.f, 3.25f, 0.f}, {2.4f, 0.2f, 2.4f});
    mb.SetColor(glm::vec4(0.62f, 0.22f, 0.16f, 0.f));
    mb.Cone({0.f, 4.3f, 0.f}, {0.f, 5.6f, 0.f}, 1.9f, 4);
    mb.SetColor(glm::vec4(0.45f, 0.3f, 0.17f, 0.f));
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f}) mb.Box({x, 3.8f, z}, {0.14f, 1.0f, 0.14f});
    return mb.Build("launcher_tower");
}

// The fire the fire button calls: a trigger that burns each wild animal entering it,
// and a flare that pushes loose bodies out of it as it catches.
GameObject* FireHelper(LevelBuild& b, const HelperTuning& h) {
    GameObject* f = b.Template("FireHelper");
    auto* zone = f->AddComponent<SphereCollider>();
    // As a trigger the sphere reports what enters it without blocking the way, so animals can walk
    // into the fire.
    zone->isTrigger = true;
    zone->radius = 2.2f;
    zone->center = {0.f, 0.8f, 0.f};
    f->AddComponent<FireDamage>()->doDemage = h.damage;
    auto* pit = f->AddComponent<MeshRenderer>();
    // The static keeps one mesh for the whole run: it is built on the first call and shared by
    // each later level build.
    static MeshPtr mesh = FirePitMesh();
    pit->mesh = mesh;
    pit->SetMaterial(Material::Make("firepit", Color(1.f)));
    GameObject* flames = b.scene.CreateObject("Flames", f->transform());
    flames->transform()->localPosition = {0.f, 0.2f, 0.f};
    ParticleSystem::Create(flames, ParticlePreset::Fire);
    GameObject* flare = b.scene.CreateObject("Flare", f->transform());
    flare->transform()->localPosition = {0.f, 0.5f, 0.f};
    auto* push = flare->AddComponent<ManAddForce>();
    // The push reaches a little beyond the burning zone, 2.5 against 2.2, though its centre is
    // lower, at 0.5 against 0.8.
    push->radius = 2.5f;
    push->power = 10.f;
    return f;
}

// The launcher's four fiery projectiles, each a template it copies as it fires.
void Projectiles(LevelBuild& b, LionController* lion, const HelperTuning& h) {
    // The launcher has four separate fields instead of an array. Their addresses are gathered here
    // so one loop can fill them, with Bullet_1 and the first tint going to lion->bullet.
    Ref<GameObject>* slots[4] = {&lion->bullet, &lion->bullet_2, &lion->bullet_3, &lion->bullet_4};
    const Color tints[4] = {Color(1.f, 0.55f, 0.15f, 1.f), Color(1.f, 0.8f, 0.2f, 1.f), Color(0.95f, 0.3f, 0.1f, 1.f),
                            Color(1.f, 0.65f, 0.3f, 1.f)};
    for (int i = 0; i < 4; ++i) {
        GameObject* shot = b.Template("Bullet_" + std::to_string(i + 1));
        shot->AddComponent<PlayerBullet>();
        auto* hit = shot->AddComponent<SphereCollider>();
        hit->isTrigger = true;
        hit->radius = 0.5f;
        // All four shots carry the same damage from the tuning; what sets them apart is the name
        // and the tint.
        shot->AddComponent<FireDamage>()->doDemage = h.damage;
        auto* ps = ParticleSystem::Create(shot, ParticlePreset::Fire);
        ps->startColor = tints[i];
        ps->size = {0.5f, 0.1f};
        ps->lifetime = {0.2f, 0.4f};
        *slots[i] = shot;
    }
}

// The launcher the second fire button calls: a tower that fires at the animal its
// target zone picks, once a second.
GameObject* LauncherHelper(LevelBuild& b, const HelperTuning& h) {
    GameObject* tower = b.Template("LauncherHelper");
    auto* mr = tower->AddComponent<MeshRenderer>();
    static MeshPtr mesh = TowerMesh();
    mr->mesh = mesh;
    mr->SetMaterial(Material::Make("wood", Color(1.f)));
    tower->AddComponent<BlobShadow>()->radius = 1.8f;
    // This box is solid, unlike the target zone. Its centre is at half its height, so it stands on
    // the ground and reaches up to 3.4.
    auto* legs = tower->AddComponent<BoxCollider>();
    legs->size = {2.2f, 3.4f, 2.2f};
    legs->center = {0.f, 1.7f, 0.f};
    GameObject* muzzle = b.scene.CreateObject("BulletSpawn", tower->transform());
    // A height of 3.9 lies in the open space between the tower's floor and its roof. Keep it there
    // if the mesh changes, or shots will start inside a part of the tower.
    muzzle->transform()->localPosition = {0.f, 3.9f, 0.f};

    auto* lion = tower->AddComponent<LionController>();
    lion->pointToBeSpawnBullet = muzzle;
    Projectiles(b, lion, h);

    // The zone is a child object so that its trigger box stays apart from the solid box on the
    // tower. Its width and depth come from the tuning.
    GameObject* zone = b.scene.CreateObject("TargetZone", tower->transform());
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {h.zone, 5.f, h.zone};
    zone->AddComponent<TriangleTest>();
    return tower;
}

// The index i must match the button's place in the HUD arrays, since it selects caption, cooldown,
// icon and lock as well as the slot in b.helpers. The label is read from the caption here, so this
// has to run while the caption still shows its text from the layout.
void Call(LevelBuild& b, const char* name, HelperCall::Kind kind, const HelperTuning& h, GameObject* tmpl, size_t i) {
    auto* call = b.scene.CreateObject(name)->AddComponent<HelperCall>();
    call->kind = kind;
    call->player = b.player;
    call->helperTemplate = tmpl;
    call->seconds = h.seconds;
    call->cooldown = h.cooldown;
    call->reach = h.reach;
    call->count = h.count;
    // The caption the button shows while the helper is ready.
    call->label = b.hud.fireCaption[i]->text;
    call->cooldownFill = b.hud.fireCooldown[i];
    call->caption = b.hud.fireCaption[i];
    call->icon = b.hud.fireIcon[i];
    call->lockBadge = b.hud.fireLock[i];
    b.helpers[i] = call;
}

}  // namespace

// Each template is finished before Call runs, because it is built as one of the arguments. Kind,
// tuning, template and index have to change together.
void BuildHelpers(LevelBuild& b) {
    Call(b, "FireHelperCall", HelperCall::Kind::Fire, b.table.fire, FireHelper(b, b.table.fire), 0);
    Call(b, "LauncherHelperCall", HelperCall::Kind::Launcher, b.table.launcher, LauncherHelper(b, b.table.launcher), 1);
}

}  // namespace prowl
