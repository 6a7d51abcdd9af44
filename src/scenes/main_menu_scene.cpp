#include "scenes/main_menu_scene.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/audio/hide_mouse.hpp"
#include "game/audio/settings_popup.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/player_selection_script.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/tween/tween_position.hpp"
#include "scenes/keyboard_shortcuts.hpp"
#include "scenes/lock_badge.hpp"
#include "scenes/menu_layout.hpp"
#include "scenes/menu_world.hpp"
#include "scenes/splash_scene.hpp"
#include "ui/link_notice.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;
using L = MenuLayout;
namespace pal = palette;

constexpr int kLevels = 10;
constexpr int kStars = 3;
constexpr float kLoadingSpeed = 60.f;  // bar units per second: full in under two seconds
constexpr float kBannerClear = 100.f;   // the bottom banner strip and a margin

// The whole menu while it is being put together.
struct MenuBuild {
    explicit MenuBuild(Scene& s) : scene(s) {}
    Scene& scene;
    GameObject* canvas = nullptr;
    UI_Controller* ui = nullptr;
    LevelController* levels = nullptr;
    Button* play = nullptr;  // bound once the level list exists
    MenuWorld world;
    MenuPanel levelPanel;
};

std::function<void()> PopUp(UI_Controller* ui, const char* name) {
    return L::Call(ui, &UI_Controller::EnablePopUp, std::string(name));
}

// The play and free-roam buttons sit outside the level list: the list is switched on
// under the loading overlay, so its bar runs while the level loads. A list that has
// not started yet would stop a bar begun now when it starts, so it is asked once its
// start is behind it, later in the same frame.
std::function<void()> LoadThroughList(const MenuBuild& m, void (LevelController::*op)()) {
    Ref<GameObject> panel(m.levelPanel.root);
    Ref<LevelController> list(m.levels);
    return [panel, list, op] {
        panel->SetActive(true);
        LevelController* lc = list.operator->();
        if (lc->started()) (lc->*op)();
        else lc->Invoke([list, op] { (list.operator->()->*op)(); }, 0.f);
    };
}

std::string WeatherTitle(int weather) {
    const char* names[3] = {"CLEAR", "SNOW", "RAIN"};
    return weather >= 0 && weather < 3 ? std::string("WEATHER: ") + names[weather] : "WEATHER";
}

// The weather and the hour of day the levels are played at.
void BuildWorldChoices(MenuBuild& m, GameObject* panel) {
    // Between the button column (ends 450 from the left) and the corner buttons (358
    // from the right): that gap is centred 46 right of the middle at any width, and at
    // 5:3 it is 392 wide.
    GameObject* card = L::Card(panel, "World Choices", {0.5f, 0.f}, {380.f, 132.f}, {46.f, kBannerClear + 76.f});
    Text* head = F::MakeText(card, "World Title", WeatherTitle(keys::Get(keys::Weather)), 20, pal::inkSoft,
                             {0.f, 1.f}, {200.f, 28.f}, {100.f, -22.f});
    head->bold = true;
    const char* icons[3] = {"sun", "snow", "rain"};  // clear, snow, rain: the level's own numbering
    const char* names[3] = {"Weather Clear", "Weather Snow", "Weather Rain"};
    m.ui->spriteChange = {"circle", "ring"};
    int weather = keys::Get(keys::Weather);
    for (int i = 0; i < 3; ++i) {
        Button* b = F::MakeButton(card, names[i], i == weather ? "circle" : "ring", pal::gold, {0.f, 0.f},
                                  {56.f, 56.f}, {40.f + 60.f * float(i), 52.f}, "", icons[i]);
        if (Image* icon = L::IconOf(b)) {
            icon->color = pal::ink;
            icon->preserveAspect = true;
        }
        // The title names the weather chosen, so the choice reads at a glance.
        Ref<UI_Controller> ui(m.ui);
        Ref<Text> title(head);
        b->onClick = [ui, title, i] {
            ui->ChangeWeather(i);
            if (Text* t = title.get()) t->text = WeatherTitle(i);
        };
        m.ui->weatherChange.emplace_back(b->gameObject());
    }
    Text* hourHead = F::MakeText(card, "Hour Title", "HOUR", 20, pal::inkSoft, {1.f, 1.f}, {200.f, 28.f},
                                 {-92.f, -22.f});
    hourHead->bold = true;
    // The fields show the stored time; never chosen, the sky's morning hour.
    bool chosen = Prefs::HasKey(keys::Hours.name);
    int stored[3] = {chosen ? std::clamp(keys::Get(keys::Hours), 0, 23) : 10, keys::Get(keys::Minutes),
                     keys::Get(keys::Seconds)};
    const char* fieldNames[3] = {"Hours Field", "Minutes Field", "Seconds Field"};
    void (UI_Controller::*edits[3])() = {&UI_Controller::Hours_Weather, &UI_Controller::ForMinutes_weather,
                                         &UI_Controller::ForSec_weather};
    for (int i = 0; i < 3; ++i) {
        InputField* f = F::MakeInputField(card, fieldNames[i], "00", {1.f, 0.f}, {52.f, 50.f},
                                          {-150.f + 58.f * float(i), 52.f});
        f->digitsOnly = true;
        f->characterLimit = 2;
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d", std::clamp(stored[i], 0, i == 0 ? 23 : 59));
        f->text = shown;
        f->onEndEdit = [call = L::Call(m.ui, edits[i])](const std::string&) { call(); };
        m.ui->inputTxt.emplace_back(f);
    }
}

