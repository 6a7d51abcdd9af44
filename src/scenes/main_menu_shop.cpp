// The pride hub and its three show panels: the shop of playable animals, the cubs and
// the den, each keeping the middle of the screen for its 3D show piece.
#include <string>

#include "engine/game_object.hpp"
#include "game/mainmenu/player_selection_script.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/main_menu_build.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;
using L = MenuLayout;

constexpr int kPrideCards = 3;

// A show panel `key` + " Panel": a card along the bottom with its title, its info line
// when the layout has one, and a back button.
MenuPanel BuildShowPanel(MenuBuild& m, const std::string& key) {
    MenuPanel p = L::Panel(m.canvas, m.Item(key + " Panel"));
    std::string name = key + " Panel";
    GameObject* bar = L::Card(p.slide, m.Item("Show Card").Copy(0, name + " Card"));
    L::Title(bar, m.Item(key + " Title"));
    if (m.layout.Has(key + " Info")) {
        LayoutItem info = m.Item("Show Info").Copy(0, name + " Info");
        info.text = m.Item(key + " Info").text;
        L::Body(bar, info);
    }
    L::BackButton(bar, name + " Back");
    p.card = bar;
    return p;
}

// The buy button of a character not yet owned, with its price in stars.
void BuildBuyButton(MenuBuild& m, GameObject* card, int k) {
    Button* buy = F::MakeButton(card, m.Item("Buy").Copy(0, "Buy " + std::to_string(k)));
    F::MakeImage(buy->gameObject(), m.Item("Buy Star"));
    LayoutItem price = m.Item("Buy Price");
    price.text = std::to_string(UI_Controller::PriceOf(k));
    F::MakeText(buy->gameObject(), price);
    buy->onClick = L::Call(m.ui, &UI_Controller::AskPurchase, k);
    m.ui->btnOfPurchasePlayer.emplace_back(buy->gameObject());
}

void BuildCharacterCard(MenuBuild& m, const MenuPanel& p, PlayerSelection_Script* browse, int k) {
    Button* card = F::MakeButton(p.card, m.Item("Character").Copy(k - 1, "Character " + std::to_string(k)));
    // Only the first is owned on a fresh install; the controller frees the others once bought.
    card->interactable = k == 1;
    card->onClick = L::Call(m.ui, &UI_Controller::SelectedPlayer, k);
    const LayoutItem& names = m.Item("Character Name");
    F::MakeText(card->gameObject(), names.Copy(k - 1));
    if (k == 1) m.ui->btnOfPurchasePlayer.emplace_back(nullptr);
    else BuildBuyButton(m, card->gameObject(), k);
    GameObject* badge = F::MakeImage(card->gameObject(), m.Item("In Use").Copy(0, "In Use " + std::to_string(k)))
                            ->gameObject();
    F::MakeText(badge, m.Item("In Use Label"));
    badge->SetActive(k == 1);
    m.ui->inUseBadges.emplace_back(badge);
    GameObject* owned = F::MakeImage(card->gameObject(), m.Item("Owned").Copy(0, "Owned " + std::to_string(k)))
                            ->gameObject();
    F::MakeText(owned, m.Item("Owned Label"));
    owned->SetActive(false);
    m.ui->ownedBadges.emplace_back(owned);
    // The name tag over the model in view.
    GameObject* tag = F::MakeImage(p.slide, m.Item("Model Tag").Copy(0, "Model Tag " + std::to_string(k)))->gameObject();
    LayoutItem tagName = m.Item("Tag Name");
    tagName.text = names.TextAt(k - 1);
    F::MakeText(tag, tagName);
    tag->SetActive(k == 1);
    browse->playerforSelection.emplace_back(m.world.shopModels.at(size_t(k - 1)));
    browse->buyBtns.emplace_back(tag);
}

void BuildPurchasePopUps(MenuBuild& m, const MenuPanel& p) {
    m.ui->notEnoughCash = BuildPopUp(m, p.root, "NotEnoughCash", "NotEnoughCash Info", {"NotEnoughCash Ok"}).panel.root;
    MenuPopUp ask = BuildPopUp(m, p.root, "PurchaseConfirm", "PurchaseConfirm Info",
                               {"PurchaseConfirm Buy", "PurchaseConfirm Cancel"});
    m.ui->purchaseConfirm = ask.panel.root;
    m.ui->purchaseConfirmTxt = ask.info;
}

