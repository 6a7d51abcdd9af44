/*
 * Builds a small level by hand around one GameController and one Pause, and hands back a Level
 * with pointers to the parts so that tests can change and read them. BuildLevel selects the level,
 * has TestWorld load the scene, and then runs one frame. The scene owns the objects, so a Level is
 * usable only while that scene is loaded. The selected level and the kill count are statics, not
 * part of Level.
 */
#pragma once
// A level scene with just the objects the referee and the in-level menu touch.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

struct LevelOptions {
    int level = 1;
    int levels = 12;         // the table's count, which the builder hands to the referee and the menu
    float countdown = 90.f;
    int target = 3;
    bool sound = true;       // a sound controller in the scene
};

// BuildLevel fills in every pointer, except that sc stays null when LevelOptions::sound is false.
struct Level {
    GameController* gc = nullptr;
    Pause* pause = nullptr;
    SoundController* sc = nullptr;
    Text* timer = nullptr;
    Text* kills = nullptr;
    Text* reason = nullptr;
    GameObject* controls = nullptr;
    GameObject* gameOverPanel = nullptr;
    GameObject* completePanel = nullptr;
    GameObject* objectivePanel = nullptr;
    Text* objective = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* loading = nullptr;
    Image* bar = nullptr;
    Text* percent = nullptr;
    std::vector<Image*> quality;
    Text* reward = nullptr;
    GameObject* rateUs = nullptr;
    GameObject* bloodOverlay = nullptr;
    std::vector<Button*> fire;
    Text* fireNotice = nullptr;

    // Refers to the referee's own timer, so a test can write to it to move the countdown as well
    // as read it.
    float& entry() const { return gc->levelTimer; }
    // The shared total goes up first, because the referee is handed the new total, not an
    // increment: after two kills, the next call reports 3.
    void Kill() const {
        ++GameController::totalKilled;
        gc->Update_TotalKilledTarget(GameController::totalKilled);
    }
};

inline Text* LabelObject(Scene& s, const std::string& name) {
    return s.CreateObject(name)->AddComponent<Text>();
}

// Starts hidden, so a test that later finds the panel active knows it was opened after the build.
inline GameObject* Panel(Scene& s, const std::string& name) {
    GameObject* g = s.CreateObject(name);
    g->SetActive(false);
    return g;
}

// Builds the level and runs its first frame (dt 0.02), after which the level is frozen.
inline Level BuildLevel(TestWorld& w, const LevelOptions& o = {}) {
    Level l;
    // Set before the load, so that components which read it while waking find the chosen level.
    LevelController::SelectedLevel = o.level;
    // The lambda runs inside Build and fills l by reference, so l is complete when Build returns.
    w.Build([&](Scene& s) {
        if (o.sound) l.sc = AddSoundController(s);
        l.timer = LabelObject(s, "Timer");
        l.kills = LabelObject(s, "Kills");
        l.reason = LabelObject(s, "Reason");
        l.controls = s.CreateObject("Controls");
        l.gameOverPanel = Panel(s, "GameOver");
        l.completePanel = Panel(s, "GameComplete");

        // Fields can still be set after AddComponent, because Awake waits until the builder has
        // returned.
        l.gc = s.CreateObject("GameController")->AddComponent<GameController>();
        l.gc->levelTimer = o.countdown;
        l.gc->levelTarget = o.target;
        l.gc->levelCount = o.levels;
        l.gc->timer_Txt = l.timer;
        l.gc->totalKilled_Txt = l.kills->gameObject();
        l.gc->gameOver_Reason_txt = l.reason->gameObject();
        l.gc->UI_controls = l.controls;

        l.pause = s.CreateObject("Pause")->AddComponent<Pause>();
        l.pause->gameOver = l.gameOverPanel;
        l.pause->levelCount = o.levels;
        l.pause->gameComplete = l.completePanel;
        l.objectivePanel = Panel(s, "Objective");
        l.objective = LabelObject(s, "ObjectiveText");
        l.pausePanel = Panel(s, "PausePanel");
        l.loading = Panel(s, "Loading");
        l.bar = s.CreateObject("Bar", l.loading->transform())->AddComponent<Image>();
        l.percent = LabelObject(s, "Percent");
        // LabelObject makes a top-level object; moving it under Loading makes it show and hide
        // with that panel, as the bar does.
        l.percent->transform()->SetParent(l.loading->transform(), false);
        // Both lists are filled in the same order, so quality[i] is the Image on the object in
        // qualityChange[i].
        for (int i = 0; i < 3; ++i) {
            l.quality.push_back(s.CreateObject("Quality" + std::to_string(i))->AddComponent<Image>());
            l.pause->qualityChange.push_back(l.quality.back()->gameObject());
        }
        l.pause->qualityChangeImg = {"chosen", "other"};
        l.reward = LabelObject(s, "Reward");
        // Made without Panel, so unlike the panels it starts active.
        l.rateUs = s.CreateObject("RateUs");
        l.bloodOverlay = Panel(s, "BloodOverlay");
        for (int i = 0; i < 2; ++i) {
            GameObject* b = s.CreateObject("Fire" + std::to_string(i));
            l.fire.push_back(b->AddComponent<Button>());
            l.fire.back()->interactable = false;
            // Lock is created before Icon and so becomes the first child; keep this order for code
            // that finds children by index.
            s.CreateObject("Lock", b->transform());
            s.CreateObject("Icon", b->transform());
            l.pause->fireBtnsEnable.push_back(b);
        }
        l.fireNotice = LabelObject(s, "FireNotice");
        l.fireNotice->gameObject()->SetActive(false);

        l.pause->objectivePanel = l.objectivePanel;
        l.pause->objectiveTxt = l.objective;
        l.pause->pausePanel = l.pausePanel;
        l.pause->Loading_img = l.loading;
        l.pause->loadingBar = l.bar->transform();
        l.pause->TextIndicator = l.percent->transform();
        l.pause->rewardTxt = l.reward;
        l.pause->rateUsPanel = l.rateUs;
        l.pause->bloodSplashImage = l.bloodOverlay;
        l.pause->disableFireTxt = l.fireNotice->gameObject();
    });
    // Cleared between the load and the first frame: sounds from building and waking are dropped,
    // while those of the first frame, where Start runs, stay in the record.
    AudioDevice::ClearRecord();
    w.Step(1, 0.02f);
    return l;
}

}  // namespace prowl::test
