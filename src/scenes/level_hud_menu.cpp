/*
 * Builds the in-level menu and the loading overlay from the layout's items and leaves in the
 * shared LevelHud the pointers that later code needs. Each helper asks Window for a dimmed panel,
 * then puts its widgets in the framed window it returns. No button gets an action here:
 * WireLevelHud looks them up afterwards, so both the controls and this menu have to exist before
 * it runs.
 */
#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "scenes/level_hud_build.hpp"
#include "ui/link_notice.hpp"

namespace prowl {

namespace {

// Window returns the frame to fill and stores the dim around it in the LevelHud, which is the
// object to switch to show the whole panel. The variable w is reused for the second window, so a
// widget's place before or after that call decides which panel it lands in.
void ObjectiveAndPause(HudBuild& b, GameObject* menu) {
    LevelHud& h = b.h;
    GameObject* w = b.Window(menu, "ObjectivePanel", h.objectivePanel);
    h.objectiveTitle = b.MakeText(w, "LevelTitle");
    h.objectiveText = b.MakeText(w, "ObjectiveText");
    h.objectiveHint = b.MakeText(w, "ObjectiveHint");
    h.objectivePlay = b.Wide(w, "ObjectivePlayBtn");

    w = b.Window(menu, "PausePanel", h.pausePanel);
    h.resume = b.Wide(w, "ResumeBtn");
    h.pauseRetry = b.Wide(w, "PauseRetryBtn");
    h.pauseHome = b.Wide(w, "PauseHomeBtn");
    b.MakeText(w, "QualityCaption");
    // One item describes all three buttons and Copy(i) makes the i-th. The order of pushing
    // matters: the position in h.quality is the index the wiring hands to QualityChangeClick.
    const LayoutItem& quality = b.Item("Quality");
    // Low, medium, high: the pause menu's picture quality choices.
    for (int i = 0; i < 3; ++i) h.quality.push_back(UiFactory::MakeButton(w, quality.Copy(i))->gameObject());
    h.homes = b.Round(w, "HomesBtn");
}

void GameOverAndComplete(HudBuild& b, GameObject* menu) {
    LevelHud& h = b.h;
    GameObject* w = b.Window(menu, "GameOverPanel", h.gameOver);
    h.gameOverReason = b.MakeText(w, "GameOverReason")->gameObject();
    h.extraTime = b.Wide(w, "ExtraTimeBtn");
    b.MakeImage(h.extraTime->gameObject(), "ExtraTimeIcon");
    h.overRetry = b.Wide(w, "OverRetryBtn");
    h.overHome = b.Wide(w, "OverHomeBtn");

    w = b.Window(menu, "CompletePanel", h.complete);
    // Keys run from Star1 to Star3, so h.stars[0] is Star1.
    for (int i = 1; i <= 3; ++i) h.stars.push_back(b.MakeImage(w, "Star" + std::to_string(i)));
    h.earned = b.MakeText(w, "StarsEarned");
    GameObject* total = b.MakeImage(w, "StarTotal")->gameObject();
    b.MakeImage(total, "StarTotalIcon");
    h.balance = b.MakeText(total, "RewardText");
    h.next = b.Wide(w, "NextLevelBtn");
    h.completeRetry = b.Wide(w, "CompleteRetryBtn");
    h.completeHome = b.Wide(w, "CompleteHomeBtn");
    h.rate = b.Wide(w, "RateBtn");
}

void RateAndHomes(HudBuild& b, GameObject* menu) {
    LevelHud& h = b.h;
    GameObject* w = b.Window(menu, "RateUsPanel", h.ratePanel);
    b.MakeText(w, "RateText");
    h.rateNow = b.Wide(w, "RateNowBtn");
    h.rateLater = b.Wide(w, "RateLaterBtn");

    w = b.Window(menu, "UnlockHomePanel", h.homePanel);
    b.MakeText(w, "UnlockHomeText");
    h.homeClose = b.Wide(w, "UnlockHomeCloseBtn");
}

// Names a link no browser could open (the rate button on a desktop).
void LinkNoticeStrip(HudBuild& b, GameObject* menu) {
    GameObject* holder = UiFactory::MakeStretched(menu, "Link Notice")->gameObject();
    // The component sits on the holder, which stays active, and only the strip is switched off.
    // The notice can therefore be running while nothing is shown.
    auto* link = holder->AddComponent<LinkNotice>();
    Image* box = b.MakeImage(holder, "Link Notice Strip");
    link->label = b.MakeText(box->gameObject(), "Link Notice Text");
    link->box = box->gameObject();
    box->gameObject()->SetActive(false);
}

}  // namespace

GameObject* BuildLevelMenu(HudBuild& b) {
    LevelHud& h = b.h;
    GameObject* menu = UiFactory::MakeCanvas(b.scene, "LevelMenu", 10)->gameObject();

    h.blood = UiFactory::MakeStretched(menu, "BloodSplash")->gameObject();
    // The rect comes from MakeStretched, so the splash covers the canvas and the item supplies
    // only its look.
    auto* red = h.blood->AddComponent<Image>();
    red->color = b.Item("BloodSplash").color;
    UiFactory::Style(red, b.Item("BloodSplash"));
    h.blood->SetActive(false);

    h.fireNotice = b.MakeText(menu, "FireNotice")->gameObject();
    h.fireNotice->SetActive(false);

    ObjectiveAndPause(b, menu);
    GameOverAndComplete(b, menu);
    RateAndHomes(b, menu);
    LinkNoticeStrip(b, menu);
    return menu;
}

GameObject* BuildLoadingOverlay(HudBuild& b) {
    LevelHud& h = b.h;
    GameObject* top = UiFactory::MakeCanvas(b.scene, "LoadingCanvas", 20)->gameObject();
    h.loading = UiFactory::MakeStretched(top, "Loading")->gameObject();
    h.loading->AddComponent<Image>()->color = b.Item("Loading").color;
    b.MakeText(h.loading, "LoadingCaption");
    b.MakeImage(h.loading, "LoadingBarBack");
    Image* fill = b.MakeImage(h.loading, "LoadingBar");
    fill->filled = true;
    // A filled image at 0 draws nothing, so the bar starts empty over its back.
    fill->fillAmount = 0.f;
    h.loadingBar = fill->transform();
    h.loadingText = b.MakeText(h.loading, "LoadingPercent")->transform();
    h.loading->SetActive(false);
    return top;
}

}  // namespace prowl
