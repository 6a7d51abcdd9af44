/*
 * Holds the table that ties the menu's buttons to controller operations, and turns a table entry
 * into a click handler. An entry's operation is either a pop-up name or a member function, and
 * MenuAction picks the form when the handler is made, not at the click.
 */
#include "scenes/menu_panels.hpp"

#include <string>

#include "engine/ref.hpp"
#include "game/mainmenu/ui_controller.hpp"

namespace prowl {

namespace {

using U = UI_Controller;

// Only the pointer is kept, so the name must outlive the table, as a literal does.
MenuOp Pop(const char* name) { return {name, nullptr}; }
MenuOp Call(void (U::*op)()) { return {nullptr, op}; }

// Order matters: the purchase confirm is built inside the animals panel, so with both open a
// search from the top must meet it first.
const MenuPanelEntry kPanels[] = {
    {"purchase confirm", nullptr, {}, "PurchaseConfirm Cancel", Call(&U::CancelPurchase)},
    {"not enough stars", nullptr, {}, "NotEnoughCash Ok", Call(&U::NotEnoughcashPanel_Off)},
    {"policy", "Privacy Button", Call(&U::Policy_Panel), "Policy Ok", Call(&U::Policy_Panel_Off)},
    {"new game", nullptr, {}, "NewGameAd Close", Call(&U::NewGameAdsDisable)},
    {"reset", "Reset Button", Call(&U::ResetGAmePanel), "Reset No", Call(&U::ResetGAmePanel_Off)},
    {"exit", "Quit Button", Pop("Exit"), "Exit No", Pop("Exit Off")},
    {"free roaming", "Free Roam Button", Call(&U::freeMoodPAnelEnable), "FreeRoam Close", Call(&U::freeMoodPAnelDisable)},
    {"settings", "Settings Button", Pop("Setting"), "Setting Close", Pop("Setting Exit")},
    {"animals", "Animals Card", Pop("PlayerSelection"), "PlayerBuy Panel Back", Pop("PlayerSelection Exit")},
    {"cubs", "Cubs Card", Pop("Cubs"), "Cubs Panel Back", Pop("Cubs Exit")},
    {"home", "Home Card", Pop("Home Selection"), "HomeSelection Panel Back", Pop("Home Selection Exit")},
    {"pride", "Animals Button", Pop("All Selection"), "AllSelection Close", Pop("All Selection Exit")},
    {"levels", "Levels Button", Pop("Levels"), "Levels Back", Pop("Levels Exit")},
};

}  // namespace

std::span<const MenuPanelEntry> MenuPanels() { return kPanels; }

// A pop-up name wins over a member function. An `op` with neither, like the `open` of entries
// without an opener, must not be run, as it would call through a null member pointer.
std::function<void()> MenuAction(UI_Controller* ui, const MenuOp& op) {
    Ref<UI_Controller> ref(ui);
    if (op.popUp) return [ref, name = std::string(op.popUp)] { ref->EnablePopUp(name); };
    return [ref, call = op.call] { (ref.operator->()->*call)(); };
}

}  // namespace prowl
