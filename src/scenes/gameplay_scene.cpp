#include "scenes/gameplay_scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/level_target_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/player/change_player_material.hpp"
#include "game/player/cheetah_child_handler.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "game/player/player_weapon_3rd_person.hpp"
#include "game/wildlife/destroyer_script.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "game/wildlife/fire_damage.hpp"
#include "game/wildlife/helper_call.hpp"
#include "game/wildlife/lion_controller.hpp"
#include "game/wildlife/man_add_force.hpp"
#include "game/wildlife/move_3d_text_up_woard.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "game/wildlife/power_up_text.hpp"
#include "game/wildlife/triangle_test.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "game/wildlife/wild_animal_hooks.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "packages/follow_camera/orbit_input.hpp"
#include "packages/joystick/joystick.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/minimap/minimap_marker_tint.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "physics/collider.hpp"
#include "physics/rigidbody.hpp"
#include "render/animal_builder.hpp"
#include "render/animator.hpp"
#include "render/billboard.hpp"
#include "render/blob_shadow.hpp"
#include "render/camera.hpp"
#include "render/light.hpp"
#include "render/mesh_builder.hpp"
#include "render/mesh_renderer.hpp"
#include "render/nature_world.hpp"
#include "render/particle_system.hpp"
#include "render/sky.hpp"
#include "render/world_models.hpp"
#include "scenes/animal_pose_link.hpp"
#include "scenes/keyboard_shortcuts.hpp"
#include "scenes/kill_progress.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_hud.hpp"
#include "scenes/level_reward_panel.hpp"
#include "scenes/level_start.hpp"
#include "scenes/pick_up_prompt.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/prey_arrow.hpp"
#include "scenes/splash_scene.hpp"
#include "scenes/touch_controls_switch.hpp"
#include "scenes/world_label.hpp"
#include "sound/audio_source.hpp"
#include "sound/clips.hpp"

namespace prowl {

namespace {

constexpr glm::vec2 kPond{18.f, 22.f};
constexpr float kPondRadius = 14.f;
constexpr int kNoTarget = 1000000;  // free roaming: a count nobody reaches
constexpr Color kPredatorDot{1.f, 0.55f, 0.05f, 1.f};  // predators on the mini-map; prey keep the map's red

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }

Species ModelOf(const std::string& species) {
    if (species == "deer") return Species::Deer;
    if (species == "hare") return Species::Hare;
    if (species == "boar") return Species::Boar;
    if (species == "zebra") return Species::Zebra;
    if (species == "buffalo") return Species::Buffalo;
    return Species::Hyena;  // hyena, and the wolf in a grey coat
}

int ResolveLevel(bool freeMode) {
    int& selected = LevelController::SelectedLevel;
    if (selected >= 1 && selected <= LevelTable::kLevels) return selected;
    int stored = keys::Get(keys::LevelNo);
    int level = stored >= 1 && stored <= LevelTable::kLevels ? stored : 1;
    // Free roaming keeps the menu's choice untouched in meaning; it only needs a valid index.
    Log::Info("levels", std::string(freeMode ? "free roaming" : "level scene") + " opened without a selected level; using " +
                            std::to_string(level));
    selected = level;
    return level;
}

struct Builder {
    Builder(Scene& s, const LevelTable& t, bool free) : scene(s), table(t), freeMode(free) {}

    Scene& scene;
    const LevelTable& table;
    bool freeMode;
    int level = 1;
    NatureWorld world;
    GameObject* templates = nullptr;
    GameObject* player = nullptr;
    GameObject* mouth = nullptr;
    LevelHud hud;
    MaterialPtr wolfCoat;
    std::array<HelperCall*, 2> helpers{};

    glm::vec3 Ground(glm::vec2 xz) const { return world.Ground(xz); }

    GameObject* Template(const std::string& name) { return scene.CreateObject(name, templates->transform()); }