void BuildShop(MenuBuild& m, const MenuPanel& p) {
    m.ui->playerBuy_Panel = p.root;
    // The show panel's card becomes the strip of character cards.
    RectTransform* rt = p.card->GetComponent<RectTransform>();
    rt->sizeDelta = m.Item("Shop Strip").size;
    rt->anchoredPosition = m.Item("Shop Strip").pos;
    m.ui->playerExitBtn = p.card->transform()->Find("PlayerBuy Panel Back")->gameObject();
    m.ui->purchaseInfo_txt = F::MakeText(p.card, m.Item("Purchase Info"));
    m.ui->playerMaterialObj = m.world.hero;
    m.ui->newMaterials = m.world.heroSkins;

    auto* browse = p.root->AddComponent<PlayerSelection_Script>();
    for (int k = 1; k <= MenuWorld::kCharacters; ++k) BuildCharacterCard(m, p, browse, k);
    // Browsing moves the rig and names the model in view on the info line.
    Ref<PlayerSelection_Script> ps(browse);
    Ref<UI_Controller> ui(m.ui);
    for (int dir : {-1, 1}) {
        Button* arrow = L::RoundButton(p.slide, m.Item(dir < 0 ? "Shop Previous" : "Shop Next"));
        arrow->onClick = [ps, ui, dir] {
            ps->LockedSelectedPlayer(dir);
            ui->LockedSelectedPlayer(ps->clickedIndex);
        };
    }
    BuildPurchasePopUps(m, p);
}

// Four looks for the cubs or for the den, and the show pieces that wear them.
void BuildChoiceButtons(MenuBuild& m, GameObject* card, const std::string& what, void (UI_Controller::*op)(int),
                        bool cubs) {
    const LayoutItem& look = m.Item("Look");
    for (int c = 0; c < MenuWorld::kChoices; ++c) {
        Button* b = F::MakeButton(card, look.Copy(c, what + " Look " + std::to_string(c + 1)));
        b->onClick = L::Call(m.ui, op, c);
    }
    if (cubs) {
        for (GameObject* cub : m.world.cubs) m.ui->cubShowModels.emplace_back(cub);
        m.ui->cubMaterials = m.world.cubSkins;
    } else {
        m.ui->homeShowModel = m.world.den;
        m.ui->homeMaterials = m.world.homeSkins;
    }
}

void BuildPrideHub(MenuBuild& m) {
    MenuPanel hub = L::Panel(m.canvas, m.Item("AllSelection Panel"));
    m.ui->allSelectionPanel = hub.root;
    L::Title(hub.card, m.Item("AllSelection Title"));
    L::CloseButton(hub.card, "AllSelection Close");
    const LayoutItem& cards = m.Item("Pride Card");
    for (int i = 0; i < kPrideCards; ++i) {
        GameObject* g = F::MakeButton(hub.card, cards.Copy(i))->gameObject();
        F::MakeImage(g, m.Item("Pride Card Icon").Copy(i));
        F::MakeText(g, m.Item("Pride Card Label").Copy(i));
        F::MakeText(g, m.Item("Pride Card Blurb").Copy(i));
    }
}

}  // namespace

void BuildSelectionPanels(MenuBuild& m) {
    BuildPrideHub(m);
    BuildShop(m, BuildShowPanel(m, "PlayerBuy"));
    MenuPanel cubs = BuildShowPanel(m, "Cubs");
    m.ui->cubsPanel = cubs.root;
    MenuPanel home = BuildShowPanel(m, "HomeSelection");
    m.ui->homeSelectionPanel = home.root;
    BuildChoiceButtons(m, cubs.card, "Cub", &UI_Controller::SelectedCub, true);
    BuildChoiceButtons(m, home.card, "Home", &UI_Controller::SelectedHome, false);
}

}  // namespace prowl
