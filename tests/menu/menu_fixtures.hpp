/*
 * Builds small scenes in code, sets the controllers' public fields to the objects made, and
 * returns a struct of plain pointers for the tests to read. Both builders work inside
 * TestWorld::Build and then run one frame of a millisecond, so start code has run while timers
 * have hardly moved. The pointers own nothing: the objects belong to the scene, so they must not
 * be used once a load has replaced it. RegisterTargetScenes is a separate call, since some tests
 * want a slow load and others none.
 */
#pragma once
// Builders shared by the menu tests: the level list, the scenes it loads, and the
// menu with every panel the menu controller switches.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/flow/level_controller.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/tween/tween_position.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

// Also the last level that the tests expect the game to accept, so changing it means looking at
// the cases that use level 11.
constexpr int kButtons = 10;
constexpr int kStarsPerButton = 3;

// Stand-ins for the scenes the menu loads; `steps` build steps keep an async load
// (one step a frame) under way for that many frames.
inline void RegisterTargetScenes(int steps = 1) {
    for (const char* name : {"GamePlay", "GamePlay_freeMood", "MainMenu"}) {
        std::string marker = std::string(name) + "Marker";
        // The function runs later, when the scene is loaded, so it keeps copies of steps and
        // marker instead of references to locals that are gone by then.
        SceneManager::Register(name, [steps, marker] {
            // steps must be at least 1, because back() on an empty vector is undefined.
            std::vector<SceneStep> out(size_t(steps), [](Scene&) {});
            // The last empty step is replaced, so the marker object appears only when the load has
            // gone through all its steps.
            out.back() = [marker](Scene& s) { s.CreateObject(marker); };
            return out;
        });
    }
}

inline std::string ActiveSceneName() { return SceneManager::GetActiveScene()->name(); }

// Handles on the built panel. buttons[i] belongs to level i + 1, and the bar, the indicator and
// the caption are children of the overlay.
struct LevelList {
    LevelController* lc = nullptr;
    GameObject* panel = nullptr;
    std::vector<Button*> buttons;
    GameObject* overlay = nullptr;
    Image* bar = nullptr;
    Text* indicator = nullptr;
    GameObject* caption = nullptr;
    SoundController* sc = nullptr;

    // at() throws for a level outside the list. Level 0 is caught as well, since -1 becomes the
    // largest size_t.
    Text* Label(int level) const {
        return buttons.at(size_t(level - 1))->transform()->Find("Text")->gameObject()->GetComponent<Text>();
    }
    int LitStars(int level) const {
        int n = 0;
        for (int j = 1; j <= kStarsPerButton; ++j) {
            GameObject* s = buttons.at(size_t(level - 1))->transform()->Find("Star" + std::to_string(j))->gameObject();
            // Both conditions are needed: the builder leaves the star objects active and only
            // their images disabled, so activity alone would count three lit stars on a locked
            // level.
            if (s->activeSelf() && s->GetComponent<Image>()->enabled()) ++n;
        }
        return n;
    }
    // Hides and shows the panel again, as leaving and reopening the level list does.
    void Reopen() const {
        // Activating a panel that is already active changes nothing, so it has to be switched off
        // first for the list to be read again.
        panel->SetActive(false);
        panel->SetActive(true);
    }
};

// The bar starts at currentAmount, full being 100, and gains speed units a second: from 0 at 50 it
// fills in 2 s.
struct LevelListOptions {
    float currentAmount = 0.f;
    float speed = 50.f;
    int buttons = kButtons;
};

// The level panel with its buttons (locked, labelled "-", stars off) and the overlay;
// built, then one frame run so that everything has started.
inline LevelList BuildLevelList(TestWorld& w, const LevelListOptions& o = {}) {
    LevelList l;
    w.Build([&](Scene& s) {
        l.sc = AddSoundController(s);
        s.CreateObject("AdmobHandler")->AddComponent<AdmobHandler>();
        l.panel = s.CreateObject("LevelSelection");
        l.lc = l.panel->AddComponent<LevelController>();
        for (int i = 0; i < o.buttons; ++i) {
            GameObject* b = s.CreateObject("Level" + std::to_string(i + 1), l.panel->transform());
            auto* button = b->AddComponent<Button>();
            // Starting locked means that a button a test finds open was opened by the controller
            // and not by this builder.
            button->interactable = false;
            s.CreateObject("Text", b->transform())->AddComponent<Text>()->text = "-";
            for (int j = 1; j <= kStarsPerButton; ++j) {
                GameObject* star = s.CreateObject("Star" + std::to_string(j), b->transform());
                star->AddComponent<Image>()->SetEnabled(false);
            }
            // Both lists are filled in the same order, so the tests and the controller agree on
            // which button stands for which level.
            l.buttons.push_back(button);
            l.lc->levelsList.emplace_back(button);
        }
        l.overlay = s.CreateObject("Loading");
        l.overlay->SetActive(false);
        l.bar = s.CreateObject("Bar", l.overlay->transform())->AddComponent<Image>();
        l.bar->fillAmount = 0.f;
        l.indicator = s.CreateObject("Indicator", l.overlay->transform())->AddComponent<Text>();
        l.caption = s.CreateObject("Caption", l.overlay->transform());
        l.caption->SetActive(false);
        l.lc->Loading_img = l.overlay;
        l.lc->loadingBar = l.bar->transform();
        l.lc->TextIndicator = l.indicator->transform();
        l.lc->TextLoading = l.caption->transform();
        l.lc->currentAmount = o.currentAmount;
        l.lc->speed = o.speed;
    }, "Menu");
    w.Step(1, 0.001f);
    // Drops sounds played while starting, so that a test counts only those it causes.
    AudioDevice::ClearRecord();
    return l;
}

}  // namespace prowl::test

