#pragma once
// The main menu's panels, each described once: the button that opens it and how, its
// back button and how that closes it, and whether Esc presses the back button while
// the panel is on top. The button wiring and the Esc key both read this table; a name
// in it that the built scene lacks is an error when the scene is built.
#include <functional>
#include <span>

namespace prowl {

class UI_Controller;

// A controller pop-up by name, or else a controller operation.
struct MenuOp {
    const char* popUp = nullptr;
    void (UI_Controller::*call)() = nullptr;
};

struct MenuPanelEntry {
    const char* panel;   // names it in the log
    const char* opener;  // the button that opens it; nullptr when the game opens it
    MenuOp open;
    const char* back;    // its back or close button
    MenuOp close;
    bool esc = true;     // Esc presses `back` while the panel is on top
};

// From the top-most panel down: the order in which Esc looks for an open one.
std::span<const MenuPanelEntry> MenuPanels();
// The onClick of `op` on `ui`.
std::function<void()> MenuAction(UI_Controller* ui, const MenuOp& op);

}  // namespace prowl