    void Landscape() {
        NatureOptions o;
        o.seed = 7;
        o.pond = kPond;
        o.pondRadius = kPondRadius;
        o.clearing = {0.f, 0.f};
        o.clearingRadius = 10.f;
        o.trees = 420;
        o.rocks = 120;
        world = NatureWorld::Build(scene, o);
        // Trees and rocks have no colliders; the cameras keep out of them through this.
        scene.System<CameraObstacles>().AddInstancesUnder(world.root->transform());

        // The ground the bodies stand on: the same heights as the drawn terrain.
        const auto& field = *world.terrain->field;
        GameObject* ground = scene.CreateObject("TerrainCollider", world.terrain->transform());
        ground->layer = My_AnimationHandler::kGroundLayer;
        ground->transform()->localPosition = {-field.size * 0.5f, 0.f, -field.size * 0.5f};
        auto* tc = ground->AddComponent<TerrainCollider>();
        tc->resolution = field.resolution;
        tc->size = {field.size, field.size};
        tc->heights = field.heights;
        // Walls along the edges, so nothing walks off the end of the ground.
        const float half = field.size * 0.5f;
        for (int side = 0; side < 4; ++side) {
            GameObject* wall = scene.CreateObject("EdgeWall", ground->transform()->parent());
            const bool alongX = side < 2;
            const float at = (side % 2 == 0 ? -1.f : 1.f) * (half - 1.f);
            wall->transform()->localPosition = alongX ? glm::vec3(0.f, 0.f, at) : glm::vec3(at, 0.f, 0.f);
            wall->AddComponent<BoxCollider>()->size = alongX ? glm::vec3(field.size, 200.f, 2.f)
                                                              : glm::vec3(2.f, 200.f, field.size);
        }
        Terrain* terrain = world.terrain;
        Ref<Terrain> terrainRef(terrain);
        scene.System<AnimalWorld>().groundHeight = [terrainRef](float x, float z) {
            return terrainRef ? terrainRef->HeightAt(x, z) : 0.f;
        };

        // The pond: a trigger the player's contacts know by name, on the water layer the animals avoid.
        GameObject* water = world.water;
        water->layer = AnimalLayers::Water;
        auto* wc = water->AddComponent<SphereCollider>();
        wc->isTrigger = true;
        // A sphere sunk below the surface whose cut through the water plane is the pond.
        wc->radius = kPondRadius * 1.1f;
        wc->center = {0.f, -kPondRadius * 0.45f, 0.f};

        GameObject* sunObj = scene.CreateObject("Sun");
        auto* sun = sunObj->AddComponent<Light>();
        GameObject* skyObj = scene.CreateObject("Sky");
        auto* sky = skyObj->AddComponent<Sky>();
        sky->sun = sun;
        skyObj->AddComponent<TimeOfDaySky>()->sky = sky;
        sky->Apply();

        templates = scene.CreateObject("Templates");
        templates->SetActive(false);
        wolfCoat = AnimalBuilder::Skin(Species::Hyena, 0);
        wolfCoat->color = Color(0.55f, 0.56f, 0.6f, 1.f);
        wolfCoat->secondColor = Color(0.82f, 0.82f, 0.85f, 1.f);
    }

    GameObject* FloatingText(const std::string& name, Color color, bool rises) {
        GameObject* t = Template(name);
        if (rises) t->AddComponent<Move3DTextUpWoard>();
        else t->AddComponent<powerUpText>();
        GameObject* label = scene.CreateObject("Label", t->transform());
        auto* text = label->AddComponent<Text>();
        text->color = color;
        auto* board = label->AddComponent<Billboard>();
        board->textHeight = 0.55f;
        board->overlay = true;
        label->AddComponent<WorldLabel>()->text = text;
        return t;
    }

    GameObject* Blood() {
        GameObject* b = Template("BloodEffect");
        auto* ps = ParticleSystem::Create(b, ParticlePreset::Blood);
        ps->looping = false;
        b->AddComponent<Destroyer_Script>();
        return b;
    }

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
    GameObject* FireHelper(const HelperTuning& h) {
        GameObject* f = Template("FireHelper");
        auto* zone = f->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        zone->radius = 2.2f;
        zone->center = {0.f, 0.8f, 0.f};
        f->AddComponent<FireDamage>()->doDemage = h.damage;
        auto* pit = f->AddComponent<MeshRenderer>();
        static MeshPtr mesh = FirePitMesh();
        pit->mesh = mesh;
        pit->SetMaterial(Material::Make("firepit", Color(1.f)));
        GameObject* flames = scene.CreateObject("Flames", f->transform());
        flames->transform()->localPosition = {0.f, 0.2f, 0.f};
        ParticleSystem::Create(flames, ParticlePreset::Fire);
        GameObject* flare = scene.CreateObject("Flare", f->transform());
        flare->transform()->localPosition = {0.f, 0.5f, 0.f};
        auto* push = flare->AddComponent<ManAddForce>();
        push->radius = 2.5f;
        push->power = 10.f;
        return f;
    }

