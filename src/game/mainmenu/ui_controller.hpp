#pragma once
// UI_Controller: the controller of the menu scene. It runs the menu's start-up (music,
// first-run panels, banner, star count), shows and hides the panels at once or through
// pop-up routines that slide them in and out, opens the store, developer, privacy and
// rating links, rotates the cross-promotion icons and erases all progress on request.
// The shop's operations and the cub and home choices are defined in ui_controller_shop.cpp,
// the weather and hour choices in ui_controller_weather.cpp.
// Operations are bound to the menu's buttons; none takes more than one argument.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "render/material.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class UI_Controller : public Behaviour {
public:
    // Panels; each pop-up panel has its position tween on its first child.
    Ref<GameObject> mainMenuPanel;
    Ref<GameObject> levelSelection_Panel;
    Ref<GameObject> playerBuy_Panel;
    Ref<GameObject> exit_Panel;
    Ref<GameObject> settingPanel;
    Ref<GameObject> allSelectionPanel;   // hub leading to the character, cub and home panels
    Ref<GameObject> cubsPanel;
    Ref<GameObject> homeSelectionPanel;
    // Show pieces visible only while their panel is open.
    Ref<GameObject> player_Enable;
    Ref<GameObject> cubs_Enable;
    Ref<GameObject> home_Enable;
    Ref<GameObject> camPos;      // menu camera, moved for the home panel
    Ref<GameObject> orignalPos;  // the camera's normal pose
    Ref<GameObject> homePos;     // its pose for viewing the home
    Ref<GameObject> cubsPos;     // optional: its pose for viewing the cubs
    Ref<GameObject> policyPanel;
    Ref<GameObject> resetGamePanel;
    Ref<GameObject> freeMoodUnlockPanel;
    Ref<GameObject> newGameAd;                  // cross-promotion panel of the first run
    std::vector<Ref<GameObject>> newGameIcons;  // rotating cross-promotion icons (three used)
    int num = 0;                                // rotation counter of the icons
    Ref<Text> totalScoreText;                   // the star balance

    // Link settings: plain host names and the maker's store account.
    std::string storeHost = "play.google.com";
    std::string policyHost = "www.marrowfengames.com";
    std::string developerAccount = "Marrowfen Games";

    Ref<SoundController> soundController;  // found on start; may be missing
    Ref<AdmobHandler> admobHandler;        // found on first load

    static constexpr float kPopUpCloseSeconds = 1.f;  // scaled seconds before a closing panel hides
    static constexpr float kIconFirst = 1.f;          // icon rotation: first call, then every period
    static constexpr float kIconPeriod = 3.f;

    void Awake() override;
    // Icon rotation, first-run panels, menu music, star count, banner, shop buttons.
    void Start() override;

    // Direct panel switches; those that show or hide the main menu click twice.
    void MainMenuPanel();
    void MainMenuPanel_Off();
    void LevelSelection_Panel();
    void LevelSelection_Panel_Off();
    void PlayerBuy_Panel();
    void PlayerBuy_Panel_Off();
    void Exit_Panel();
    void Exit_Panel_Off();
    void Setting_Panel();
    void Setting_Panel_Off();
    void Policy_Panel();
    void Policy_Panel_Off();
    void ResetGAmePanel();
    void ResetGAmePanel_Off();
    void freeMoodPAnelEnable();
    void freeMoodPAnelDisable();
    void ClickedWeapon(int a);  // `a` is not used
    void NewGameAdsEnable();
    void NewGameAdsDisable();
    void GameQuit();

    // Starts the pop-up routine for `PopUp` ("Setting", "Levels Exit", "Cubs", ...; exact
    // names). Several may run at once; an unknown name does nothing.
    void EnablePopUp(const std::string& PopUp);

    void Privacy_Policy_Link();
    void MoreGames();
    // 1..3: a game of the maker; any other number opens nothing.
    void LinkForNewGames(int i);
    void NewGameLink();
    // The store page of this game on Android and web builds; nothing on desktop. Clicks.
    void RateUS();

    // Shows the next cross-promotion icon (the counter wraps at 3).
    void StartGameAdd();
    // Erases every stored setting, logs "Delete", hides the reset panel, shows 0 stars.
    void ResetGAme();

    // Shop. Character k (1..4) is stored as k - 1 under "SelectedDragon"; 2..4 are bought.
    std::vector<Ref<GameObject>> btnOfPurchasePlayer;  // position k - 1: character k's purchase button,
                                                       // whose parent carries the card button
    Ref<GameObject> playerMaterialObj;                 // the character panel's show model
    std::vector<MaterialPtr> newMaterials;             // position k - 1: character k's skin
    Ref<GameObject> playerExitBtn;                     // leaves the character panel; has a Button
    Ref<Text> purchaseInfo_txt;
    Ref<GameObject> notEnoughCash;                     // "not enough stars" panel
    int rewardedCoins = 500;                           // stars granted by reward()
    // Cub and home choices 0..3: the show pieces wear choice n's skin at position n.
    std::vector<Ref<GameObject>> cubShowModels;
    std::vector<MaterialPtr> cubMaterials;
    Ref<GameObject> homeShowModel;
    std::vector<MaterialPtr> homeMaterials;

    // The animals' names, position k - 1 for character k, used on the info line.
    std::vector<std::string> characterNames = {"Savanna cheetah", "Snow cheetah", "Shadow cheetah", "King cheetah"};
    std::vector<Ref<GameObject>> inUseBadges;  // position k - 1: shown on the card of the animal in use
    std::vector<Ref<GameObject>> ownedBadges;  // position k - 1: on an owned card not in use ("USE")
    Ref<GameObject> purchaseConfirm;           // "buy it?" panel
    Ref<Text> purchaseConfirmTxt;
    int pendingPurchase = 0;                   // the animal the confirm panel asks about

    // Hides the purchase button and frees the card of every bought character.
    void DisablePurchaseBtn();
    // Asks to confirm buying character `purchaseNo`; ConfirmPurchase buys it, CancelPurchase closes.
    void AskPurchase(int purchaseNo);
    void ConfirmPurchase();
    void CancelPurchase();
    // The price of character 2..4 in stars; 0 for any other.
    static int PriceOf(int character);
    // Buys character 2 (6000 stars), 3 (7000) or 4 (10000); too few stars open notEnoughCash.
    void PurchasePlayer(int purchaseNo);
    // Stores character `index` (1..4) as the selection and shows its skin.
    void SelectedPlayer(int index);
    // Shows character `purchaseNo`'s skin without storing anything.
    void OnImgClick(int purchaseNo);
    // The info line of character `index`: its name and whether it is in use, owned, or
    // what it costs; other numbers leave it.
    void LockedSelectedPlayer(int index);
    void NotEnoughcashPanel();
    void NotEnoughcashPanel_Off();
    // Adds rewardedCoins to the stars, writes them to disk, shows the new total.
    void reward();
    // Stores the cub or home choice (0..3) and dresses its show piece.
    void SelectedCub(int choice);
    void SelectedHome(int choice);

    // Weather and hour of day.
    std::vector<Ref<GameObject>> weatherChange;  // the weather buttons (clear, snow, rain), each with an Image
    std::vector<std::string> spriteChange;       // 0: the chosen button's sprite, 1: the others'
    std::vector<Ref<InputField>> inputTxt;       // 0 hours, 1 minutes, 2 seconds
    int hourNumber = 0;                          // the hour last read from the hours field

    // Marks button `index` chosen and stores it under "Weather" (0..2).
    void ChangeWeather(int index);
    // The hours field was edited: a whole number is stored under "Hours" as typed; from
    // 24 on the fields show 24:00:00. Other text changes nothing.
    void Hours_Weather();
    // The minutes or seconds field was edited: "00" from hour 24 on, else at most "60".
    void ForMinutes_weather();
    void ForSec_weather();

private:
    enum class Slide { In, Out, Rearm };
    Routine PopUpHandler(std::string popUp);
    // The position tween on the panel's first child: In plays it forward, Out backward,
    // Rearm enables it again after a closing.
    void SlidePanel(GameObject* panel, Slide how);
    void OpenPanel(const Ref<GameObject>& panel, const char* what);
    void BeginClose(const Ref<GameObject>& panel, const char* what);
    void EndClose(const Ref<GameObject>& panel, const char* what);
    void Show(const Ref<GameObject>& panel, const char* what, bool on);
    // A closing panel lets pointers through to what is below it until it is gone.
    void LetClicksThrough(const Ref<GameObject>& panel, bool through);
    void CopyPose(const Ref<GameObject>& from, const char* what);
    void Click();
    void Open(const std::string& url);
    void ShowTotalStars();
    void SetExitUsable(bool on);
    void ShowInUse();
    // Brings show model k into the shop's view, with its name tag.
    void ShowModel(int character);
    std::string NameOf(int character) const;
    void ShowStoredChoices();
    void ClampTimeField(int field, const char* what);
};

}  // namespace prowl
