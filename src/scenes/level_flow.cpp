/*
 * Makes the objects that run a level and connects them to the HUD, the player and the level's
 * tuning. The builders share their results through LevelBuild: BuildFlowObjects has to come first,
 * because the others use the objects and controllers it stores there. Hooking them up also needs
 * the player, its mouth and the HUD's fields to be in place. Free roaming goes through the same
 * steps, but its controller gets a target out of reach and no reward panel is added.
 */
#include <algorithm>
#include <string>

#include "content/clips.hpp"
#include "engine/game_object.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/level_target_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "packages/joystick/joystick.hpp"
#include "packages/minimap/minimap.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/kill_progress.hpp"
#include "scenes/level_build.hpp"
#include "scenes/level_reward_panel.hpp"
#include "scenes/level_start.hpp"
#include "scenes/pick_up_prompt.hpp"
#include "scenes/prey_arrow.hpp"
#include "sound/audio_source.hpp"

namespace prowl {

namespace {

// The one objective line of a level: what the kill counter counts to.
std::string ObjectiveFor(int target) {
    return "Eat " + std::to_string(target) + (target == 1 ? " Animal" : " Animals") + " To Complete The Level.";
}

constexpr int kNoTarget = 1000000;  // free roaming: a count nobody reaches

// An ambience player the animation handler switches on and off by activation.
GameObject* Ambience(LevelBuild& b, const char* name, const char* clip, float volume) {
    GameObject* g = b.scene.CreateObject(name, b.player->transform());
    auto* source = g->AddComponent<AudioSource>();
    source->clip = Clips::Get(clip);
    source->loop = true;
    source->playOnAwake = true;
    source->volume = volume;
    g->SetActive(false);
    return g;
}

void HookGameController(LevelBuild& b) {
    GameController* gc = b.game;
    gc->timer_Txt = b.hud.timer;
    gc->totalKilled_Txt = b.hud.kills;
    gc->gameOver_Reason_txt = b.hud.gameOverReason;
    gc->UI_controls = b.hud.controls;
    gc->bloodSplash = b.hud.blood;
    gc->enemyDeathTxt = FloatingText(b, "EnemyDeathText", Color(1.f, 0.3f, 0.2f, 1.f), true);
    gc->bloodEffact = BloodTemplate(b);
    gc->bloodEffact_Pos_To_Inst = b.mouth;
    gc->waterSoundEnable = Ambience(b, "WaterSound", "waterSound", 1.f);
    // The footstep clips are made at their level in the mix (over the music): full volume.
    gc->walkSoundEnable = Ambience(b, "WalkSound", "walkSound", 1.f);
    gc->runSoundEnable = Ambience(b, "RunSound", "runSound", 1.f);
}

void HookFeedback(LevelBuild& b) {
    LevelHandler_* feedback = b.feedback;
    feedback->player_ = b.player;
    // Free roaming turns the tutorial off even when b.level's own tuning asks for it.
    feedback->tutorial = !b.freeMode && b.Tuning().tutorial;
    feedback->demageTxt = FloatingText(b, "DamageText", Color(1.f, 0.85f, 0.2f, 1.f), true);
    feedback->healthUpTxt = FloatingText(b, "HealthUpText", Color(0.45f, 1.f, 0.45f, 1.f), false);
    // The quest text and the progress bar may be absent from the HUD; feedback then keeps its own
    // defaults for them.
    if (b.hud.quest) feedback->questText = b.hud.quest;
    if (b.hud.progress) {
        // At least 1, so the bar has a range to fill even for a target of 0; a target of 5 gives
        // 5.
        b.hud.progress->maxValue = float(std::max(1, b.Tuning().target));
        feedback->lvlCompletesSider = b.hud.progress;
    }
}

void HookPause(LevelBuild& b) {
    Pause* pause = b.pause;
    const LevelHud& hud = b.hud;
    pause->objectivePanel = hud.objectivePanel;
    pause->objectiveTxt = hud.objectiveText;
    if (b.freeMode) pause->objectiveMessage = b.table.freeModeText.objective;
    else pause->objectiveMessage = ObjectiveFor(b.Tuning().target);
    pause->levelCount = b.table.Count();
    pause->pausePanel = hud.pausePanel;
    pause->Loading_img = hud.loading;
    pause->loadingBar = hud.loadingBar;
    pause->TextIndicator = hud.loadingText;
    // Entries are added to the lists, so a second call would list the same buttons twice.
    for (GameObject* q : hud.quality) pause->qualityChange.emplace_back(q);
    pause->qualityChangeImg = {"button", "panel_flat"};
    pause->gameOver = hud.gameOver;
    pause->gameComplete = hud.complete;
    pause->rewardTxt = hud.balance;
    pause->rateUsPanel = hud.ratePanel;
    pause->unlockHomePanel = hud.homePanel;
    pause->bloodSplashImage = hud.blood;
    // Unlike the quest text, which may be missing, each fire button must exist, since it is
    // dereferenced here.
    for (Button* f : hud.fire) pause->fireBtnsEnable.emplace_back(f->gameObject());
    pause->disableFireTxt = hud.fireNotice;
}

void BuildThirst(LevelBuild& b) {
    b.thirst = b.scene.CreateObject("ThirstBar")->AddComponent<DrinkWaterBAr>();
    b.thirst->Hunger_Thurst = b.hud.thirst;
    b.thirst->counttext = b.hud.thirstLabel;
    // Free roaming uses b.level's rate too. At 0.05 points every 0.2 s, 0.25 points are lost a
    // second, or 15 a minute.
    b.thirst->Hunger_ThurstDecreasingFactor = b.Tuning().thirstPerTick;
    b.thirst->player = b.player;
}

}  // namespace

// Only creates the objects; later steps fill their fields. b.flow also takes the components that
// BuildLevelStartAndEnd adds.
void BuildFlowObjects(LevelBuild& b) {
    b.flow = b.scene.CreateObject("GameFlow");
    b.game = b.flow->AddComponent<GameController>();
    b.manager = b.scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    b.feedback = b.scene.CreateObject("LevelHandler")->AddComponent<LevelHandler_>();
    b.pause = b.scene.CreateObject("Pause")->AddComponent<Pause>();
}

void BuildLevelRecords(LevelBuild& b) {
    // A level scene makes its own level's animals; free roaming every level's, all on.
    for (int lvl = 1; lvl <= b.table.Count(); ++lvl)
        if (b.freeMode || lvl == b.level) {
            GameObject* layout = BuildLevelAnimals(b, lvl, b.table.Level(lvl));
            // In free roaming at level 2 of 3, the animals of all three levels are made, but the
            // manager is given the second layout. b.level has to lie in 1..Count(): otherwise no
            // pass matches and layout is not set here.
            if (lvl == b.level) b.manager->layout = layout;
        }
    const LevelTuning& s = b.Tuning();
    // s and at differ only in free roaming: at level 4, the target record then comes from level 4
    // and the start point from level 1.
    const LevelTuning& at = b.StartTuning();
    GameObject* p = b.scene.CreateObject(std::string(level_names::kStartPrefix) + std::to_string(b.level),
                                         b.scene.CreateObject("StartPoints")->transform());
    p->transform()->SetPosition(b.Ground(at.start) + glm::vec3(0.f, 0.05f, 0.f));
    p->transform()->localRotation = Yaw(at.startYaw);
    b.manager->start = p;
    auto* q = b.scene.CreateObject("LevelTarget_" + std::to_string(b.level), b.scene.CreateObject("LevelTargets")->transform())
                  ->AddComponent<LevelTargetController>();
    q->totalEnemiesToKill = s.target;
    // On a carry level the first type counts just 1, in line with the one deer marked for
    // carrying, while the total stays at the target: a target of 6 gives a total of 6 and a first
    // type of 1.
    q->enemytype_1 = s.carry ? 1 : s.target;
    b.feedback->lvlTarget = q->gameObject();
    b.game->levelTimer = b.freeMode ? b.table.freeModeTimer : s.timer;
    // The target record above keeps s.target in free roaming; only the controller gets the count
    // out of reach.
    b.game->levelTarget = b.freeMode ? kNoTarget : s.target;
    b.game->levelCount = b.table.Count();
}

void HookLevelFlow(LevelBuild& b) {
    HookGameController(b);
    HookFeedback(b);
    HookPause(b);
    BuildThirst(b);

    // Must come before BuildCameras, which adds its cameras and weather objects to b.views. The
    // cameras are first placed relative to the player's current position, so the player should
    // stand at its start by now.
    b.views = b.scene.CreateObject("CameraChange")->AddComponent<CameraChange_OnClick>();
    BuildCameras(b);

    auto* map = b.scene.CreateObject("Minimap")->AddComponent<Minimap>();
    map->player = b.player->transform();
    map->worldRadius = 55.f;
    BuildPreyArrow(b.scene, b.player->transform());
    BuildPredatorArrow(b.scene, b.player->transform());

    auto* stick = b.hud.stickHandle->AddComponent<Joystick>();
    stick->MovementRange = 100;
}

void BuildLevelStartAndEnd(LevelBuild& b) {
    const LevelTuning& tuning = b.Tuning();
    auto* progress = b.flow->AddComponent<KillProgress>();
    // Left unset in free roaming, here and on LevelStart below.
    if (!b.freeMode) progress->levelHandler = b.feedback;
    if (b.hud.freeKills) progress->freeModeLabel = b.hud.freeKills;

    auto* prompt = b.flow->AddComponent<PickUpPrompt>();
    // Looked up once, so the player must already have its PlayerTriggerHandler.
    prompt->handler = b.player->GetComponent<PlayerTriggerHandler>();
    prompt->button = b.hud.pickUp->gameObject();
    prompt->mouth = b.mouth;

    auto* start = b.flow->AddComponent<LevelStart>();
    start->pause = b.pause;
    if (!b.freeMode) start->levelHandler = b.feedback;
    start->title = b.hud.objectiveTitle;
    start->hint = b.hud.objectiveHint;
    start->titleText = b.freeMode ? b.table.freeModeText.title : "LEVEL " + std::to_string(b.level) + ": " + tuning.title;
    start->hintText =
        KeyBindings::Fill(b.freeMode ? b.table.freeModeText.hint : tuning.hint, KeyBindings::TouchWording());

    if (!b.freeMode) {
        auto* reward = b.hud.complete->AddComponent<LevelRewardPanel>();
        reward->level = b.level;
        reward->starReward = tuning.starReward;
        // Equals the levelTimer that BuildLevelRecords gave the controller for this level, so a
        // change to one has to be made to both.
        reward->countdown = tuning.timer;
        reward->gameController = b.game;
        reward->lastLevel = b.table.Count();
        if (b.hud.next) reward->nextLabel = b.hud.next->gameObject()->GetComponentInChildren<Text>(true);
        reward->pause = b.pause;
        for (Image* s : b.hud.stars) reward->stars.emplace_back(s);
        reward->earnedTxt = b.hud.earned;
    }
    b.flow->AddComponent<FullScreenOption>();
}

}  // namespace prowl