    // The launcher the second fire button calls: a tower that fires at the animal its
    // target zone picks, once a second.
    GameObject* LauncherHelper(const HelperTuning& h) {
        GameObject* tower = Template("LauncherHelper");
        auto* mr = tower->AddComponent<MeshRenderer>();
        static MeshPtr mesh = TowerMesh();
        mr->mesh = mesh;
        mr->SetMaterial(Material::Make("wood", Color(1.f)));
        tower->AddComponent<BlobShadow>()->radius = 1.8f;
        auto* legs = tower->AddComponent<BoxCollider>();
        legs->size = {2.2f, 3.4f, 2.2f};
        legs->center = {0.f, 1.7f, 0.f};
        GameObject* muzzle = scene.CreateObject("BulletSpawn", tower->transform());
        muzzle->transform()->localPosition = {0.f, 3.9f, 0.f};

        auto* lion = tower->AddComponent<LionController>();
        lion->pointToBeSpawnBullet = muzzle;
        Ref<GameObject>* slots[4] = {&lion->bullet, &lion->bullet_2, &lion->bullet_3, &lion->bullet_4};
        const Color tints[4] = {Color(1.f, 0.55f, 0.15f, 1.f), Color(1.f, 0.8f, 0.2f, 1.f), Color(0.95f, 0.3f, 0.1f, 1.f),
                                Color(1.f, 0.65f, 0.3f, 1.f)};
        for (int i = 0; i < 4; ++i) {
            GameObject* b = Template("Bullet_" + std::to_string(i + 1));
            b->AddComponent<PlayerBullet>();
            auto* hit = b->AddComponent<SphereCollider>();
            hit->isTrigger = true;
            hit->radius = 0.5f;
            b->AddComponent<FireDamage>()->doDemage = h.damage;
            auto* ps = ParticleSystem::Create(b, ParticlePreset::Fire);
            ps->startColor = tints[i];
            ps->size = {0.5f, 0.1f};
            ps->lifetime = {0.2f, 0.4f};
            *slots[i] = b;
        }

        GameObject* zone = scene.CreateObject("TargetZone", tower->transform());
        auto* box = zone->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {h.zone, 5.f, h.zone};
        zone->AddComponent<TriangleTest>();
        return tower;
    }

    void Animal(GameObject* layout, const LevelTuning& tuning, const AnimalGroup& g, glm::vec2 at, int lvl, int id,
                bool marked) {
        WildAnimalSetup w;
        w.name = g.species + "_" + std::to_string(lvl) + "_" + std::to_string(id);
        w.species = g.species;
        w.position = Ground(at);
        w.herd = g.herd;
        w.enemyNum = marked ? EnemyHealth::carryTargetNum : 0;
        w.idNum = id;
        w.runClip = Clips::Get("playerEatingSound");
        AnimalAI* ai = BuildWildAnimal(scene, w);
        GameObject* a = ai->gameObject();
        a->transform()->SetParent(layout->transform(), true);
        a->transform()->localRotation = Yaw(float((id * 137) % 360));
        ai->SetHome(Ground(tuning.center), tuning.radius + 18.f);
        ai->wanderRadius = tuning.radius * 0.7f;
        if (ai->aggression >= 3) {
            ai->noticeDistance = tuning.predators.notice;
            ai->giveUpDistance = tuning.predators.giveUp;
            ai->attackDamage *= tuning.predators.damage;
            if (Transform* marker = a->transform()->Find(WildAnimalHooks::minimapMarkerName))
                marker->gameObject()->AddComponent<MinimapMarkerTint>()->color = kPredatorDot;
        }
        if (auto* hooks = a->GetComponent<WildAnimalHooks>()) hooks->tutorial = tuning.tutorial;

        const Species s = ModelOf(g.species);
        GameObject* model = AnimalBuilder::Build(scene, s, s == Species::Deer ? id % 2 : 0, a->transform());
        if (g.species == "wolf") ApplySkin(model, {wolfCoat}, 0, "wolf coat");
        auto* link = a->AddComponent<AnimalPoseLink>();
        link->source = a->GetComponent<Animator>();
        link->model = model->GetComponent<Animator>();
        link->runFrom = ai->walkSpeed * 1.6f;

        // The record's bars live in the world: drawn as billboards, not as screen canvases.
        for (const char* n : {"HealthBar", "EatBar"})
            if (Transform* t = a->transform()->Find(n))
                if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) canvas->SetEnabled(false);
        if (Transform* bar = a->transform()->Find("HealthBar")) {
            bar->localPosition = {0.f, AnimalBuilder::BodyHeight(s) + 0.9f, 0.f};
            auto* label = bar->gameObject()->AddComponent<WorldLabel>();
            label->bar = bar->gameObject()->GetComponent<Slider>();
            if (Transform* t = bar->Find("HealthLabel")) label->text = t->gameObject()->GetComponent<Text>();
            auto* board = bar->gameObject()->AddComponent<Billboard>();
            board->textHeight = 0.28f;
            board->barSize = {1.1f, 0.13f};
        }
        if (marked) {
            GameObject* mark = scene.CreateObject("CarryMark", a->transform());
            mark->transform()->localPosition = {0.f, AnimalBuilder::BodyHeight(s) + 1.5f, 0.f};
            auto* b = mark->AddComponent<Billboard>();
            b->icon = BillboardIcon::Diamond;
            b->iconColor = Color(1.f, 0.85f, 0.2f, 1.f);
            b->iconSize = 0.45f;
        }
    }

