#pragma once
// The real splash and menu scenes as the game registers them, with the ad networks
// bound to house ads that never load (no panel covers the menu mid-test) and stand-ins
// for the level scenes the menu loads.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/scenes.hpp"
#include "scenes/splash_scene.hpp"
#include "sound/audio_device.hpp"
#include "support/harness.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

inline constexpr const char* kLevelScenes[] = {"GamePlay", "GamePlay_freeMood"};

class MenuWorld : public TestWorld {
public:
    explicit MenuWorld(bool levelScenes = true) {
        adnet::HouseAdOptions off;
        off.enabled = false;
        adnet::AdNetworks::InstallHouseAds(off);
        SceneManager::ClearRegistry();
        if (levelScenes) {
            RegisterScenes();
        } else {
            // Only the way in: loading a level scene must fail.
            SceneManager::Register("Splash", [](Scene& s) { BuildSplashScene(s); });
            SceneManager::Register("MainMenu", [](Scene& s) { BuildMainMenuScene(s); });
        }
        if (levelScenes)
            for (const char* name : kLevelScenes) {
                std::string marker = std::string(name) + "Marker";
                SceneManager::Register(name, [marker](Scene& s) { s.CreateObject(marker); });
            }
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        AudioDevice::ClearRecord();
    }
    ~MenuWorld() {
        Application::SetUrlOpener(nullptr);
        adnet::AdNetworks::InstallHouseAds();
    }
    std::vector<std::string> opened;  // links the menu opened

    // Splash, its three seconds, and the menu's first frames.
    void ToMenu() {
        Engine::Get().LoadNow("Splash");
        StepSeconds(3.1f);
        Step(2);
    }
    // To the menu as a returning player: no first-start or consent notice covers it.
    void ToMenuPastFirstRun() {
        keys::Set(keys::FirstTime, 1);
        keys::Set(keys::Policy, 1);
        ToMenu();
    }
    std::string Active() const { return SceneManager::GetActiveScene()->name(); }

    // Lines at warning level or above, for a readable failure.
    std::string Problems(LogLevel from = LogLevel::Warning) const {
        std::string out;
        for (const LogLine& l : logs)
            if (l.level >= from) out += "[" + l.category + "] " + l.message + "\n";
        return out;
    }
};

// Every object of the active scene whose name is `name`, active or not.
inline GameObject* Named(const std::string& name) {
    for (GameObject* g : SceneManager::GetActiveScene()->Objects())
        if (g->name == name) return g;
    return nullptr;
}

template <class T>
std::vector<T*> AllOf(Scene& scene) {
    std::vector<T*> out;
    for (GameObject* g : scene.Objects())
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    return out;
}

// Presses a button the way the event system does: its action inside the error policy.
inline void Press(Button* b) {
    ASSERT_TRUE(b->onClick) << b->gameObject()->name;
    Engine::Guard(b, "onClick", b->onClick);
}
inline void Press(const std::string& button) {
    GameObject* g = Named(button);
    ASSERT_NE(g, nullptr) << button;
    Press(g->GetComponent<Button>());
}

// The menu's screens, each opened as a player opens it: the panel then on top.
struct Screenful {
    const char* name;
    std::function<GameObject*(UI_Controller&)> open;
};

inline const std::vector<Screenful>& Screens() {
    static const std::vector<Screenful> screens = {
        {"main", [](UI_Controller& ui) { return ui.mainMenuPanel.get(); }},
        {"levels", [](UI_Controller& ui) { ui.EnablePopUp("Levels"); return ui.levelSelection_Panel.get(); }},
        {"settings", [](UI_Controller& ui) { ui.EnablePopUp("Setting"); return ui.settingPanel.get(); }},
        {"exit", [](UI_Controller& ui) { ui.EnablePopUp("Exit"); return ui.exit_Panel.get(); }},
        {"collection", [](UI_Controller& ui) { ui.EnablePopUp("All Selection"); return ui.allSelectionPanel.get(); }},
        {"shop", [](UI_Controller& ui) { ui.EnablePopUp("PlayerSelection"); return ui.playerBuy_Panel.get(); }},
        {"cubs", [](UI_Controller& ui) { ui.EnablePopUp("Cubs"); return ui.cubsPanel.get(); }},
        {"home", [](UI_Controller& ui) { ui.EnablePopUp("Home Selection"); return ui.homeSelectionPanel.get(); }},
        {"free_roam", [](UI_Controller& ui) { ui.freeMoodPAnelEnable(); return ui.freeMoodUnlockPanel.get(); }},
        {"reset", [](UI_Controller& ui) { ui.Setting_Panel(); ui.ResetGAmePanel(); return ui.resetGamePanel.get(); }},
    };
    return screens;
}

}  // namespace prowl::test