namespace prowl::test {

constexpr glm::vec2 kSlideFrom{0.f, -800.f};  // off screen below
constexpr glm::vec2 kSlideTo{0.f, 0.f};

// Handles on the menu scene. The tests pick panels from it through pointers to members, so a panel
// needs a field here before a table of cases can name it. sc stays null when the menu is built
// without sound.
struct Menu {
    UI_Controller* ui = nullptr;
    SoundController* sc = nullptr;
    GameObject *main = nullptr, *levels = nullptr, *shop = nullptr, *exit = nullptr, *setting = nullptr,
               *hub = nullptr, *cubs = nullptr, *home = nullptr, *playerShow = nullptr, *cubsShow = nullptr,
               *homeShow = nullptr, *cam = nullptr, *camNormal = nullptr, *camHome = nullptr, *policy = nullptr,
               *reset = nullptr, *freeRoam = nullptr, *newGameAd = nullptr;
    std::vector<GameObject*> icons;
    Text* stars = nullptr;

    // The slide sits on the first child and not on the panel itself, so a panel can be active
    // while its content is still off screen.
    static TweenPosition* TweenOf(GameObject* panel) {
        return panel->transform()->GetChild(0)->gameObject()->GetComponent<TweenPosition>();
    }
    static glm::vec2 SlideOf(GameObject* panel) {
        return panel->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->anchoredPosition;
    }
};

struct MenuOptions {
    bool sound = true;
    int icons = 3;
};

// The menu scene with every panel (each with a child to slide) hidden but the main
// menu, built and started.
inline Menu BuildMenu(TestWorld& w, const MenuOptions& o = {}) {
    Menu m;
    w.Build([&](Scene& s) {
        if (o.sound) m.sc = AddSoundController(s);
        s.CreateObject("AdmobHandler")->AddComponent<AdmobHandler>();
        auto panel = [&s](const char* name, bool on = false) {
            GameObject* g = s.CreateObject(name);
            GameObject* slide = s.CreateObject("Slide", g->transform());
            slide->AddComponent<RectTransform>()->anchoredPosition = kSlideFrom;
            auto* tween = slide->AddComponent<TweenPosition>();
            tween->from = kSlideFrom;
            tween->to = kSlideTo;
            // Shorter than the second that a closing takes, so the slide back is over before the
            // panel is hidden.
            tween->duration = 0.5f;
            // Left off so that nothing moves until the controller starts a slide.
            tween->SetEnabled(false);
            g->SetActive(on);
            return g;
        };
        m.main = panel("MainMenu", true);
        m.levels = panel("LevelSelection");
        m.shop = panel("PlayerBuy");
        m.exit = panel("Exit");
        m.setting = panel("Setting");
        m.hub = panel("AllSelection");
        m.cubs = panel("Cubs");
        m.home = panel("HomeSelection");
        m.playerShow = panel("PlayerShow");
        m.cubsShow = panel("CubsShow");
        m.homeShow = panel("HomeShow");
        m.policy = panel("Policy");
        m.reset = panel("ResetGame");
        m.freeRoam = panel("FreeRoam");
        m.newGameAd = panel("NewGameAd");
        m.cam = s.CreateObject("MenuCamera");
        m.camNormal = s.CreateObject("CameraNormal");
        m.camNormal->transform()->SetPosition({0, 2, -6});
        m.camHome = s.CreateObject("CameraHome");
        m.camHome->transform()->SetPosition({10, 3, 4});
        // The two poses differ in rotation as well as in place, so a test can tell whether the
        // camera took over both.
        m.camHome->transform()->SetEulerAngles({0, 90, 0});
        m.cam->transform()->SetPosition(m.camNormal->transform()->Position());
        // The temporary string lives until the end of the whole statement, so the pointer stays
        // good throughout the call.
        for (int i = 0; i < o.icons; ++i) m.icons.push_back(panel(("Icon" + std::to_string(i + 1)).c_str()));
        m.stars = s.CreateObject("TotalStars")->AddComponent<Text>();

        // Added once the objects it refers to exist. Its fields are set within the same build,
        // ahead of the frame that starts it.
        UI_Controller* ui = s.CreateObject("UI_Controller")->AddComponent<UI_Controller>();
        m.ui = ui;
        ui->mainMenuPanel = m.main;
        ui->levelSelection_Panel = m.levels;
        ui->playerBuy_Panel = m.shop;
        ui->exit_Panel = m.exit;
        ui->settingPanel = m.setting;
        ui->allSelectionPanel = m.hub;
        ui->cubsPanel = m.cubs;
        ui->homeSelectionPanel = m.home;
        ui->player_Enable = m.playerShow;
        ui->cubs_Enable = m.cubsShow;
        ui->home_Enable = m.homeShow;
        ui->camPos = m.cam;
        ui->orignalPos = m.camNormal;
        ui->homePos = m.camHome;
        ui->policyPanel = m.policy;
        ui->resetGamePanel = m.reset;
        ui->freeMoodUnlockPanel = m.freeRoam;
        ui->newGameAd = m.newGameAd;
        for (GameObject* icon : m.icons) ui->newGameIcons.emplace_back(icon);
        ui->totalScoreText = m.stars;
    }, "Menu");
    // Unlike BuildLevelList, the audio record is left alone afterwards, because one test checks
    // that the music started here. Tests that count clicks have to clear it themselves.
    w.Step(1, 0.001f);
    return m;
}

}  // namespace prowl::test