void BuildMainPanel(MenuBuild& m) {
    GameObject* panel = F::MakeStretched(m.canvas, "MainMenu Panel")->gameObject();
    m.ui->mainMenuPanel = panel;

    L::ShadowText(panel, "Logo", "PROWL", 84, {0.f, 1.f}, {420.f, 100.f}, {240.f, -72.f});
    Text* tag = F::MakeText(panel, "Logo Tagline", "Rule the wild", 26, colors::white, {0.f, 1.f}, {420.f, 34.f},
                            {240.f, -132.f});
    tag->bold = true;

    struct Big {
        const char* name;
        const char* label;
        const char* icon;
        Color color;
        float height;
    };
    const std::array<Big, 4> column = {{
        {"Play Button", "PLAY", "play", pal::green, 112.f},
        {"Levels Button", "LEVELS", "levels", pal::orange, 86.f},
        {"Free Roam Button", "FREE ROAM", "paw", pal::blue, 86.f},
        {"Animals Button", "ANIMALS", "shop", pal::purple, 86.f},
    }};
    float y = 150.f;
    std::array<Button*, 4> b{};
    for (size_t i = 0; i < column.size(); ++i) {
        y -= column[i].height * 0.5f;
        b[i] = L::BigButton(panel, column[i].name, column[i].label, column[i].icon, column[i].color, {0.f, 0.5f},
                            {400.f, column[i].height}, {250.f, y});
        y -= column[i].height * 0.5f + 16.f;
    }
    m.play = b[0];
    b[1]->onClick = PopUp(m.ui, "Levels");
    b[2]->onClick = L::Call(m.ui, &UI_Controller::freeMoodPAnelEnable);
    b[3]->onClick = PopUp(m.ui, "All Selection");

    L::RoundButton(panel, "Settings Button", "settings", pal::blue, {1.f, 1.f}, 72.f, {-64.f, -64.f})->onClick =
        PopUp(m.ui, "Setting");

    struct Small {
        const char* name;
        const char* icon;
        const char* caption;
        Color color;
        void (UI_Controller::*op)();
    };
    const std::array<Small, 2> corner = {{
        {"Rate Button", "star", "Rate", pal::gold, &UI_Controller::RateUS},
        {"More Games Button", "plus", "More games", pal::teal, &UI_Controller::MoreGames},
    }};
    for (size_t i = 0; i < corner.size(); ++i)
        L::RoundButton(panel, corner[i].name, corner[i].icon, corner[i].color, {1.f, 0.f}, 76.f,
                       {-320.f + 126.f * float(i), kBannerClear + 66.f}, corner[i].caption)
            ->onClick = L::Call(m.ui, corner[i].op);
    L::RoundButton(panel, "Quit Button", "quit", pal::red, {1.f, 0.f}, 76.f, {-68.f, kBannerClear + 66.f},
                   "Quit")
        ->onClick = PopUp(m.ui, "Exit");

    // Cross-promotion: one tile at a time, rotated by the controller.
    GameObject* promo = L::Card(panel, "New Games", {1.f, 0.5f}, {220.f, 230.f}, {-140.f, 40.f}, "", pal::cream);
    Text* head = F::MakeText(promo, "New Games Title", "NEW GAMES", 24, pal::inkSoft, {0.5f, 1.f}, {200.f, 34.f},
                             {0.f, -28.f});
    head->bold = true;
    const struct {
        const char* name;
        const char* icon;
        Color color;
    } games[3] = {{"Reedwatch", "drop", pal::blue}, {"Stonevale", "sun", pal::orange}, {"Hollowmere", "moon", pal::purple}};
    for (int i = 0; i < 3; ++i) {
        Button* tile = F::MakeButton(promo, std::string("New Game ") + games[i].name, "panel_flat", games[i].color,
                                     {0.5f, 0.f}, {176.f, 168.f}, {0.f, 100.f}, "", games[i].icon);
        if (Image* icon = L::IconOf(tile)) {
            icon->GetComponent<RectTransform>()->anchoredPosition = {0.f, 18.f};
            icon->GetComponent<RectTransform>()->sizeDelta = {84.f, 84.f};
            icon->preserveAspect = true;
        }
        Text* name = F::MakeText(tile->gameObject(), "Name", games[i].name, 26, colors::white, {0.5f, 0.f},
                                 {170.f, 36.f}, {0.f, 28.f});
        name->bold = true;
        tile->onClick = L::Call(m.ui, &UI_Controller::LinkForNewGames, i + 1);
        tile->gameObject()->SetActive(i == 0);
        m.ui->newGameIcons.emplace_back(tile->gameObject());
    }
    BuildWorldChoices(m, panel);
}

