#include "scenes/menu_panels.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/main_menu_build.hpp"

namespace prowl {

namespace {

using U = UI_Controller;
using L = MenuLayout;

MenuOp Pop(const char* name) { return {name, nullptr}; }
MenuOp Call(void (U::*op)()) { return {nullptr, op}; }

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

void BuildTextPanel(MenuBuild& m, const MenuPanelEntry& e) {
    const std::string key = e.key ? e.key : "";
    std::vector<std::string> needed = {key + " Panel", key + " Title", key + " Info"};
    if (e.opener) needed.emplace_back(e.opener);
    for (const std::string& item : needed)
        if (!m.layout.Has(item)) {
            // Left unbuilt: its buttons are then missing too, and the wiring says so.
            Log::Error("mainmenu", std::string("panel '") + e.panel + "': no layout item '" + item + "'");
            return;
        }
    LayoutItem look = m.Item(key + " Panel");
    look.slides = look.slides.value_or(true);
    MenuPanel p = L::Panel(m.canvas, look);
    L::Title(p.card, m.Item(key + " Title"));
    L::Body(p.card, m.Item(key + " Info"));
    L::CloseButton(p.card, e.back);
    if (e.opener) L::RoundButton(m.ui->mainMenuPanel.get(), m.Item(e.opener));
    m.built[e.panel] = p.root;
}

std::function<void()> MenuAction(UI_Controller* ui, const MenuOp& op, GameObject* own) {
    Ref<UI_Controller> ref(ui);
    if (op.own != MenuOp::Own::No) {
        Ref<GameObject> panel(own);
        if (op.own == MenuOp::Own::Open) return [ref, panel] { ref->OpenMenuPanel(panel); };
        return [ref, panel] { ref->CloseMenuPanel(panel); };
    }
    if (op.popUp) return [ref, name = std::string(op.popUp)] { ref->EnablePopUp(name); };
    return [ref, call = op.call] { (ref.operator->()->*call)(); };
}

}  // namespace prowl