    GameObject* Layout(int lvl, const LevelTuning& tuning) {
        GameObject* layout = scene.CreateObject(std::string(level_names::kLayoutPrefix) + std::to_string(lvl));
        std::mt19937 rng(uint32_t(lvl) * 7919u + 13u);
        auto U = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        int id = 0;
        bool markedDone = !tuning.carry;
        for (const AnimalGroup& g : tuning.animals) {
            glm::vec2 herdCentre = tuning.center + glm::vec2(U(-0.4f, 0.4f), U(-0.4f, 0.4f)) * tuning.radius;
            for (int i = 0; i < g.count; ++i) {
                glm::vec2 p = herdCentre;
                for (int tries = 0; tries < 30; ++tries) {
                    float a = U(0.f, glm::two_pi<float>());
                    float r = U(1.5f, tuning.radius * (g.herd ? 0.35f : 0.8f));
                    p = (g.herd ? herdCentre : tuning.center) + glm::vec2(std::cos(a), std::sin(a)) * r;
                    // Nothing stands in the water or on the player's start.
                    if (glm::length(p - kPond) > kPondRadius + 3.f && glm::length(p - tuning.start) > 10.f) break;
                }
                const bool marked = !markedDone && g.species == "deer";
                markedDone |= marked;
                Animal(layout, tuning, g, p, lvl, ++id, marked);
            }
        }
        layout->SetActive(freeMode);
        return layout;
    }

    void Player(const LevelTuning& tuning) {
        PlayerRigHud h;
        h.stamina = hud.stamina;
        h.runButton = hud.run->gameObject();
        h.sitButton = hud.sit->gameObject();
        h.sitPanel = hud.sitPanel;
        h.controls = hud.controls;
        h.roarButton = hud.roar->gameObject();
        h.health = hud.health;
        PlayerRigOptions o;
        o.position = Ground(tuning.start) + glm::vec3(0.f, 0.05f, 0.f);
        o.yawDegrees = tuning.startYaw;
        o.skin = keys::Get(keys::SelectedDragon);
        o.bitesOnly = tuning.bitesOnly;
        o.tutorial = tuning.tutorial;
        o.bloodTemplate = Blood();
        PlayerRig rig = BuildPlayerRig(scene, h, o);
        player = rig.player;
        mouth = rig.mouth;
    }

    void Home(const LevelTuning& tuning) {
        // The den and the cubs wait off to the left of the start point, out of the camera's way.
        const float yaw = glm::radians(tuning.startYaw);
        const glm::vec2 forward(std::sin(yaw), std::cos(yaw)), right(std::cos(yaw), -std::sin(yaw));
        glm::vec2 back = tuning.start - right * 9.f + forward * 2.f;
        GameObject* home = scene.CreateObject("Home");
        home->transform()->SetPosition(Ground(back));
        home->transform()->localRotation = Yaw(tuning.startYaw + 90.f);
        auto* den = home->AddComponent<MeshRenderer>();
        den->mesh = WorldModels::Den();
        den->SetMaterial(AnimalBuilder::HomeSkin(0));
        auto* shadow = home->AddComponent<BlobShadow>();
        shadow->radius = 3.5f;
        shadow->length = 7.f;

        auto* cubs = home->AddComponent<CheetahChildHandler>();
        cubs->homeMesh = home;
        for (int i = 0; i < CheetahChildHandler::choiceCount; ++i) cubs->homeMaterial.push_back(AnimalBuilder::HomeSkin(i));
        for (int group = 0; group < 2; ++group) {
            GameObject* g = scene.CreateObject("Cubs_" + std::to_string(group + 1));
            g->SetActive(false);
            cubs->cheetahTypes.emplace_back(g);
            for (int i = 0; i < 2; ++i) {
                glm::vec2 at = back + glm::vec2(i ? 2.8f : -2.6f, 2.2f + float(i));
                GameObject* cub = AnimalBuilder::Build(scene, Species::Cub, group * 2 + i, g->transform());
                cub->transform()->SetPosition(Ground(at));
                cub->transform()->localRotation = Yaw(tuning.startYaw + (i ? 40.f : -30.f));
                auto* a = cub->GetComponent<Animator>();
                a->SetBool(i ? "Sit" : "Sleep", true);
                cubs->allNPC_Child.emplace_back(cub);
            }
        }
        for (int i = 0; i < 2; ++i) cubs->material_1.push_back(AnimalBuilder::Skin(Species::Cub, i));
        for (int i = 2; i < 4; ++i) cubs->material_2.push_back(AnimalBuilder::Skin(Species::Cub, i));
    }

