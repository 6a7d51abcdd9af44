#pragma once
// LevelBuild: what the steps that make a level scene share while they run, and the
// steps themselves, each in its own file. The scene's builder (gameplay_scene.cpp)
// calls them in order; the order is the order objects and components are made in.
#include <array>
#include <map>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/color.hpp"
#include "engine/scene.hpp"
#include "render/material.hpp"
#include "render/nature_world.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_hud.hpp"

namespace prowl {

class CameraChange_OnClick;
class DrinkWaterBAr;
class GameController;
class GameObject;
class HelperCall;
class LevelHandler_;
class LevelManager;
class Pause;

struct LevelBuild {
    LevelBuild(Scene& s, const LevelTable& t, bool free) : scene(s), table(t), freeMode(free) {}

    Scene& scene;
    const LevelTable& table;
    bool freeMode;
    int level = 1;
    NatureWorld world;
    GameObject* templates = nullptr;  // inactive parent of what is copied in play
    GameObject* player = nullptr;
    GameObject* mouth = nullptr;
    LevelHud hud;
    std::map<std::string, MaterialPtr> speciesCoats;  // a species' own coat: one material for all its animals
    std::array<HelperCall*, 2> helpers{};

    // The level's flow, made by BuildFlowObjects and HookLevelFlow.
    GameObject* flow = nullptr;
    GameController* game = nullptr;
    LevelManager* manager = nullptr;
    LevelHandler_* feedback = nullptr;
    Pause* pause = nullptr;
    DrinkWaterBAr* thirst = nullptr;
    CameraChange_OnClick* views = nullptr;

    const LevelTuning& Tuning() const { return table.Level(level); }
    // Where the player starts: free roaming starts where level 1 does.
    const LevelTuning& StartTuning() const { return freeMode ? table.Level(1) : Tuning(); }
    glm::vec3 Ground(glm::vec2 xz) const { return world.Ground(xz); }
    GameObject* Template(const std::string& name);
};

glm::quat Yaw(float degrees);

// level_landscape.cpp: terrain, its collider and edge walls, the pond, sun and sky.
void BuildLandscape(LevelBuild& b);
// level_animals.cpp: the animals of level `lvl` under its layout object (active in free roaming).
GameObject* BuildLevelAnimals(LevelBuild& b, int lvl, const LevelTuning& tuning);
// level_den.cpp: the den and the cubs by the start point.
void BuildDen(LevelBuild& b, const LevelTuning& tuning);
// level_templates.cpp: floating texts and the blood spray, copied in play.
GameObject* FloatingText(LevelBuild& b, const std::string& name, Color color, bool rises);
GameObject* BloodTemplate(LevelBuild& b);
// level_helpers.cpp: the two helpers the fire buttons call.
void BuildHelpers(LevelBuild& b);
// level_flow.cpp: the referee, level list, feedback and in-level menu objects.
void BuildFlowObjects(LevelBuild& b);
// The level's animals (free roaming: every level's), start point, quest record, countdown
// and target.
void BuildLevelRecords(LevelBuild& b);
// The flow's components hooked to the HUD and the player; thirst, views and map.
void HookLevelFlow(LevelBuild& b);
// What the level shows as it opens and ends: progress, pick-up prompt, objective, reward.
// Button captions name the chosen keys ("BITE  J"); on a touch screen only the name stays.
void CaptionKeys(const LevelHud& hud);
void BuildLevelStartAndEnd(LevelBuild& b);
// level_cameras.cpp: the near and far follow cameras and the weather they carry.
void BuildCameras(LevelBuild& b);
// level_wiring.cpp: the HUD's buttons to their actions, keys and the touch switch.
void WireLevelHud(LevelBuild& b);

}  // namespace prowl
