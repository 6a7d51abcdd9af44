#pragma once
// The main menu's panels, each described once: the button that opens it and how, its
// back button and how that closes it, whether Esc presses the back button while the
// panel is on top, and for a panel the table builds itself, its builder and layout key.
// The button wiring and the Esc key both read this table; a name in it that the built
// scene or the controller lacks is an error when the scene is built.
#include <functional>
#include <span>

namespace prowl {

class GameObject;
class UI_Controller;
struct MenuBuild;
struct MenuPanelEntry;

// A controller pop-up by name, a controller operation, or (`own`) the entry's own panel.
struct MenuOp {
    enum class Own { No, Open, Close };
    const char* popUp = nullptr;
    void (UI_Controller::*call)() = nullptr;
    Own own = Own::No;
};

// Builds the entry's panel and its opener from the layout, and records the panel in
// MenuBuild::built under the entry's name.
using MenuPanelBuilder = void (*)(MenuBuild&, const MenuPanelEntry&);

struct MenuPanelEntry {
    const char* panel;   // names it in the log
    const char* opener;  // the button that opens it; nullptr when the game opens it
    MenuOp open;
    const char* back;    // its back or close button
    MenuOp close;
    bool esc = true;     // Esc presses `back` while the panel is on top
    MenuPanelBuilder build = nullptr;  // nullptr: one of the scene's own builders makes it
    const char* key = nullptr;         // the prefix of its layout items, for `build`
};

// From the top-most panel down: the order in which Esc looks for an open one.
std::span<const MenuPanelEntry> MenuPanels();

// A panel of text from its layout alone: `key` + " Panel" (it slides unless the layout
// says not), " Title" and " Info", the entry's close button in the card's corner, and
// the entry's opener as a round button on the main panel, placed by its own item.
void BuildTextPanel(MenuBuild& m, const MenuPanelEntry& entry);
// The open and close of a panel the table builds: its own panel slides in or out.
inline constexpr MenuOp kOpenOwn{nullptr, nullptr, MenuOp::Own::Open};
inline constexpr MenuOp kCloseOwn{nullptr, nullptr, MenuOp::Own::Close};

// The onClick of `op` on `ui`; `own` is the entry's built panel for an `own` op.
std::function<void()> MenuAction(UI_Controller* ui, const MenuOp& op, GameObject* own = nullptr);

}  // namespace prowl