    void Cameras(CameraChange_OnClick* views) {
        auto make = [&](const char* name, float distance, float height, bool active) {
            GameObject* c = scene.CreateObject(name);
            c->tag = "MainCamera";
            auto* cam = c->AddComponent<Camera>();
            cam->fieldOfView = 55.f;
            // Close enough that a camera stopped just short of a trunk does not cut into it.
            cam->nearClipPlane = 0.15f;
            auto* rig = c->AddComponent<FollowCamera>();
            rig->target = player->transform();
            rig->distance = distance;
            rig->height = height;
            rig->lookHeight = 1.1f;
            c->AddComponent<OrbitInput>();
            c->transform()->SetPosition(player->transform()->Position() + glm::vec3(0.f, height, -distance));
            c->SetActive(active);
            views->cameras.emplace_back(c);
            return c;
        };
        GameObject* main = make("Main Camera", 6.5f, 3.f, true);
        make("Far Camera", 13.f, 7.5f, false);
        auto weather = [&](const char* name, ParticlePreset p) {
            GameObject* e = scene.CreateObject(name, main->transform());
            ParticleSystem::Create(e, p);
            e->SetActive(false);
            return e;
        };
        views->rainAffect = weather("Rain", ParticlePreset::Rain);
        views->leafAffect = weather("Leaves", ParticlePreset::Leaves);
        views->snowAffect = weather("Snow", ParticlePreset::Snow);
    }

