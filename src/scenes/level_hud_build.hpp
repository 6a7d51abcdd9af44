#pragma once
// The shapes the level HUD is made of, placed and coloured by the items of
// data/ui/level_hud.json: round action buttons with a caption, wide labelled buttons,
// bars with their icon and framed windows over a dim. level_hud.cpp makes the control
// overlay with them, level_hud_menu.cpp the in-level menu and the loading overlay.
#include <string>

#include "scenes/level_hud.hpp"
#include "ui/layout_file.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

struct HudBuild {
    Scene& scene;
    const LayoutFile& file;
    LevelHud& h;

    const LayoutItem& Item(const std::string& key) const { return file.Item(key); }
    Image* MakeImage(GameObject* parent, const std::string& key) const { return UiFactory::MakeImage(parent, Item(key)); }
    Text* MakeText(GameObject* parent, const std::string& key) const { return UiFactory::MakeText(parent, Item(key)); }

    // A round button with an icon and, when the item has a text, a caption under it.
    Button* Round(GameObject* parent, const std::string& key) const;
    Button* Round(GameObject* parent, const LayoutItem& item) const;
    // A labelled button.
    Button* Wide(GameObject* parent, const std::string& key) const { return UiFactory::MakeButton(parent, Item(key)); }
    // An icon and a read-only bar beside it.
    Slider* Bar(GameObject* parent, const std::string& key) const;
    // A read-only bar with its handle hidden.
    Slider* Gauge(GameObject* parent, const std::string& key) const;
    // A full-screen dim (hidden, returned in `panel`) with a framed, titled window in the middle.
    GameObject* Window(GameObject* canvas, const std::string& key, GameObject*& panel) const;
};

// The in-level menu's panels and the loading overlay, above the controls; each returns its canvas.
GameObject* BuildLevelMenu(HudBuild& b);
GameObject* BuildLoadingOverlay(HudBuild& b);

}  // namespace prowl