void BuildLevelPanel(MenuBuild& m) {
    m.levelPanel = L::Panel(m.canvas, "LevelSelection Panel", {1120.f, 500.f}, {0.f, 0.f}, true);
    m.ui->levelSelection_Panel = m.levelPanel.root;
    GameObject* card = m.levelPanel.card;
    L::Title(card, "SELECT LEVEL", 700.f, 44);
    L::BackButton(card, "Levels Back")->onClick = PopUp(m.ui, "Levels Exit");
    m.levels = m.levelPanel.root->AddComponent<LevelController>();
    m.levels->currentAmount = 0.f;
    m.levels->speed = kLoadingSpeed;

    Text* lockedHint = F::MakeText(card, "Locked Level Hint", "", 24, pal::inkSoft, {0.5f, 0.5f}, {900.f, 32.f},
                                   {0.f, 160.f});
    lockedHint->bold = true;
    for (int i = 0; i < kLevels; ++i) {
        int n = i + 1;
        glm::vec2 pos{-420.f + 210.f * float(i % 5), i < 5 ? 45.f : -145.f};
        Button* b = F::MakeButton(card, "Level" + std::to_string(n), "button", pal::orange, {0.5f, 0.5f},
                                  {164.f, 164.f}, pos);
        b->interactable = false;
        GameObject* g = b->gameObject();
        // The list writes the number once the level is open; a locked one shows its padlock.
        Text* label = F::MakeText(g, "Text", "", 70, colors::white, {0.5f, 0.5f}, {160.f, 90.f}, {0.f, 22.f});
        label->bold = true;
        label->wrap = false;
        GameObject* slots = F::MakeRect(g, "Star Slots", {0.5f, 0.f}, {140.f, 44.f}, {0.f, 40.f})->gameObject();
        for (int j = 0; j < kStars; ++j)
            F::MakeImage(slots, "Slot" + std::to_string(j + 1), "star", Color(0.f, 0.f, 0.f, 0.22f), {0.5f, 0.5f},
                         {40.f, 40.f}, {-44.f + 44.f * float(j), 0.f})
                ->raycastTarget = false;
        for (int j = 1; j <= kStars; ++j) {
            Image* star = F::MakeImage(g, "Star" + std::to_string(j), "star", pal::gold, {0.5f, 0.f}, {40.f, 40.f},
                                       {-44.f + 44.f * float(j - 1), 40.f});
            star->raycastTarget = false;
            star->SetEnabled(false);
            star->gameObject()->SetActive(false);
        }
        Image* lock = F::MakeImage(g, "Lock", "lock", colors::white, {0.5f, 0.5f}, {76.f, 76.f}, {0.f, 6.f});
        lock->raycastTarget = false;
        lock->preserveAspect = true;
        // A locked level answers a tap with what opens it; the tap area goes with the padlock.
        Button* lockTap = F::MakeButton(lock->gameObject(), "Lock Tap " + std::to_string(n), "panel_flat",
                                        colors::clear, {0.5f, 0.5f}, {164.f, 164.f}, {0.f, -6.f});
        Ref<Text> hintRef(lockedHint);
        std::string why = "Level " + std::to_string(n) + " opens when you complete level " + std::to_string(n - 1) + ".";
        lockTap->onClick = [hintRef, why] {
            if (Text* t = hintRef.get()) t->text = why;
        };
        auto* badge = g->AddComponent<LockBadge>();
        badge->lockIcon = lock->gameObject();
        badge->starSlots = slots;
        b->onClick = L::Call(m.levels, &LevelController::LevelClicked, n);
        m.levels->levelsList.emplace_back(b);
    }
    m.play->onClick = LoadThroughList(m, &LevelController::StartGame);
}

const char* const kCharacterNames[MenuWorld::kCharacters] = {"SAVANNA", "SNOW", "SHADOW", "KING"};