    void Build() {
        level = ResolveLevel(freeMode);
        const LevelTuning& tuning = table.Level(level);
        const LevelTuning& startTuning = freeMode ? table.Level(1) : tuning;
        ResetPlayerStatics();
        // Opened directly (not through the splash): the same services the splash makes.
        BuildPersistentServices(scene);
        Landscape();
        hud = BuildLevelHud(scene, freeMode);

        GameObject* flow = scene.CreateObject("GameFlow");
        auto* gc = flow->AddComponent<GameController>();
        auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
        auto* feedback = scene.CreateObject("LevelHandler")->AddComponent<LevelHandler_>();
        auto* pause = scene.CreateObject("Pause")->AddComponent<Pause>();

        GameObject* starts = scene.CreateObject("StartPoints");
        GameObject* quests = scene.CreateObject("LevelTargets");
        for (int lvl = 1; lvl <= LevelTable::kLevels; ++lvl) {
            const LevelTuning& s = table.Level(lvl);
            manager->LevelList.emplace_back(Layout(lvl, s));
            const LevelTuning& at = freeMode ? startTuning : s;
            GameObject* p = scene.CreateObject(std::string(level_names::kStartPrefix) + std::to_string(lvl),
                                               starts->transform());
            p->transform()->SetPosition(Ground(at.start) + glm::vec3(0.f, 0.05f, 0.f));
            p->transform()->localRotation = Yaw(at.startYaw);
            manager->playerPos.emplace_back(p);
            auto* q = scene.CreateObject("LevelTarget_" + std::to_string(lvl), quests->transform())
                          ->AddComponent<LevelTargetController>();
            q->totalEnemiesToKill = s.target;
            q->enemytype_1 = s.carry ? 1 : s.target;
            feedback->lvlsTarget.emplace_back(q->gameObject());
            gc->lvls_timer.push_back(freeMode ? table.freeModeTimer : s.timer);
            gc->lvlTargets_For_Killing.push_back(freeMode ? kNoTarget : s.target);
        }

        Player(startTuning);
        Home(startTuning);
        manager->player_ = player;

        gc->timer_Txt = hud.timer;
        gc->totalKilled_Txt = hud.kills;
        gc->gameOver_Reason_txt = hud.gameOverReason;
        gc->UI_controls = hud.controls;
        gc->bloodSplash = hud.blood;
        gc->enemyDeathTxt = FloatingText("EnemyDeathText", Color(1.f, 0.3f, 0.2f, 1.f), true);
        gc->bloodEffact = Blood();
        gc->bloodEffact_Pos_To_Inst = mouth;
        // The ambience players the animation handler switches on and off by activation.
        auto ambience = [&](const char* name, const char* clip, float volume) {
            GameObject* g = scene.CreateObject(name, player->transform());
            auto* source = g->AddComponent<AudioSource>();
            source->clip = Clips::Get(clip);
            source->loop = true;
            source->playOnAwake = true;
            source->volume = volume;
            g->SetActive(false);
            return g;
        };
        gc->waterSoundEnable = ambience("WaterSound", "waterSound", 1.f);
        // The footstep clips are made at their level in the mix (over the music): full volume.
        gc->walkSoundEnable = ambience("WalkSound", "walkSound", 1.f);
        gc->runSoundEnable = ambience("RunSound", "runSound", 1.f);

        feedback->player_ = player;
        feedback->tutorial = !freeMode && tuning.tutorial;
        feedback->demageTxt = FloatingText("DamageText", Color(1.f, 0.85f, 0.2f, 1.f), true);
        feedback->healthUpTxt = FloatingText("HealthUpText", Color(0.45f, 1.f, 0.45f, 1.f), false);
        if (hud.quest) feedback->questText = hud.quest;
        if (hud.progress) {
            hud.progress->maxValue = float(std::max(1, tuning.target));
            feedback->lvlCompletesSider = hud.progress;
        }

        pause->objectivePanel = hud.objectivePanel;
        pause->objectiveTxt = hud.objectiveText;
        if (freeMode) pause->objectiveMessage = "Roam, hunt and drink as you like: there is no target here.";
        pause->pausePanel = hud.pausePanel;
        pause->Loading_img = hud.loading;
        pause->loadingBar = hud.loadingBar;
        pause->TextIndicator = hud.loadingText;
        for (GameObject* q : hud.quality) pause->qualityChange.emplace_back(q);
        pause->qualityChangeImg = {"button", "panel_flat"};
        pause->gameOver = hud.gameOver;
        pause->gameComplete = hud.complete;
        pause->rewardTxt = hud.balance;
        pause->rateUsPanel = hud.ratePanel;
        pause->unlockHomePanel = hud.homePanel;
        pause->bloodSplashImage = hud.blood;
        for (Button* b : hud.fire) pause->fireBtnsEnable.emplace_back(b->gameObject());
        pause->disableFireTxt = hud.fireNotice;

        auto* thirst = scene.CreateObject("ThirstBar")->AddComponent<DrinkWaterBAr>();
        thirst->Hunger_Thurst = hud.thirst;
        thirst->counttext = hud.thirstLabel;
        thirst->Hunger_ThurstDecreasingFactor = tuning.thirstPerTick;
        thirst->player = player;

        auto* views = scene.CreateObject("CameraChange")->AddComponent<CameraChange_OnClick>();
        Cameras(views);

        auto* map = scene.CreateObject("Minimap")->AddComponent<Minimap>();
        map->player = player->transform();
        map->worldRadius = 55.f;
        BuildPreyArrow(scene, player->transform());

        auto* stick = hud.stickHandle->AddComponent<Joystick>();
        stick->MovementRange = 100;

        auto* progress = flow->AddComponent<KillProgress>();
        if (!freeMode) progress->levelHandler = feedback;
        if (hud.freeKills) progress->freeModeLabel = hud.freeKills;

        auto* prompt = flow->AddComponent<PickUpPrompt>();
        prompt->handler = player->GetComponent<PlayerTriggerHandler>();
        prompt->button = hud.pickUp->gameObject();
        prompt->mouth = mouth;

        auto* start = flow->AddComponent<LevelStart>();
        start->pause = pause;
        if (!freeMode) start->levelHandler = feedback;
        start->title = hud.objectiveTitle;
        start->hint = hud.objectiveHint;
        start->titleText = freeMode ? "FREE ROAMING" : "LEVEL " + std::to_string(level) + ": " + tuning.title;
        start->hintText = freeMode ? "The whole land is yours: every herd, no target. Hunt, drink and roam."
                                   : tuning.hint + "  Kill " + std::to_string(tuning.target) + " animals.";

        if (!freeMode) {
            auto* reward = hud.complete->AddComponent<LevelRewardPanel>();
            reward->level = level;
            reward->starReward = tuning.starReward;
            reward->countdown = tuning.timer;
            reward->gameController = gc;
            reward->pause = pause;
            for (Image* s : hud.stars) reward->stars.emplace_back(s);
            reward->earnedTxt = hud.earned;
        }
        flow->AddComponent<FullScreenOption>();

        Helpers();
        Wire(pause, views, thirst);
    }

