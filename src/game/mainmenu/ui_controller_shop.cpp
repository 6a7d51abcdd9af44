/*
 * Sells the characters for stars, records which one is in use, and dresses the menu's show pieces
 * in the chosen skins. A purchase runs from AskPurchase through the confirm panel to
 * PurchasePlayer, which checks the balance. Ownership, selection and stars live in stored keys, so
 * the badge, button and info-line methods re-read them and must run after a key is written. Buying
 * leaves the selection alone; SelectedPlayer is what changes it.
 */
#include <string>

#include "engine/log.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/player_selection_script.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "game/player/change_player_material.hpp"

namespace prowl {

namespace {

struct Offer {
    int character;
    int price;  // stars
};
// Character 1 has no row: it costs nothing and counts as owned. A price changed here reaches the
// confirm text, the info line and the charge together.
constexpr Offer kOffers[] = {{2, 6000}, {3, 7000}, {4, 10000}};

const Offer* OfferOf(int character) {
    for (const Offer& o : kOffers)
        if (o.character == character) return &o;
    return nullptr;
}

// Bounds the selection and the info line separately from kOffers, so a new character needs both
// changed, plus its name, skin and badges.
constexpr int kCharacters = 4;
constexpr int kChoices = 4;

}  // namespace

void UI_Controller::SetExitUsable(bool on) {
    GameObject* g = playerExitBtn.get();
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (b) b->interactable = on;
    else Log::Warning("shop", "UI_Controller: no playerExitBtn button");
}

// Works from the stored bought flags, so it can be repeated at any time. A character whose button
// is missing is logged and skipped, and the rest are still handled.
void UI_Controller::DisablePurchaseBtn() {
    for (const Offer& o : kOffers) {
        if (keys::Get(*keys::PlayerBought(o.character)) != 1) continue;
        size_t at = size_t(o.character - 1);
        GameObject* btn = at < btnOfPurchasePlayer.size() ? btnOfPurchasePlayer[at].get() : nullptr;
        if (!btn) {
            Log::Warning("shop", "UI_Controller: no purchase button for character " + std::to_string(o.character));
            continue;
        }
        btn->SetActive(false);
        // The card is reached through the purchase button's parent, so moving that button in the
        // hierarchy breaks the unlocking of the card.
        Transform* parent = btn->transform()->parent();
        Button* card = parent ? parent->gameObject()->GetComponent<Button>() : nullptr;
        if (card) card->interactable = true;
        else Log::Warning("shop", "UI_Controller: no card button above the purchase button of character " +
                                      std::to_string(o.character));
    }
}

int UI_Controller::PriceOf(int character) {
    const Offer* o = OfferOf(character);
    return o ? o->price : 0;
}

std::string UI_Controller::NameOf(int character) const {
    size_t at = size_t(character - 1);
    // Character 0 would wrap to a huge position, so both tests guard the lookup. NameOf(2) reads
    // position 1, while NameOf(7) with four names gives "animal 7".
    return character >= 1 && at < characterNames.size() ? characterNames[at] : "animal " + std::to_string(character);
}

void UI_Controller::PurchasePlayer(int purchaseNo) {
    Click();
    const Offer* offer = OfferOf(purchaseNo);
    if (offer) {
        int stars = Constant::GetTotalStars();
        // Having exactly the price is enough: with 6000 stars character 2 is sold and 0 remain,
        // with 5999 the panel opens and nothing is stored.
        if (stars < offer->price) {
            NotEnoughcashPanel();
        } else {
            keys::Set(keys::TotalStars, stars - offer->price);
            ShowTotalStars();
            // The flag must be stored before the next two calls, because both read it to free the
            // card and show the owned badge.
            keys::Set(*keys::PlayerBought(purchaseNo), 1);
            DisablePurchaseBtn();
            ShowInUse();
            ShowModel(purchaseNo);
            if (Text* t = purchaseInfo_txt.get()) t->text = NameOf(purchaseNo) + " bought! Tap its card to hunt with it";
        }
    }
    // The way back stays open: a preview or a purchase never traps the player here.
    SetExitUsable(true);
}

void UI_Controller::AskPurchase(int purchaseNo) {
    Click();
    const Offer* offer = OfferOf(purchaseNo);
    if (!offer) return;
    // Only remembers the request. No stars are taken yet, and the balance is compared with the
    // price when the purchase is confirmed.
    pendingPurchase = purchaseNo;
    if (Text* t = purchaseConfirmTxt.get())
        t->text = "Buy the " + NameOf(purchaseNo) + " for " + std::to_string(offer->price) + " stars? You have " +
                  std::to_string(Constant::GetTotalStars()) + ".";
    Show(purchaseConfirm, "purchaseConfirm", true);
}

void UI_Controller::ConfirmPurchase() {
    Show(purchaseConfirm, "purchaseConfirm", false);
    int k = pendingPurchase;
    // Cleared before buying, so a second confirm finds 0 and does not charge again. The click
    // sound is left to PurchasePlayer.
    pendingPurchase = 0;
    if (k) PurchasePlayer(k);
}

void UI_Controller::CancelPurchase() {
    Click();
    pendingPurchase = 0;
    Show(purchaseConfirm, "purchaseConfirm", false);
}

void UI_Controller::SelectedPlayer(int index) {
    Click();
    if (index < 1 || index > kCharacters) {
        // Storing it would replace a good selection with one the level cannot show.
        Log::Warning("shop", "UI_Controller: no character " + std::to_string(index));
        return;
    }
    // Choosing character 3 stores 2, which is also its position in newMaterials. The write comes
    // before ShowInUse and LockedSelectedPlayer, since both compare against the stored value.
    keys::Set(keys::SelectedDragon, index - 1);
    ApplySkin(playerMaterialObj.get(), newMaterials, index - 1, "shop show model");
    SetExitUsable(true);
    ShowInUse();
    ShowModel(index);
    LockedSelectedPlayer(index);
}

// A preview: the badges are not refreshed because the selection has not changed. A number without
// a skin is logged by ApplySkin and leaves the coat as it was.
void UI_Controller::OnImgClick(int purchaseNo) {
    Click();
    ApplySkin(playerMaterialObj.get(), newMaterials, purchaseNo - 1, "shop show model");
    SetExitUsable(true);
    ShowModel(purchaseNo);
    LockedSelectedPlayer(purchaseNo);
}

// Badge position and stored selection use the same 0-based number: a stored 1 marks character 2.
// An animal in use never shows its owned badge as well.
void UI_Controller::ShowInUse() {
    int inUse = keys::Get(keys::SelectedDragon);
    for (size_t i = 0; i < inUseBadges.size(); ++i)
        if (GameObject* g = inUseBadges[i].get()) g->SetActive(int(i) == inUse);
    for (size_t i = 0; i < ownedBadges.size(); ++i) {
        const int k = int(i) + 1;
        const bool owned = k == 1 || keys::Get(*keys::PlayerBought(k)) == 1;
        if (GameObject* g = ownedBadges[i].get()) g->SetActive(owned && int(i) != inUse);
    }
}

void UI_Controller::ShowModel(int character) {
    GameObject* panel = playerBuy_Panel.get();
    // The panel's own browser is preferred, with a scene-wide search as fallback. If neither
    // exists, the call does nothing.
    auto* browse = panel ? panel->GetComponent<PlayerSelection_Script>() : nullptr;
    if (!browse) browse = FindObjectOfType<PlayerSelection_Script>();
    if (browse) browse->ShowModel(character);
}

void UI_Controller::LockedSelectedPlayer(int index) {
    if (index < 1 || index > kCharacters) return;
    std::string info;
    // Ownership is decided before use, so an unbought character always shows its price: index 3
    // gives "Shadow cheetah: unlock it for 7000 stars".
    bool owned = index == 1 || keys::Get(*keys::PlayerBought(index)) == 1;
    if (!owned) info = NameOf(index) + ": unlock it for " + std::to_string(PriceOf(index)) + " stars";
    else if (keys::Get(keys::SelectedDragon) == index - 1) info = NameOf(index) + ": in use";
    else info = NameOf(index) + ": yours, tap its card to hunt with it";
    if (Text* t = purchaseInfo_txt.get()) t->text = info;
    else Log::Warning("shop", "UI_Controller: no purchaseInfo_txt");
}

void UI_Controller::NotEnoughcashPanel() {
    Click();
    Show(notEnoughCash, "notEnoughCash", true);
}

void UI_Controller::NotEnoughcashPanel_Off() {
    Click();
    Show(notEnoughCash, "notEnoughCash", false);
}

void UI_Controller::reward() {
    Constant::SetTotalStars(rewardedCoins);
    ShowTotalStars();
}

void UI_Controller::SelectedCub(int choice) {
    Click();
    // Rejected before the write, so the stored choice stays within 0..3 and the earlier one
    // survives. Every cub model then wears the same skin.
    if (choice < 0 || choice >= kChoices) {
        Log::Warning("shop", "UI_Controller: no cub choice " + std::to_string(choice));
        return;
    }
    keys::Set(keys::SelectedCub, choice);
    for (const Ref<GameObject>& cub : cubShowModels) ApplySkin(cub.get(), cubMaterials, choice, "cub show model");
}

void UI_Controller::SelectedHome(int choice) {
    Click();
    if (choice < 0 || choice >= kChoices) {
        Log::Warning("shop", "UI_Controller: no home choice " + std::to_string(choice));
        return;
    }
    keys::Set(keys::SelectedHome, choice);
    ApplySkin(homeShowModel.get(), homeMaterials, choice, "home show model");
}

// Restores the looks without clicking or writing. A stored value outside 0..3 keeps the configured
// look, and a missing home model is passed over without ApplySkin's log entry.
void UI_Controller::ShowStoredChoices() {
    int cub = keys::Get(keys::SelectedCub);
    if (cub >= 0 && cub < kChoices)
        for (const Ref<GameObject>& m : cubShowModels) ApplySkin(m.get(), cubMaterials, cub, "cub show model");
    int home = keys::Get(keys::SelectedHome);
    if (home >= 0 && home < kChoices && homeShowModel) ApplySkin(homeShowModel.get(), homeMaterials, home, "home show model");
}

}  // namespace prowl
