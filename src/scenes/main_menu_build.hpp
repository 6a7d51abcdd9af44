#pragma once
// The main menu while it is being put together: the layout read from
// data/ui/main_menu.json, the canvas and the components the panels wire to. The
// builders of its panels (main_menu_*.cpp) make the widgets the layout describes and
// keep only the behaviour; the buttons' actions are one table (WireMenuButtons).
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>

#include "engine/scene.hpp"
#include "scenes/menu_layout.hpp"
#include "scenes/menu_panels.hpp"
#include "scenes/menu_world.hpp"
#include "ui/layout_file.hpp"

namespace prowl {

class ControlsPopUp;
class LevelController;
class SettingsPopUp;
class UI_Controller;

struct MenuBuild {
    MenuBuild(Scene& s, LayoutFile l, std::span<const MenuPanelEntry> p = MenuPanels())
        : scene(s), layout(std::move(l)), panels(p) {}
    Scene& scene;
    LayoutFile layout;
    std::span<const MenuPanelEntry> panels;      // the panel table the scene is built from
    std::map<std::string, GameObject*> built;    // the table-built panels, by entry name
    GameObject* canvas = nullptr;
    UI_Controller* ui = nullptr;
    LevelController* levels = nullptr;
    SettingsPopUp* settings = nullptr;
    ControlsPopUp* controls = nullptr;
    MenuWorld world;
    MenuPanel levelPanel;

    const LayoutItem& Item(const std::string& key) const { return layout.Item(key); }
};

// A pop-up `key` + " Panel" under `parent` with its card's title (`key` + " Title"), the
// info line `info` and the big buttons named, in that order.
struct MenuPopUp {
    MenuPanel panel;
    Text* info = nullptr;
};
MenuPopUp BuildPopUp(MenuBuild& m, GameObject* parent, const std::string& key, const std::string& info,
                     std::initializer_list<const char*> buttons);

// onClick that opens or closes the controller's pop-up of that name.
std::function<void()> PopUp(UI_Controller* ui, const char* name);

void BuildMainPanel(MenuBuild& m);
void BuildLevelPanel(MenuBuild& m);
void BuildSelectionPanels(MenuBuild& m);
void BuildFreeRoamPanel(MenuBuild& m);
void BuildExitPanel(MenuBuild& m);
void BuildSettingsPanel(MenuBuild& m);
// Steering and key bindings; opened by the settings panel's "Controls Button".
void BuildControlsPanel(MenuBuild& m);
void BuildResetPanel(MenuBuild& m);
void BuildFirstRunPanels(MenuBuild& m);
void BuildStarTotal(MenuBuild& m);
void BuildLinkNotice(MenuBuild& m);
void BuildLoadingOverlay(MenuBuild& m);
// The panels the table builds itself (those with a builder), in the table's order.
void BuildTablePanels(MenuBuild& m);
// Every single button's action, by the button's name.
void WireMenuButtons(MenuBuild& m);

}  // namespace prowl