    // The two helpers the fire buttons call.
    void Helpers() {
        auto make = [&](const char* name, HelperCall::Kind kind, const HelperTuning& h, GameObject* tmpl, int i,
                        const char* label) {
            auto* call = scene.CreateObject(name)->AddComponent<HelperCall>();
            call->kind = kind;
            call->player = player;
            call->helperTemplate = tmpl;
            call->seconds = h.seconds;
            call->cooldown = h.cooldown;
            call->reach = h.reach;
            call->count = h.count;
            call->label = label;
            call->cooldownFill = hud.fireCooldown[size_t(i)];
            call->caption = hud.fireCaption[size_t(i)];
            call->icon = hud.fireIcon[size_t(i)];
            call->lockBadge = hud.fireLock[size_t(i)];
            helpers[size_t(i)] = call;
        };
        make("FireHelperCall", HelperCall::Kind::Fire, table.fire, FireHelper(table.fire), 0, "FIRE 1");
        make("LauncherHelperCall", HelperCall::Kind::Launcher, table.launcher, LauncherHelper(table.launcher), 1,
             "LAUNCHER 2");
    }

    void Wire(Pause* pauseC, CameraChange_OnClick* viewsC, DrinkWaterBAr* thirstC) {
        Ref<Pause> pause(pauseC);
        Ref<CameraChange_OnClick> views(viewsC);
        Ref<DrinkWaterBAr> thirst(thirstC);
        Ref<FishController> fish(player->GetComponent<FishController>());
        Ref<My_AnimationHandler> anim(player->GetComponent<My_AnimationHandler>());
        Ref<PlayerWeapon3rdPerson> weapon(player->GetComponent<PlayerWeapon3rdPerson>());
        Ref<PlayerTriggerHandler> handler(player->GetComponent<PlayerTriggerHandler>());
        auto onPause = [pause](void (Pause::*op)()) {
            return [pause, op] { if (Pause* p = pause.get()) (p->*op)(); };
        };
        auto onAnim = [anim](void (My_AnimationHandler::*op)()) {
            return [anim, op] { if (auto* a = anim.get()) (a->*op)(); };
        };
        auto onWeapon = [weapon](void (PlayerWeapon3rdPerson::*op)()) {
            return [weapon, op] { if (auto* w = weapon.get()) (w->*op)(); };
        };

        hud.run->onClick = [fish] { if (auto* f = fish.get()) f->IsRunDown(1); };
        hud.idleAttack->onPointerDown = onWeapon(&PlayerWeapon3rdPerson::IsIdleAttackDown);
        hud.idleAttack->onPointerUp = onWeapon(&PlayerWeapon3rdPerson::IsIdleAttackUp);
        hud.jumpAttack->onPointerDown = onWeapon(&PlayerWeapon3rdPerson::IsJumpAttackDown);
        hud.jumpAttack->onPointerUp = onWeapon(&PlayerWeapon3rdPerson::IsJumpAttackUp);
        hud.jumpPickAttack->onPointerDown = onWeapon(&PlayerWeapon3rdPerson::IsJumpPickAttackDown);
        hud.jumpPickAttack->onPointerUp = onWeapon(&PlayerWeapon3rdPerson::IsJumpPickAttackUp);
        hud.jump->onClick = onAnim(&My_AnimationHandler::CanJump);
        hud.drink->onPointerDown = [thirst] { if (auto* t = thirst.get()) t->IsThirstBtnDown(); };
        hud.drink->onPointerUp = [thirst] { if (auto* t = thirst.get()) t->IsThirstBtnUp(); };
        hud.sit->onClick = onAnim(&My_AnimationHandler::SitPanelOpen);
        hud.roar->onClick = onAnim(&My_AnimationHandler::IsRoarBtnPres);
        hud.sleep->onClick = [anim] {
            if (auto* a = anim.get()) {
                a->SitPanelOpen();
                a->IsSleepBtnPres();
            }
        };
        hud.sitSleep->onClick = onAnim(&My_AnimationHandler::IsSleepBtnPres);
        hud.stand->onClick = onAnim(&My_AnimationHandler::IsStandBtnPres);
        hud.pickUp->onClick = [handler] { if (auto* h = handler.get()) h->PickAnimal(); };
        hud.pause->onClick = onPause(&Pause::PausePanel);
        hud.music->onClick = [views] { if (auto* v = views.get()) v->MusicChange(); };
        hud.camera->onClick = [views] { if (auto* v = views.get()) v->ChangeCamera(1); };

        // A locked fire button tells when it opens; an open one calls its helper.
        for (int i = 0; i < 2; ++i) {
            Button* b = hud.fire[size_t(i)];
            // The lock overlay is the first child until progress opens the button and removes it.
            Ref<GameObject> lock(b->transform()->GetChild(0)->gameObject());
            Ref<HelperCall> call(helpers[size_t(i)]);
            b->onClick = [pause, lock, call, i] {
                if (lock) {
                    if (Pause* p = pause.get()) p->LockedFireBtns(i);
                } else if (HelperCall* c = call.get()) {
                    c->Call();
                }
            };
        }

        hud.objectivePlay->onClick = onPause(&Pause::MyObjective_Off);
        hud.resume->onClick = onPause(&Pause::Resume);
        hud.pauseHome->onClick = onPause(&Pause::Home);
        hud.overHome->onClick = onPause(&Pause::Home);
        hud.completeHome->onClick = onPause(&Pause::Home);
        if (freeMode) {
            // Free roaming starts over as free roaming.
            auto again = [pause] {
                Time::timeScale = 1.f;
                if (Pause* p = pause.get()) p->loadLevel("GamePlay_freeMood");
            };
            hud.pauseRetry->onClick = again;
            hud.overRetry->onClick = again;
        } else {
            hud.pauseRetry->onClick = onPause(&Pause::RetryOn_Pause);
            hud.overRetry->onClick = onPause(&Pause::Retry);
        }
        hud.extraTime->onClick = onPause(&Pause::GetExtra_Time);
        hud.next->onClick = onPause(&Pause::NextLevel);
        hud.completeRetry->onClick = onPause(&Pause::Retry_OnComplet);
        hud.rate->onClick = onPause(&Pause::RateUsPanel);
        hud.rateNow->onClick = onPause(&Pause::GoTorateUS_OnComplete);
        hud.rateLater->onClick = onPause(&Pause::RateUsPanel_Off);
        hud.homes->onClick = onPause(&Pause::OPenUnlockHomePanel);
        hud.homeClose->onClick = onPause(&Pause::OPenUnlockHomePanel_Off);
        for (size_t i = 0; i < hud.quality.size(); ++i) {
            int index = int(i);
            hud.quality[i]->GetComponent<Button>()->onClick = [pause, index] {
                if (Pause* p = pause.get()) p->QualityChangeClick(index);
            };
        }

        // Keys for the buttons that no component reads the keyboard for.
        auto* keys = hud.controls->transform()->parent()->gameObject()->AddComponent<KeyboardShortcuts>();
        keys->Bind(KeyCode::F, {hud.pickUp});
        keys->Bind(KeyCode::Escape, {hud.rateLater, hud.homeClose, hud.objectivePlay, hud.resume, hud.pause});
        keys->Bind(KeyCode::Return, {hud.objectivePlay, hud.next});
        keys->Bind(KeyCode::R, {hud.roar});
        keys->Bind(KeyCode::C, {hud.sit});
        keys->Bind(KeyCode::Z, {hud.sitSleep, hud.sleep});
        keys->Bind(KeyCode::X, {hud.stand});
        keys->Bind(KeyCode::M, {hud.music});
        keys->Bind(KeyCode::V, {hud.camera});
        keys->Bind(KeyCode::Alpha1, {hud.fire[0]});
        keys->Bind(KeyCode::Alpha2, {hud.fire[1]});
        keys->Bind(KeyCode::PadStart, {hud.objectivePlay, hud.resume, hud.pause});
        keys->Bind(KeyCode::PadX, {hud.idleAttack});
        keys->Bind(KeyCode::PadB, {hud.jumpAttack});
        keys->Bind(KeyCode::PadY, {hud.jumpPickAttack});
        keys->Bind(KeyCode::PadRightShoulder, {hud.pickUp, hud.drink});

        // A game controller hides the touch controls until the screen is touched again.
        auto* touch = keys->gameObject()->AddComponent<TouchControlsSwitch>();
        touch->widgets.emplace_back(hud.stickHandle->transform()->parent()->gameObject());
        for (Button* b : {hud.idleAttack, hud.jumpAttack, hud.jumpPickAttack, hud.jump, hud.run, hud.drink,
                          hud.pickUp, hud.sit, hud.roar, hud.sleep, hud.fire[0], hud.fire[1]})
            if (b) touch->widgets.emplace_back(b->gameObject());
    }
};

}  // namespace

void BuildLevelScene(Scene& scene, const LevelTable& table, bool freeMode) {
    Builder b(scene, table, freeMode);
    b.Build();
}

void BuildGamePlay(Scene& scene) { BuildLevelScene(scene, LevelTable::Shared(), false); }

}  // namespace prowl
