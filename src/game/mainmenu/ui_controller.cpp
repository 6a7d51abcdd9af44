/*
 * Runs the main menu: its panels, stored first-start flags, star balance, rotating promotion icons
 * and outgoing links. Awake looks up the ad handler and applies stored choices; Start then handles
 * the notices, music and banner. Panels move in two ways: the paired panel methods switch them at
 * once, while EnablePopUp starts a coroutine that picks a branch by name and slides them. A
 * sliding close runs in a fixed order, BeginClose, a wait, then EndClose, so that the panel is
 * hidden after its slide has had time to play. Links are built by StoreLinks, and Open drops empty
 * ones.
 */
#include "game/mainmenu/ui_controller.hpp"

#include <array>

#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/mainmenu/store_links.hpp"
#include "packages/tween/tween_position.hpp"
#include "ui/ui_group.hpp"
#include "ui/link_notice.hpp"

namespace prowl {

namespace {

constexpr const char* kDetailsPath = "/store/apps/details";
constexpr const char* kDeveloperPath = "/store/apps/developer";
constexpr const char* kPolicyPath = "/privacy-policy.php";
// LinkForNewGames numbers these from 1, and NewGameLink uses the last one, so the order matters to
// the buttons.
constexpr std::array<const char*, 3> kNewGames = {
    "com.marrowfengames.reedwatch",
    "com.marrowfengamestudio.stonevale",
    "com.marrowfengames.hollowmere",
};
// Icon number after which StartGameAdd begins again; it is separate from the size of newGameIcons.
constexpr int kIconWrap = 3;

}  // namespace

void UI_Controller::Awake() {
    admobHandler = FindObjectOfType<AdmobHandler>();
    StartSkyAtStoredHour();
    ShowStoredChoices();
}

// The two stored flags play out over several starts. On the first both are 0: the policy panel
// opens and Policy becomes 1. On the second FirstTime is still 0, so the promotion opens and
// FirstTime becomes 1. From the third on neither opens by itself. The promotion test must stay
// ahead of the policy block, which sets the flag it reads.
void UI_Controller::Start() {
    for (size_t i = 0; i < newGameIcons.size(); ++i)
        if (!newGameIcons[i]) Log::Warning("mainmenu", "UI_Controller: no cross-promotion icon " + std::to_string(i));
    InvokeRepeating("StartGameAdd", [this] { StartGameAdd(); }, kIconFirst, kIconPeriod);
    Constant::SceneStarted();
    // The very first start shows the privacy notice alone; the cross-promotion waits for
    // the next start instead of opening under it.
    if (keys::Get(keys::FirstTime) == 0 && keys::Get(keys::Policy) != 0) {
        NewGameAdsEnable();
        keys::Set(keys::FirstTime, 1);
    }
    soundController = FindObjectOfType<SoundController>();
    // The running music is stopped before the menu track is started further down; the same
    // controller handles both.
    if (soundController) soundController->StopMusicPlay();
    if (keys::Get(keys::Policy) == 0) {
        Show(policyPanel, "policyPanel", true);
        keys::Set(keys::Policy, 1);
    }
    ShowTotalStars();
    if (soundController) soundController->MenuMusicPlay();
    if (AdmobHandler* ads = admobHandler.get()) ads->RequestBanner();
    else Log::Warning("mainmenu", "UI_Controller: no ad orchestrator");
    DisablePurchaseBtn();
    ShowInUse();
    LockedSelectedPlayer(1);
}

void UI_Controller::Click() {
    if (soundController) soundController->ButtonClickPlay();
}

// A missing panel is logged by name and skipped, so the remaining steps of the caller still run.
void UI_Controller::Show(const Ref<GameObject>& panel, const char* what, bool on) {
    if (GameObject* g = panel.get()) g->SetActive(on);
    else Log::Warning("mainmenu", std::string("UI_Controller: no ") + what);
}

void UI_Controller::ShowTotalStars() {
    if (Text* t = totalScoreText.get()) t->text = std::to_string(Constant::GetTotalStars());
    else Log::Warning("mainmenu", "UI_Controller: no totalScoreText");
}

void UI_Controller::MainMenuPanel() {
    Click();
    Show(mainMenuPanel, "mainMenuPanel", true);
}

void UI_Controller::MainMenuPanel_Off() {
    Click();
    Show(mainMenuPanel, "mainMenuPanel", false);
}

// Shows the level panel before hiding the main menu. MainMenuPanel_Off makes its own click call,
// so one press asks for the sound twice.
void UI_Controller::LevelSelection_Panel() {
    Click();
    Show(levelSelection_Panel, "levelSelection_Panel", true);
    MainMenuPanel_Off();
}

void UI_Controller::LevelSelection_Panel_Off() {
    Click();
    Show(levelSelection_Panel, "levelSelection_Panel", false);
    MainMenuPanel();
}

// Hides the level panel as well as the main menu, since the shop may be reached from either.
// Closing it leads to the main menu, not back to the levels.
void UI_Controller::PlayerBuy_Panel() {
    Click();
    Show(playerBuy_Panel, "playerBuy_Panel", true);
    Show(levelSelection_Panel, "levelSelection_Panel", false);
    MainMenuPanel_Off();
}

void UI_Controller::PlayerBuy_Panel_Off() {
    Click();
    Show(playerBuy_Panel, "playerBuy_Panel", false);
    MainMenuPanel();
}

void UI_Controller::Exit_Panel() {
    Click();
    Show(exit_Panel, "exit_Panel", true);
    MainMenuPanel_Off();
}

void UI_Controller::Exit_Panel_Off() {
    Click();
    Show(exit_Panel, "exit_Panel", false);
    MainMenuPanel();
}

// Opens over the main menu, which stays active underneath, unlike the level, shop and exit panels.
void UI_Controller::Setting_Panel() {
    Click();
    Show(settingPanel, "settingPanel", true);
}

void UI_Controller::Setting_Panel_Off() {
    Click();
    Show(settingPanel, "settingPanel", false);
    MainMenuPanel();
}

void UI_Controller::Policy_Panel() {
    Show(policyPanel, "policyPanel", true);
    Click();
}

void UI_Controller::Policy_Panel_Off() {
    Show(policyPanel, "policyPanel", false);
    Click();
}

void UI_Controller::ResetGAmePanel() { Show(resetGamePanel, "resetGamePanel", true); }
void UI_Controller::ResetGAmePanel_Off() { Show(resetGamePanel, "resetGamePanel", false); }
void UI_Controller::freeMoodPAnelEnable() { Show(freeMoodUnlockPanel, "freeMoodUnlockPanel", true); }
void UI_Controller::freeMoodPAnelDisable() { Show(freeMoodUnlockPanel, "freeMoodUnlockPanel", false); }

// The argument has no name and no effect: whichever weapon is clicked, the shop panel closes.
void UI_Controller::ClickedWeapon(int) {
    Click();
    Show(playerBuy_Panel, "playerBuy_Panel", false);
}

void UI_Controller::NewGameAdsEnable() { Show(newGameAd, "newGameAd", true); }
void UI_Controller::NewGameAdsDisable() { Show(newGameAd, "newGameAd", false); }

void UI_Controller::GameQuit() {
    Click();
    Click();
    Application::Quit();
}

void UI_Controller::EnablePopUp(const std::string& PopUp) { StartRoutine(PopUpHandler(PopUp)); }

// Works through the panel's UiGroup, adding one the first time it is needed. A null panel returns
// quietly because Show or BeginClose gives the warning.
void UI_Controller::LetClicksThrough(const Ref<GameObject>& panel, bool through) {
    GameObject* g = panel.get();
    if (!g) return;
    auto* group = g->GetComponent<UiGroup>();
    if (!group) group = g->AddComponent<UiGroup>();
    group->blocksRaycasts = !through;
}

// Clicks are blocked again first, since a close that is still running may have left the panel
// letting them through. The panel is made active before its slide starts.
void UI_Controller::OpenPanel(const Ref<GameObject>& panel, const char* what) {
    LetClicksThrough(panel, false);
    Show(panel, what, true);
    SlidePanel(panel.get(), Slide::In);
    Click();
}

void UI_Controller::BeginClose(const Ref<GameObject>& panel, const char* what) {
    if (!panel) Log::Warning("mainmenu", std::string("UI_Controller: no ") + what);
    // On its way out it takes no more clicks: they reach what it uncovers.
    LetClicksThrough(panel, true);
    SlidePanel(panel.get(), Slide::Out);
}

// Second half of a close, called after the wait. Besides hiding the panel it undoes what
// BeginClose changed, so the next OpenPanel finds it taking clicks and its tween enabled.
void UI_Controller::EndClose(const Ref<GameObject>& panel, const char* what) {
    Show(panel, what, false);
    LetClicksThrough(panel, false);
    SlidePanel(panel.get(), Slide::Rearm);
    Click();
}

// Moves camPos to the position and rotation of another object. Both must exist or nothing moves;
// when both are missing, the warning names camPos.
void UI_Controller::CopyPose(const Ref<GameObject>& from, const char* what) {
    GameObject* cam = camPos.get();
    GameObject* pose = from.get();
    if (!cam || !pose) {
        Log::Warning("mainmenu", std::string("UI_Controller: no ") + (cam ? what : "camPos"));
        return;
    }
    cam->transform()->SetPosition(pose->transform()->Position());
    cam->transform()->SetRotation(pose->transform()->Rotation());
}

// The name is taken by value because the close branches suspend, and the caller's string may be
// gone when they resume. Names must match exactly, including case: the exit panel closes on "Exit
// Off", the others on their name followed by "Exit". Open branches run through without waiting.
Routine UI_Controller::PopUpHandler(std::string popUp) {
    if (popUp == "Setting") {
        OpenPanel(settingPanel, "settingPanel");
    } else if (popUp == "Setting Exit") {
        BeginClose(settingPanel, "settingPanel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(settingPanel, "settingPanel");
    } else if (popUp == "Levels") {
        OpenPanel(levelSelection_Panel, "levelSelection_Panel");
        if (AdmobHandler* ads = admobHandler.get()) ads->ShowInterstitial();
        else Log::Warning("mainmenu", "UI_Controller: no ad orchestrator");
    } else if (popUp == "Levels Exit") {
        BeginClose(levelSelection_Panel, "levelSelection_Panel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(levelSelection_Panel, "levelSelection_Panel");
    } else if (popUp == "Exit") {
        OpenPanel(exit_Panel, "exit_Panel");
    } else if (popUp == "Exit Off") {
        BeginClose(exit_Panel, "exit_Panel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(exit_Panel, "exit_Panel");
    } else if (popUp == "All Selection") {
        OpenPanel(allSelectionPanel, "allSelectionPanel");
    } else if (popUp == "All Selection Exit") {
        BeginClose(allSelectionPanel, "allSelectionPanel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(allSelectionPanel, "allSelectionPanel");
        MainMenuPanel();
    } else if (popUp == "PlayerSelection") {
        // The selection panel and main menu make way before the shop slides in, and player_Enable
        // is switched on with it. The exit branch brings the selection panel back after the shop
        // is hidden.
        Show(allSelectionPanel, "allSelectionPanel", false);
        MainMenuPanel_Off();
        Show(player_Enable, "player_Enable", true);
        OpenPanel(playerBuy_Panel, "playerBuy_Panel");
    } else if (popUp == "PlayerSelection Exit") {
        BeginClose(playerBuy_Panel, "playerBuy_Panel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(playerBuy_Panel, "playerBuy_Panel");
        Show(allSelectionPanel, "allSelectionPanel", true);
        Show(player_Enable, "player_Enable", false);
    } else if (popUp == "Cubs") {
        // The cubs are small: a closer view keeps them above the panel.
        if (cubsPos) CopyPose(cubsPos, "cubsPos");
        Show(allSelectionPanel, "allSelectionPanel", false);
        MainMenuPanel_Off();
        Show(cubs_Enable, "cubs_Enable", true);
        OpenPanel(cubsPanel, "cubsPanel");
    } else if (popUp == "Cubs Exit") {
        // The cub panel is let go without its slide.
        LetClicksThrough(cubsPanel, true);
        co_await WaitForSeconds{kPopUpCloseSeconds};
        // EndClose still runs in full, so the click blocking and the tween are restored here as
        // for a sliding panel.
        EndClose(cubsPanel, "cubsPanel");
        Show(allSelectionPanel, "allSelectionPanel", true);
        Show(cubs_Enable, "cubs_Enable", false);
        // Tests cubsPos, not orignalPos: the camera is sent back just when a cub view exists that
        // could have moved it.
        if (cubsPos) CopyPose(orignalPos, "orignalPos");
    } else if (popUp == "Home Selection") {
        // The home view is required, so there is no test first and a missing homePos is logged by
        // CopyPose. The exit branch likewise returns to orignalPos unconditionally.
        CopyPose(homePos, "homePos");
        Show(allSelectionPanel, "allSelectionPanel", false);
        MainMenuPanel_Off();
        Show(home_Enable, "home_Enable", true);
        OpenPanel(homeSelectionPanel, "homeSelectionPanel");
    } else if (popUp == "Home Selection Exit") {
        BeginClose(homeSelectionPanel, "homeSelectionPanel");
        co_await WaitForSeconds{kPopUpCloseSeconds};
        EndClose(homeSelectionPanel, "homeSelectionPanel");
        Show(allSelectionPanel, "allSelectionPanel", true);
        Show(home_Enable, "home_Enable", false);
        CopyPose(orignalPos, "orignalPos");
    } else {
        Log::Warning("mainmenu", "UI_Controller: no pop-up '" + popUp + "'");
    }
}

// The tween is expected on the panel's first child, not on the panel itself. Without it the panel
// still opens and closes, just without movement, and a warning names it.
void UI_Controller::SlidePanel(GameObject* panel, Slide how) {
    if (!panel) return;
    Transform* slide = panel->transform()->childCount() > 0 ? panel->transform()->GetChild(0) : nullptr;
    TweenPosition* tween = slide ? slide->gameObject()->GetComponent<TweenPosition>() : nullptr;
    if (!tween) {
        Log::Warning("mainmenu", "UI_Controller: panel '" + panel->name + "' has no position tween on its first child");
        return;
    }
    switch (how) {
        case Slide::In: tween->PlayForward(); break;
        case Slide::Out: tween->PlayReverse(); break;
        // The tween switches itself off at its end; the next opening needs it on.
        case Slide::Rearm: tween->SetEnabled(true); break;
    }
}

// StoreLinks::Https returns an empty string for a host it rejects, so a bad host setting makes the
// button do nothing.
void UI_Controller::Open(const std::string& url) {
    if (!url.empty()) LinkNotice::Open(url);
}

void UI_Controller::Privacy_Policy_Link() { Open(StoreLinks::Https(policyHost, kPolicyPath)); }

void UI_Controller::MoreGames() { Open(StoreLinks::Https(storeHost, kDeveloperPath, developerAccount)); }

void UI_Controller::LinkForNewGames(int i) {
    // Buttons count from 1: 1 picks the first entry and 3 the last, while 0 and 4 are ignored.
    if (i < 1 || i > int(kNewGames.size())) return;
    Open(StoreLinks::Https(storeHost, kDetailsPath, kNewGames[size_t(i - 1)]));
}

void UI_Controller::NewGameLink() {
    Open(StoreLinks::Https(storeHost, kDetailsPath, kNewGames.back()));
    NewGameAdsDisable();
}

void UI_Controller::RateUS() {
    switch (Application::platform) {
        case RuntimePlatform::Android:
            // The id is encoded by hand here because this address is not built by
            // StoreLinks::Https. The other branches pass it raw, since Https encodes it itself and
            // a second pass would turn each % into %25.
            Application::OpenURL("market://details?id=" + StoreLinks::Encode(Application::identifier));
            break;
        case RuntimePlatform::WebBrowser:
            // Over https: the same page, not readable or rewritable on the way.
            Open(StoreLinks::Https(storeHost, kDetailsPath, Application::identifier));
            break;
        case RuntimePlatform::Desktop:
            // No store app here: the player is told where the page is.
            LinkNotice::Report(StoreLinks::Https(storeHost, kDetailsPath, Application::identifier));
            break;
    }
    Click();
}

// Called by the repeating timer to show one icon at a time. Starting from num 0, the ticks show
// icons 0, 1 and 2, and then icon 0 again. The count returns to 0 inside the matching step, so the
// list needs a third slot, even an empty one, for the cycle to restart.
void UI_Controller::StartGameAdd() {
    ++num;
    for (size_t i = 0; i < newGameIcons.size(); ++i) {
        GameObject* icon = newGameIcons[i].get();
        if (int(i) + 1 == num) {
            if (icon) icon->SetActive(true);
            if (num == kIconWrap) num = 0;
        } else if (icon) {
            icon->SetActive(false);
        }
    }
}

void UI_Controller::ResetGAme() {
    Prefs::DeleteAll();
    Log::Info("mainmenu", "Delete");
    ResetGAmePanel_Off();
    // Redrawn after the wipe, so the label shows the balance as it stands then and not the one
    // from before.
    ShowTotalStars();
}

}  // namespace prowl
