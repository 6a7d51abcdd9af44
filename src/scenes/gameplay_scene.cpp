/*
 * Builds a level scene in one pass, handing a single LevelBuild from step to step so that later
 * steps read what earlier ones stored in it. The level index is settled first, then the HUD is
 * made, then the player, which is wired to the HUD's widgets. Free roaming runs the same steps in
 * the same order, with its flag passed along.
 */
#include "scenes/gameplay_scene.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/pref_keys.hpp"
#include "scenes/level_build.hpp"
#include "scenes/player_rig.hpp"
#include "scenes/splash_scene.hpp"

namespace prowl {

namespace {

int ResolveLevel(const LevelTable& table, bool freeMode) {
    int& selected = LevelController::SelectedLevel;
    if (table.Has(selected)) return selected;
    int stored = keys::Get(keys::LevelNo);
    int level = table.Has(stored) ? stored : 1;
    // Free roaming keeps the menu's choice untouched in meaning; it only needs a valid index.
    Log::Info("levels", std::string(freeMode ? "free roaming" : "level scene") + " opened without a selected level; using " +
                            std::to_string(level));
    // `selected` refers to the static, so code that reads SelectedLevel later sees the index used
    // here. With 9 selected but not in the table and 4 stored and present, both become 4.
    selected = level;
    return level;
}

// Dereferences the HUD's buttons, so b.hud must be filled before this runs.
void BuildPlayer(LevelBuild& b) {
    const LevelTuning& tuning = b.StartTuning();
    const LevelHud& hud = b.hud;
    PlayerRigHud h;
    h.stamina = hud.stamina;
    h.runButton = hud.run->gameObject();
    h.sitButton = hud.sit->gameObject();
    h.sitPanel = hud.sitPanel;
    h.controls = hud.controls;
    h.roarButton = hud.roar->gameObject();
    h.health = hud.health;
    PlayerRigOptions o;
    o.position = b.Ground(tuning.start) + glm::vec3(0.f, 0.05f, 0.f);
    o.yawDegrees = tuning.startYaw;
    o.skin = keys::Get(keys::SelectedDragon);
    o.bitesOnly = tuning.bitesOnly;
    o.tutorial = tuning.tutorial;
    o.bloodTemplate = BloodTemplate(b);
    PlayerRig rig = BuildPlayerRig(b.scene, h, o);
    b.player = rig.player;
    b.mouth = rig.mouth;
}

}  // namespace

void BuildLevelScene(Scene& scene, const LevelTable& table, bool freeMode) {
    LevelBuild b(scene, table, freeMode);
    b.level = ResolveLevel(table, freeMode);
    ResetPlayerStatics();
    // Opened directly (not through the splash): the same services the splash makes.
    BuildPersistentServices(scene);
    BuildLandscape(b);
    b.hud = BuildLevelHud(scene, freeMode);
    KeyBindings::Load();
    CaptionKeys(b.hud);
    BuildFlowObjects(b);
    BuildLevelRecords(b);
    BuildPlayer(b);
    BuildDen(b, b.StartTuning());
    // Needs BuildPlayer to have run, since that is what sets b.player.
    b.manager->player_ = b.player;
    HookLevelFlow(b);
    BuildLevelStartAndEnd(b);
    BuildHelpers(b);
    WireLevelHud(b);
}

void BuildGamePlay(Scene& scene) { BuildLevelScene(scene, LevelTable::Shared(), false); }

}  // namespace prowl