void BuildShop(MenuBuild& m, const MenuPanel& p) {
    m.ui->playerBuy_Panel = p.root;
    GameObject* bar = p.card;
    // The show panel's card becomes the strip of character cards.
    RectTransform* rt = bar->GetComponent<RectTransform>();
    rt->sizeDelta = {1040.f, 250.f};
    rt->anchoredPosition = {0.f, kBannerClear + 128.f};
    m.ui->playerExitBtn = bar->transform()->Find("PlayerBuy Panel Back")->gameObject();
    Text* info = F::MakeText(bar, "Purchase Info", "", 24, pal::inkSoft, {0.5f, 1.f}, {760.f, 34.f},
                             {0.f, -88.f});
    info->wrap = false;
    m.ui->purchaseInfo_txt = info;
    m.ui->playerMaterialObj = m.world.hero;
    m.ui->newMaterials = m.world.heroSkins;

    auto* browse = p.root->AddComponent<PlayerSelection_Script>();
    for (int k = 1; k <= MenuWorld::kCharacters; ++k) {
        const Color colors[4] = {pal::orange, pal::blue, pal::purple, pal::red};
        Button* card = F::MakeButton(bar, "Character " + std::to_string(k), "button", colors[k - 1], {0.5f, 0.f},
                                     {230.f, 124.f}, {-375.f + 250.f * float(k - 1), 82.f});
        // Only the first is owned on a fresh install; the controller frees the others once bought.
        card->interactable = k == 1;
        card->onClick = L::Call(m.ui, &UI_Controller::SelectedPlayer, k);
        Text* name = F::MakeText(card->gameObject(), "Name", kCharacterNames[k - 1], 28, colors::white,
                                 {0.5f, 1.f}, {220.f, 40.f}, {0.f, -34.f});
        name->bold = true;
        if (k == 1) {
            m.ui->btnOfPurchasePlayer.emplace_back(nullptr);
        } else {
            Button* buy = F::MakeButton(card->gameObject(), "Buy " + std::to_string(k), "button", pal::green,
                                        {0.5f, 0.f}, {196.f, 54.f}, {0.f, 40.f});
            F::MakeImage(buy->gameObject(), "Star", "star", pal::gold, {0.f, 0.5f}, {36.f, 36.f}, {30.f, 3.f})
                ->raycastTarget = false;
            Text* price = F::MakeText(buy->gameObject(), "Price", std::to_string(UI_Controller::PriceOf(k)), 28, colors::white,
                                      {0.5f, 0.5f}, {130.f, 44.f}, {18.f, 3.f});
            price->bold = true;
            buy->onClick = L::Call(m.ui, &UI_Controller::AskPurchase, k);
            m.ui->btnOfPurchasePlayer.emplace_back(buy->gameObject());
        }
        GameObject* badge = F::MakeImage(card->gameObject(), "In Use " + std::to_string(k), "button", pal::gold,
                                         {0.5f, 0.f}, {196.f, 50.f}, {0.f, 40.f})->gameObject();
        badge->GetComponent<Image>()->raycastTarget = false;
        Text* inUse = F::MakeText(badge, "In Use Label", "IN USE", 26, pal::ink, {0.5f, 0.5f}, {180.f, 44.f},
                                  {0.f, 3.f});
        inUse->bold = true;
        badge->SetActive(k == 1);
        m.ui->inUseBadges.emplace_back(badge);
        // The name tag over the model in view.
        GameObject* tag = F::MakeImage(p.slide, "Model Tag " + std::to_string(k), "panel_flat",
                                       Color(0.f, 0.f, 0.f, 0.45f), {0.5f, 1.f}, {360.f, 64.f}, {0.f, -70.f})
                              ->gameObject();
        Text* t = F::MakeText(tag, "Tag Name", kCharacterNames[k - 1], 36, colors::white, {0.5f, 0.5f},
                              {340.f, 56.f});
        t->bold = true;
        tag->SetActive(k == 1);
        browse->playerforSelection.emplace_back(m.world.shopModels.at(size_t(k - 1)));
        browse->buyBtns.emplace_back(tag);
    }
    // Browsing moves the rig and names the model in view on the info line.
    Ref<PlayerSelection_Script> ps(browse);
    Ref<UI_Controller> ui(m.ui);
    for (int dir : {-1, 1}) {
        Button* arrow = L::RoundButton(p.slide, dir < 0 ? "Shop Previous" : "Shop Next",
                                       dir < 0 ? "arrow_left" : "arrow_right", pal::blue,
                                       {dir < 0 ? 0.f : 1.f, 0.5f}, 88.f, {dir < 0 ? 90.f : -90.f, 90.f});
        arrow->onClick = [ps, ui, dir] {
            ps->LockedSelectedPlayer(dir);
            ui->LockedSelectedPlayer(ps->clickedIndex);
        };
    }

    MenuPanel broke = L::Panel(p.root, "NotEnoughCash Panel", {620.f, 340.f}, {0.f, 60.f}, false);
    m.ui->notEnoughCash = broke.root;
    L::Title(broke.card, "NOT ENOUGH STARS", 540.f, 40);
    L::Body(broke.card, "NotEnoughCash Info", "Win levels to earn more stars, then come back for this hunter.", 26,
            {0.5f, 0.5f}, {520.f, 90.f}, {0.f, 20.f});
    L::BigButton(broke.card, "NotEnoughCash Ok", "OK", "check", pal::green, {0.5f, 0.f}, {240.f, 84.f}, {0.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::NotEnoughcashPanel_Off);

    MenuPanel ask = L::Panel(p.root, "PurchaseConfirm Panel", {620.f, 340.f}, {0.f, 60.f}, false);
    m.ui->purchaseConfirm = ask.root;
    L::Title(ask.card, "BUY THIS HUNTER?", 540.f, 40);
    m.ui->purchaseConfirmTxt = L::Body(ask.card, "PurchaseConfirm Info", "", 26, {0.5f, 0.5f}, {540.f, 90.f},
                                       {0.f, 20.f});
    L::BigButton(ask.card, "PurchaseConfirm Buy", "BUY", "star", pal::green, {0.5f, 0.f}, {240.f, 84.f},
                 {-135.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::ConfirmPurchase);
    L::BigButton(ask.card, "PurchaseConfirm Cancel", "CANCEL", "close", pal::red, {0.5f, 0.f}, {240.f, 84.f},
                 {135.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::CancelPurchase);
}

// Four looks for the cubs or for the den, and the show pieces that wear them.
void BuildChoiceButtons(MenuBuild& m, GameObject* card, const std::string& what, void (UI_Controller::*op)(int),
                        bool cubs) {
    const Color looks[4] = {Color32(226, 165, 74), Color32(232, 228, 222), Color32(74, 66, 60), Color32(216, 130, 58)};
    for (int c = 0; c < MenuWorld::kChoices; ++c) {
        Button* b = F::MakeButton(card, what + " Look " + std::to_string(c + 1), "circle", looks[c], {0.5f, 0.f},
                                  {64.f, 64.f}, {-120.f + 80.f * float(c), 48.f});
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

void BuildSelectionPanels(MenuBuild& m) {
    MenuPanel hub = L::Panel(m.canvas, "AllSelection Panel", {960.f, 470.f}, {0.f, 40.f}, true);
    m.ui->allSelectionPanel = hub.root;
    L::Title(hub.card, "YOUR PRIDE", 600.f, 44);
    L::CloseButton(hub.card, "AllSelection Close")->onClick = PopUp(m.ui, "All Selection Exit");
    const struct {
        const char* name;
        const char* label;
        const char* icon;
        Color color;
        const char* popUp;
        const char* blurb;
    } cards[3] = {
        {"Animals Card", "ANIMALS", "paw", pal::purple, "PlayerSelection", "Pick and unlock hunters"},
        {"Cubs Card", "CUBS", "heart", pal::red, "Cubs", "Meet your cubs"},
        {"Home Card", "HOME", "home", pal::teal, "Home Selection", "Visit your den"},
    };
    for (int i = 0; i < 3; ++i) {
        Button* b = F::MakeButton(hub.card, cards[i].name, "button", cards[i].color, {0.5f, 0.5f}, {260.f, 290.f},
                                  {-290.f + 290.f * float(i), -30.f});
        GameObject* g = b->gameObject();
        F::MakeImage(g, "Icon", cards[i].icon, colors::white, {0.5f, 0.5f}, {110.f, 110.f}, {0.f, 50.f})
            ->raycastTarget = false;
        Text* label = F::MakeText(g, "Label", cards[i].label, 36, colors::white, {0.5f, 0.f}, {240.f, 44.f},
                                  {0.f, 92.f});
        label->bold = true;
        F::MakeText(g, "Blurb", cards[i].blurb, 20, Color(1.f, 1.f, 1.f, 0.9f), {0.5f, 0.f}, {240.f, 30.f},
                    {0.f, 52.f});
        b->onClick = PopUp(m.ui, cards[i].popUp);
    }

    // The three show panels keep the middle of the screen for the 3D show piece.
    auto showPanel = [&](const char* name, const char* title, const char* body, const char* exitPopUp) {
        MenuPanel p = L::Panel(m.canvas, name, {0.f, 0.f}, {0.f, 0.f}, true, false);
        GameObject* bar = L::Card(p.slide, std::string(name) + " Card", {0.5f, 0.f}, {900.f, 230.f},
                                  {0.f, kBannerClear + 125.f});
        L::Title(bar, title, 600.f, 40);
        if (*body)
            L::Body(bar, std::string(name) + " Info", body, 24, {0.5f, 1.f}, {760.f, 64.f}, {0.f, -110.f},
                    pal::inkSoft);
        L::BackButton(bar, std::string(name) + " Back")->onClick = PopUp(m.ui, exitPopUp);
        p.card = bar;
        return p;
    };
    BuildShop(m, showPanel("PlayerBuy Panel", "ANIMALS", "", "PlayerSelection Exit"));
    MenuPanel cubs = showPanel("Cubs Panel", "CUBS",
                               "Your cubs wait by the den. Every hunt you win keeps them fed.", "Cubs Exit");
    m.ui->cubsPanel = cubs.root;
    MenuPanel home = showPanel("HomeSelection Panel", "HOME",
                               "The den under the old acacia, where the pride sleeps after a hunt.",
                               "Home Selection Exit");
    m.ui->homeSelectionPanel = home.root;
    BuildChoiceButtons(m, cubs.card, "Cub", &UI_Controller::SelectedCub, true);
    BuildChoiceButtons(m, home.card, "Home", &UI_Controller::SelectedHome, false);
}

void BuildFreeRoamPanel(MenuBuild& m) {
    MenuPanel p = L::Panel(m.canvas, "FreeRoam Panel", {720.f, 400.f}, {0.f, 30.f}, false);
    m.ui->freeMoodUnlockPanel = p.root;
    L::Title(p.card, "FREE ROAM", 500.f, 44);
    L::CloseButton(p.card, "FreeRoam Close")->onClick = L::Call(m.ui, &UI_Controller::freeMoodPAnelDisable);
    F::MakeImage(p.card, "FreeRoam Icon", "paw", pal::blue, {0.f, 0.5f}, {110.f, 110.f}, {110.f, 10.f})
        ->preserveAspect = true;
    L::Body(p.card, "FreeRoam Info",
            "Roam the whole savanna with the animals of every level. No target, no rush: hunt, drink and explore.",
            26, {0.5f, 0.5f}, {460.f, 150.f}, {70.f, 10.f});
    L::BigButton(p.card, "FreeRoam Start", "START", "play", pal::green, {0.5f, 0.f}, {320.f, 90.f}, {0.f, 70.f})
        ->onClick = LoadThroughList(m, &LevelController::ForFreeModeLoading);
}

void BuildExitPanel(MenuBuild& m) {
    MenuPanel p = L::Panel(m.canvas, "Exit Panel", {660.f, 360.f}, {0.f, 30.f}, true);
    m.ui->exit_Panel = p.root;
    L::Title(p.card, "QUIT GAME?", 500.f, 44);
    L::Body(p.card, "Exit Info", "The savanna will wait for you. Leave now?", 28, {0.5f, 0.5f}, {560.f, 90.f},
            {0.f, 20.f});
    L::BigButton(p.card, "Exit Yes", "QUIT", "quit", pal::red, {0.5f, 0.f}, {250.f, 86.f}, {-140.f, 70.f})->onClick =
        L::Call(m.ui, &UI_Controller::GameQuit);
    L::BigButton(p.card, "Exit No", "STAY", "check", pal::green, {0.5f, 0.f}, {250.f, 86.f}, {140.f, 70.f})
        ->onClick = PopUp(m.ui, "Exit Off");
}

SettingsPopUp* BuildSettingsPanel(MenuBuild& m) {
    MenuPanel p = L::Panel(m.canvas, "Setting Panel", {780.f, 540.f}, {0.f, 40.f}, true);
    m.ui->settingPanel = p.root;
    GameObject* card = p.card;
    L::Title(card, "SETTINGS", 500.f, 44);
    L::CloseButton(card, "Setting Close")->onClick = PopUp(m.ui, "Setting Exit");

    auto* popup = p.root->AddComponent<SettingsPopUp>();
    popup->btnImgList = {"sound_on", "sound_off", "music_on", "music_off"};
    popup->adsImgList = {"check", "close"};

    // The sliders start where the surviving sources stand: volumes last the whole run.
    float volumes[2] = {1.f, 1.f};
    if (SoundController* sc = SoundController::instance_.get()) {
        if (AudioSource* s = sc->audioLoop.get()) volumes[0] = s->volume;
        if (AudioSource* s = sc->audioPlayOneShoot.get()) volumes[1] = s->volume;
    }
    struct Row {
        const char* name;
        const char* label;
        const char* icon;
        Color color;
        float y;
    };
    const Row rows[2] = {{"Sound", "Sound", "sound_on", pal::blue, 120.f}, {"Music", "Music", "music_on", pal::purple, 20.f}};
    for (int i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        Button* toggle = L::RoundButton(card, std::string(r.name) + " Button", r.icon, r.color, {0.5f, 0.5f}, 76.f,
                                        {-290.f, r.y});
        Text* label = F::MakeText(card, std::string(r.name) + " Label", r.label, 30, pal::ink, {0.5f, 0.5f},
                                  {160.f, 40.f}, {-150.f, r.y});
        label->bold = true;
        label->alignment = TextAnchor::MiddleLeft;
        Slider* slider = F::MakeSlider(card, std::string(r.name) + " Slider", r.color, {0.5f, 0.5f}, {320.f, 26.f},
                                       {170.f, r.y});
        slider->SetValueWithoutNotify(volumes[i]);
        Ref<SettingsPopUp> ref(popup);
        if (i == 0) {
            popup->soundImg = L::IconOf(toggle);
            popup->soundSlider = slider;
            toggle->onClick = L::Call(popup, &SettingsPopUp::SoundBtnClick);
            slider->onValueChanged = [ref](float) { ref->SoundSlider(); };
        } else {
            popup->musicImg = L::IconOf(toggle);
            popup->musicSlider = slider;
            toggle->onClick = L::Call(popup, &SettingsPopUp::MusicBtnClick);
            slider->onValueChanged = [ref](float) { ref->MusicSlider(); };
        }
    }
    Button* ads = L::RoundButton(card, "Ads Button", "check", pal::green, {0.5f, 0.5f}, 60.f, {-290.f, -80.f});
    popup->adsImg = L::IconOf(ads);
    ads->onClick = L::Call(popup, &SettingsPopUp::PersonalisedAdsBtnClick);
    Text* adsLabel = F::MakeText(card, "Ads Label", "Personalised ads", 28, pal::ink, {0.5f, 0.5f}, {420.f, 40.f},
                                 {-30.f, -80.f});
    adsLabel->bold = true;
    adsLabel->alignment = TextAnchor::MiddleLeft;
    popup->adsLabel = adsLabel;

    L::BigButton(card, "Privacy Button", "PRIVACY", "lock", pal::teal, {0.5f, 0.f}, {300.f, 80.f}, {-170.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::Policy_Panel);
    L::BigButton(card, "Reset Button", "RESET", "retry", pal::red, {0.5f, 0.f}, {300.f, 80.f}, {170.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::ResetGAmePanel);
    return popup;
}

void BuildResetPanel(MenuBuild& m, SettingsPopUp* popup) {
    MenuPanel p = L::Panel(m.canvas, "ResetGame Panel", {680.f, 380.f}, {0.f, 30.f}, false);
    m.ui->resetGamePanel = p.root;
    L::Title(p.card, "RESET PROGRESS?", 560.f, 42);
    L::Body(p.card, "Reset Info", "Every level, star and animal you own will be lost. This cannot be undone.", 26,
            {0.5f, 0.5f}, {580.f, 100.f}, {0.f, 24.f});
    Ref<UI_Controller> ui(m.ui);
    Ref<SettingsPopUp> settings(popup);
    // The switch icons follow the erased switches at once.
    L::BigButton(p.card, "Reset Yes", "RESET", "retry", pal::red, {0.5f, 0.f}, {260.f, 86.f}, {-145.f, 70.f})
        ->onClick = [ui, settings] {
        ui->ResetGAme();
        settings->UI_Update();
    };
    L::BigButton(p.card, "Reset No", "CANCEL", "close", pal::green, {0.5f, 0.f}, {260.f, 86.f}, {145.f, 70.f})
        ->onClick = L::Call(m.ui, &UI_Controller::ResetGAmePanel_Off);
}

void BuildFirstRunPanels(MenuBuild& m) {
    MenuPanel promo = L::Panel(m.canvas, "NewGameAd Panel", {680.f, 470.f}, {0.f, 30.f}, false);
    m.ui->newGameAd = promo.root;
    L::Title(promo.card, "NEW GAME!", 500.f, 44);
    L::CloseButton(promo.card, "NewGameAd Close")->onClick = L::Call(m.ui, &UI_Controller::NewGameAdsDisable);
    GameObject* tile = F::MakeImage(promo.card, "NewGameAd Tile", "panel_flat", pal::purple, {0.5f, 0.5f},
                                    {560.f, 190.f}, {0.f, 30.f})->gameObject();
    F::MakeImage(tile, "NewGameAd Icon", "moon", colors::white, {0.f, 0.5f}, {120.f, 120.f}, {100.f, 0.f})
        ->preserveAspect = true;
    Text* name = F::MakeText(tile, "NewGameAd Name", "HOLLOWMERE", 44, colors::white, {0.f, 0.5f}, {360.f, 60.f},
                             {360.f, 30.f});
    name->bold = true;
    F::MakeText(tile, "NewGameAd Blurb", "Night falls on the marsh. Can you find the way out?", 22,
                Color(1.f, 1.f, 1.f, 0.92f), {0.f, 0.5f}, {360.f, 70.f}, {360.f, -36.f});
    L::BigButton(promo.card, "NewGameAd Play", "PLAY NOW", "play", pal::green, {0.5f, 0.f}, {340.f, 86.f},
                 {0.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::NewGameLink);

    // Drawn above the cross-promotion, so the notice is read first.
    MenuPanel policy = L::Panel(m.canvas, "Policy Panel", {760.f, 440.f}, {0.f, 30.f}, false);
    m.ui->policyPanel = policy.root;
    L::Title(policy.card, "YOUR PRIVACY", 560.f, 44);
    L::Body(policy.card, "Policy Info",
            "Prowl shows ads to stay free. Ad networks may use your device's identifier to choose them; you can "
            "switch personalised ads off in Settings at any time.",
            25, {0.5f, 0.5f}, {640.f, 170.f}, {0.f, 30.f});
    L::BigButton(policy.card, "Policy Read", "READ POLICY", "lock", pal::teal, {0.5f, 0.f}, {330.f, 84.f},
                 {-180.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::Privacy_Policy_Link);
    L::BigButton(policy.card, "Policy Ok", "GOT IT", "check", pal::green, {0.5f, 0.f}, {280.f, 84.f}, {190.f, 66.f})
        ->onClick = L::Call(m.ui, &UI_Controller::Policy_Panel_Off);
}

void BuildStarTotal(MenuBuild& m) {
    GameObject* pill = F::MakeImage(m.canvas, "Star Total", "panel_flat", Color(0.f, 0.f, 0.f, 0.38f), {1.f, 1.f},
                                    {220.f, 66.f}, {-260.f, -64.f})->gameObject();
    pill->GetComponent<Image>()->raycastTarget = false;
    F::MakeImage(pill, "Star Icon", "star", pal::gold, {0.f, 0.5f}, {50.f, 50.f}, {40.f, 2.f})->raycastTarget = false;
    Text* total = F::MakeText(pill, "Star Count", "0", 36, colors::white, {0.f, 0.5f}, {140.f, 50.f}, {140.f, 0.f});
    total->bold = true;
    total->wrap = false;
    total->alignment = TextAnchor::MiddleLeft;
    m.ui->totalScoreText = total;
}

void BuildLoadingOverlay(MenuBuild& m) {
    GameObject* overlay = F::MakeStretched(m.canvas, "Loading Overlay")->gameObject();
    Image* back = overlay->AddComponent<Image>();
    back->color = Color32(26, 58, 44);
    F::MakeImage(overlay, "Loading Glow", "circle", Color32(36, 78, 56), {0.5f, 0.5f}, {1300.f, 760.f}, {0.f, 60.f})
        ->raycastTarget = false;
    F::MakeImage(overlay, "Loading Paw", "paw", Color(1.f, 1.f, 1.f, 0.9f), {0.5f, 0.5f}, {110.f, 110.f},
                 {0.f, 170.f})
        ->preserveAspect = true;
    L::ShadowText(overlay, "Loading Logo", "PROWL", 110, {0.5f, 0.5f}, {800.f, 130.f}, {0.f, 50.f});

    Text* caption = F::MakeText(overlay, "Loading Caption", "LOADING", 32, Color32(255, 226, 150), {0.5f, 0.f},
                                {400.f, 44.f}, {-210.f, 230.f});
    caption->bold = true;
    caption->alignment = TextAnchor::MiddleLeft;
    caption->gameObject()->SetActive(false);
    Text* amount = F::MakeText(overlay, "Loading Amount", "0", 32, colors::white, {0.5f, 0.f}, {200.f, 44.f},
                               {310.f, 230.f});
    amount->bold = true;
    amount->alignment = TextAnchor::MiddleRight;
    F::MakeImage(overlay, "Loading Bar Back", "bar", Color(0.f, 0.f, 0.f, 0.4f), {0.5f, 0.f}, {820.f, 40.f},
                 {0.f, 180.f});
    Image* bar = F::MakeImage(overlay, "Loading Bar", "bar", pal::gold, {0.5f, 0.f}, {808.f, 28.f}, {0.f, 180.f});
    bar->filled = true;
    bar->fillAmount = 0.f;
    L::Body(overlay, "Loading Tip", "Tip: drink at the water before your thirst bar runs dry.", 24,
            {0.5f, 0.f}, {800.f, 40.f}, {0.f, 120.f}, Color(1.f, 1.f, 1.f, 0.8f));
    overlay->SetActive(false);

    m.levels->Loading_img = overlay;
    m.levels->loadingBar = bar->transform();
    m.levels->TextIndicator = amount->transform();
    m.levels->TextLoading = caption->transform();
}

void WireWorld(MenuBuild& m) {
    m.ui->camPos = m.world.camera;
    m.ui->orignalPos = m.world.normalPose;
    m.ui->homePos = m.world.homePose;
    m.ui->cubsPos = m.world.cubsPose;
    m.ui->player_Enable = m.world.shopShow;
    m.ui->cubs_Enable = m.world.cubsShow;
    m.ui->home_Enable = m.world.homeShow;
}

// A dark strip near the top that names a link no browser could open.
void BuildLinkNotice(GameObject* canvas) {
    GameObject* holder = F::MakeStretched(canvas, "Link Notice")->gameObject();
    auto* notice = holder->AddComponent<LinkNotice>();
    Image* box = F::MakeImage(holder, "Link Notice Strip", "panel_flat", Color(0.f, 0.f, 0.f, 0.78f), {0.5f, 1.f},
                              {900.f, 96.f}, {0.f, -150.f});
    box->raycastTarget = false;
    Text* t = F::MakeText(box->gameObject(), "Link Notice Text", "", 24, colors::white, {0.5f, 0.5f}, {860.f, 88.f});
    t->wrap = true;
    notice->label = t;
    notice->box = box->gameObject();
    box->gameObject()->SetActive(false);
}

// Esc goes back from whichever panel is on top; the list runs from the top down.
void BindBackKey(Scene& scene) {
    auto* keys = scene.CreateObject("Menu Keys")->AddComponent<KeyboardShortcuts>();
    std::vector<Button*> back;
    for (const char* name : {"PurchaseConfirm Cancel", "NotEnoughCash Ok", "Policy Ok", "NewGameAd Close", "Reset No",
                             "Exit No", "FreeRoam Close", "Setting Close", "PlayerBuy Panel Back", "Cubs Panel Back",
                             "HomeSelection Panel Back", "AllSelection Close", "Levels Back"}) {
        GameObject* g = nullptr;
        for (GameObject* o : scene.Objects())
            if (o->name == name) g = o;
        if (Button* b = g ? g->GetComponent<Button>() : nullptr) back.push_back(b);
        else Log::Warning("mainmenu", std::string("no back button '") + name + "' for Esc");
    }
    keys->Bind(KeyCode::Escape, back);
}

void BuildDisplayOptions(Scene& scene) {
    GameObject* g = scene.CreateObject("Display Options");
    g->AddComponent<FullScreenOption>();
    // The menu is played with the pointer; a hidden cursor would leave the player
    // clicking blind, so the option waits switched off until a scene wants it.
    g->AddComponent<HideMouse>()->SetEnabled(false);
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    // Started here directly (no splash before it), the menu brings its own services.
    BuildPersistentServices(scene);

    MenuBuild m(scene);
    m.ui = scene.CreateObject("UI_Controller")->AddComponent<UI_Controller>();
    m.world = MenuWorld::Build(scene);
    WireWorld(m);
    BuildDisplayOptions(scene);

    m.canvas = F::MakeCanvas(scene, "Menu Canvas")->gameObject();
    BuildMainPanel(m);
    // Under the pop-ups: the modal ones dim it, the show panels leave it in view.
    BuildStarTotal(m);
    BuildLevelPanel(m);
    BuildSelectionPanels(m);
    BuildFreeRoamPanel(m);
    BuildExitPanel(m);
    SettingsPopUp* popup = BuildSettingsPanel(m);
    BuildResetPanel(m, popup);
    BuildFirstRunPanels(m);
    BuildLinkNotice(m.canvas);
    BuildLoadingOverlay(m);
    BindBackKey(scene);
}

}  // namespace prowl
