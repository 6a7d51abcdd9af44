#include "scenes/level_hud.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "render/animator.hpp"
#include "ui/link_notice.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using glm::vec2;

const Color kGold(1.f, 0.80f, 0.22f, 1.f);
const Color kGreen(0.30f, 0.72f, 0.32f, 1.f);
const Color kRed(0.86f, 0.26f, 0.2f, 1.f);
const Color kBlue(0.22f, 0.58f, 0.92f, 1.f);
const Color kWood(0.42f, 0.27f, 0.14f, 0.94f);
const Color kDark(0.08f, 0.09f, 0.07f, 0.55f);
const Color kCream(1.f, 0.95f, 0.82f, 1.f);

// A round action button with an icon, and a small caption under it.
Button* Round(GameObject* parent, const std::string& name, const std::string& icon, Color color, vec2 anchor,
              float size, vec2 pos, const std::string& caption = "") {
    Button* b = UiFactory::MakeButton(parent, name, "circle", color, anchor, {size, size}, pos, "", icon);
    if (!caption.empty()) {
        Text* t = UiFactory::MakeText(b->gameObject(), name + " Caption", caption, 15, colors::white, {0.5f, 0.f},
                                      {size + 30.f, 22.f}, {0.f, -12.f});
        t->bold = true;
    }
    return b;
}

Button* Wide(GameObject* parent, const std::string& name, const std::string& label, Color color, vec2 pos,
             vec2 size = {190.f, 64.f}, const std::string& icon = "") {
    return UiFactory::MakeButton(parent, name, "button", color, {0.5f, 0.5f}, size, pos, label, icon);
}

// A full-screen dim with a framed window in the middle; returns the window.
GameObject* Window(GameObject* canvas, const std::string& name, vec2 size, GameObject*& panel,
                   const std::string& title, Color titleColor = kGold) {
    auto* dim = UiFactory::MakeStretched(canvas, name)->gameObject();
    dim->AddComponent<Image>()->color = kDark;
    panel = dim;
    GameObject* win = UiFactory::MakeImage(dim, name + " Window", "panel", kWood, {0.5f, 0.5f}, size)->gameObject();
    UiFactory::MakeImage(win, name + " Inner", "panel", Color(0.96f, 0.9f, 0.74f, 1.f), {0.5f, 0.5f},
                         size - vec2(28.f, 28.f));
    auto* ribbon = UiFactory::MakeImage(win, name + " Ribbon", "button", titleColor, {0.5f, 1.f},
                                        {size.x * 0.7f, 68.f}, {0.f, 0.f});
    Text* t = UiFactory::MakeText(ribbon->gameObject(), name + " Title", title, 34, colors::white, {0.5f, 0.5f},
                                  {size.x * 0.7f, 60.f});
    t->bold = true;
    dim->SetActive(false);
    return win;
}

Slider* Bar(GameObject* parent, const std::string& name, const std::string& icon, Color color, float y) {
    UiFactory::MakeImage(parent, name + " Icon", icon, color, {0.f, 1.f}, {34.f, 34.f}, {40.f, y});
    Slider* s = UiFactory::MakeSlider(parent, name, color, {0.f, 1.f}, {230.f, 22.f}, {180.f, y});
    s->interactable = false;
    s->handleRect->gameObject()->SetActive(false);
    return s;
}

// Every button under `t`, by its object name.
void CollectButtons(Transform* t, std::map<std::string, Button*>& out) {
    if (auto* b = t->gameObject()->GetComponent<Button>()) out.emplace(t->gameObject()->name, b);
    for (int i = 0; i < t->childCount(); ++i) CollectButtons(t->GetChild(i), out);
}

}  // namespace

Button* LevelHud::Find(const std::string& name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second;
}

LevelHud BuildLevelHud(Scene& scene, bool freeMode) {
    LevelHud h;

    // The control overlay.
    Canvas* hudCanvas = UiFactory::MakeCanvas(scene, "HUD", 0);
    GameObject* hud = hudCanvas->gameObject();
    // What the player reads (bars, clock, kills) and the menu buttons stay on screen in
    // every posture; only the action controls go while seated, asleep or roaring.
    h.status = UiFactory::MakeStretched(hud, "Status")->gameObject();
    GameObject* st = h.status;
    h.controls = UiFactory::MakeStretched(hud, "Controls")->gameObject();
    GameObject* c = h.controls;

    GameObject* bars = UiFactory::MakeImage(st, "Bars", "panel", Color(0.f, 0.f, 0.f, 0.28f), {0.f, 1.f},
                                            {330.f, 140.f}, {175.f, -82.f})->gameObject();
    bars->GetComponent<Image>()->raycastTarget = false;
    h.health = Bar(st, "HealthBar", "heart", kRed, -40.f);
    h.health->maxValue = 1.f;
    h.health->SetValueWithoutNotify(1.f);
    h.thirst = Bar(st, "ThirstBar", "drop", kBlue, -82.f);
    h.thirst->maxValue = 100.f;
    h.thirst->SetValueWithoutNotify(100.f);
    h.thirstLabel = UiFactory::MakeText(h.thirst->gameObject(), "ThirstLabel", "100 /100", 16, colors::white,
                                        {0.5f, 0.5f}, {220.f, 22.f});
    h.thirstLabel->bold = true;
    // The thirst bar's warning: a pulsing drop in the bar's second child.
    GameObject* warnHolder = UiFactory::MakeRect(h.thirst->gameObject(), "ThirstWarning", {1.f, 0.5f}, {34.f, 34.f},
                                                 {26.f, 0.f})->gameObject();
    warnHolder->transform()->SetSiblingIndex(1);
    Image* warn = UiFactory::MakeImage(warnHolder, "ThirstWarningIcon", "drop", kRed, {0.5f, 0.5f}, {30.f, 30.f});
    warn->gameObject()->AddComponent<Animator>();
    h.stamina = Bar(st, "StaminaBar", "run", kGold, -124.f);
    h.stamina->maxValue = 100.f;
    h.stamina->SetValueWithoutNotify(100.f);

    GameObject* clock = UiFactory::MakeImage(st, "TimerPanel", "button", kWood, {0.5f, 1.f}, {230.f, 62.f},
                                             {0.f, -42.f})->gameObject();
    UiFactory::MakeImage(clock, "TimerIcon", "clock", kCream, {0.f, 0.5f}, {40.f, 40.f}, {34.f, 0.f});
    h.timer = UiFactory::MakeText(clock, "Timer", "00:00", 36, colors::white, {0.5f, 0.5f}, {150.f, 56.f}, {20.f, 0.f});
    h.timer->bold = true;
    GameObject* killPanel = UiFactory::MakeImage(st, "KillPanel", "button", Color(0.f, 0.f, 0.f, 0.4f), {0.5f, 1.f},
                                                 {190.f, 46.f}, {0.f, -104.f})->gameObject();
    UiFactory::MakeImage(killPanel, "KillIcon", "paw", kGold, {0.f, 0.5f}, {32.f, 32.f}, {28.f, 0.f});
    Text* kills = UiFactory::MakeText(killPanel, "KillCounter", "0/0", 28, colors::white, {0.5f, 0.5f},
                                      {120.f, 44.f}, {16.f, 0.f});
    kills->bold = true;
    h.kills = kills->gameObject();
    if (freeMode) {
        h.kills->SetActive(false);
        h.freeKills = UiFactory::MakeText(killPanel, "FreeKills", "Kills: 0", 26, colors::white, {0.5f, 0.5f},
                                          {140.f, 44.f}, {16.f, 0.f});
        h.freeKills->bold = true;
    } else {
        h.progress = UiFactory::MakeSlider(st, "LevelProgress", kGreen, {0.5f, 1.f}, {190.f, 12.f}, {0.f, -140.f});
        h.progress->interactable = false;
        h.progress->handleRect->gameObject()->SetActive(false);
        UiFactory::MakeText(h.progress->gameObject(), "PercentageForCompleteion", "0%", 14, colors::white,
                            {1.f, 0.5f}, {60.f, 20.f}, {36.f, 0.f});
        h.quest = UiFactory::MakeText(st, "QuestText", "", 20, kCream, {0.5f, 1.f}, {300.f, 50.f}, {0.f, -168.f})
                      ->gameObject();
    }

    // Menu buttons, left of the map in the top right corner.
    h.pause = Round(st, "PauseBtn", "pause", kWood, {1.f, 1.f}, 70.f, {-300.f, -54.f});
    h.music = Round(st, "MusicBtn", "music_on", kWood, {1.f, 1.f}, 60.f, {-300.f, -136.f});
    h.camera = Round(st, "CameraBtn", "camera", kWood, {1.f, 1.f}, 60.f, {-300.f, -210.f});

    // The stick, bottom left.
    GameObject* stickBg = UiFactory::MakeImage(c, "JoystickBackground", "ring", Color(1.f, 1.f, 1.f, 0.55f),
                                               {0.f, 0.f}, {250.f, 250.f}, {180.f, 180.f})->gameObject();
    UiFactory::MakeImage(stickBg, "JoystickBase", "circle", Color(0.f, 0.f, 0.f, 0.22f), {0.5f, 0.5f}, {220.f, 220.f})
        ->raycastTarget = false;
    h.stickHandle = UiFactory::MakeImage(stickBg, "JoystickHandle", "knob", Color(1.f, 1.f, 1.f, 0.95f), {0.5f, 0.5f},
                                         {110.f, 110.f})->gameObject();

    // Attacks and movement, bottom right.
    h.idleAttack = Round(c, "BiteBtn", "bite", kRed, {1.f, 0.f}, 150.f, {-130.f, 130.f}, "BITE  J");
    h.jumpAttack = Round(c, "ClawBtn", "claw", Color(0.92f, 0.47f, 0.16f, 1.f), {1.f, 0.f}, 100.f, {-305.f, 88.f},
                         "CLAW  K");
    h.jumpPickAttack = Round(c, "PounceBtn", "paw", Color(0.78f, 0.3f, 0.5f, 1.f), {1.f, 0.f}, 100.f,
                             {-300.f, 236.f}, "POUNCE  L");
    h.jump = Round(c, "JumpBtn", "jump", kGreen, {1.f, 0.f}, 96.f, {-128.f, 300.f}, "JUMP  Space");
    // Light while walking, green while running (the movement tints it): a dark icon reads on both.
    h.run = Round(c, "RunBtn", "run", colors::white, {1.f, 0.f}, 90.f, {-440.f, 80.f}, "RUN  Shift");
    if (Transform* icon = h.run->transform()->Find("RunBtn Icon"))
        if (auto* img = icon->gameObject()->GetComponent<Image>()) img->color = kWood;
    h.drink = Round(c, "DrinkBtn", "drop", kBlue, {1.f, 0.f}, 90.f, {-440.f, 210.f}, "DRINK  E");
    h.pickUp = UiFactory::MakeButton(c, "PickUpBtn", "button", kGreen, {0.5f, 0.f}, {210.f, 70.f}, {0.f, 200.f},
                                     "PICK UP  F");
    h.pickUp->gameObject()->SetActive(false);

    // Postures, bottom middle: centred on the gap between the stick and the movement
    // buttons, which is kPostureShift left of the screen's middle at any width.
    constexpr float kPostureShift = -90.f;
    h.sit = Round(c, "SitBtn", "sit", kWood, {0.5f, 0.f}, 74.f, {kPostureShift - 110.f, 70.f}, "SIT  C");
    h.roar = Round(c, "RoarBtn", "roar", kWood, {0.5f, 0.f}, 74.f, {kPostureShift, 70.f}, "ROAR  R");
    h.sleep = Round(c, "SleepBtn", "moon", kWood, {0.5f, 0.f}, 74.f, {kPostureShift + 110.f, 70.f}, "SLEEP  Z");

    // The two fire buttons: their lock overlay is the first child.
    for (int i = 0; i < 2; ++i) {
        std::string n = "FireBtn" + std::to_string(i + 1);
        Button* b = UiFactory::MakeButton(c, n, "circle", Color(0.95f, 0.36f, 0.12f, 1.f), {1.f, 1.f}, {78.f, 78.f},
                                          {-80.f - float(i) * 96.f, -302.f});
        Image* lock = UiFactory::MakeImage(b->gameObject(), n + " Lock", "lock", Color(0.1f, 0.1f, 0.1f, 0.85f),
                                           {0.5f, 0.5f}, {50.f, 50.f});
        lock->raycastTarget = false;
        Image* icon = UiFactory::MakeImage(b->gameObject(), n + " Icon", i == 0 ? "fire" : "ring",
                                           Color(1.f, 0.95f, 0.6f, 1.f), {0.5f, 0.5f}, {44.f, 44.f});
        icon->raycastTarget = false;
        h.fireLock[size_t(i)] = lock->gameObject();
        h.fireIcon[size_t(i)] = icon->gameObject();
        // The share of the helper's cooldown left darkens the button, sweeping round.
        Image* cool = UiFactory::MakeImage(b->gameObject(), n + " Cooldown", "circle", Color(0.f, 0.f, 0.f, 0.6f),
                                           {0.5f, 0.5f}, {78.f, 78.f});
        cool->raycastTarget = false;
        cool->filled = true;
        cool->fillMethod = FillMethod::Radial360;
        cool->fillAmount = 0.f;
        cool->gameObject()->SetActive(false);
        Text* caption = UiFactory::MakeText(b->gameObject(), n + " Caption", i == 0 ? "FIRE 1" : "LAUNCHER 2", 12,
                                            colors::white, {0.5f, 0.f}, {94.f, 22.f}, {0.f, -12.f});
        caption->bold = true;
        b->interactable = true;
        h.fire[size_t(i)] = b;
        h.fireCooldown[size_t(i)] = cool;
        h.fireCaption[size_t(i)] = caption;
    }

    // The seated panel: stand up or fall asleep.
    h.sitPanel = UiFactory::MakeRect(hud, "SitPanel", {0.5f, 0.f}, {420.f, 110.f}, {kPostureShift, 80.f})
                     ->gameObject();
    h.stand = Wide(h.sitPanel, "StandBtn", "STAND  X", kGreen, {-105.f, 0.f});
    h.sitSleep = Wide(h.sitPanel, "SitSleepBtn", "SLEEP  Z", kWood, {105.f, 0.f});
    h.sitPanel->SetActive(false);

    // Panels of the in-level menu, above the controls.
    GameObject* menu = UiFactory::MakeCanvas(scene, "LevelMenu", 10)->gameObject();

    h.blood = UiFactory::MakeStretched(menu, "BloodSplash")->gameObject();
    auto* red = h.blood->AddComponent<Image>();
    red->color = Color(0.75f, 0.02f, 0.02f, 0.38f);
    red->raycastTarget = false;
    h.blood->SetActive(false);

    Text* notice = UiFactory::MakeText(menu, "FireNotice", "", 30, colors::white, {0.5f, 0.5f}, {760.f, 60.f},
                                       {0.f, 140.f});
    notice->bold = true;
    h.fireNotice = notice->gameObject();
    h.fireNotice->SetActive(false);

    GameObject* w = Window(menu, "ObjectivePanel", {720.f, 430.f}, h.objectivePanel, "OBJECTIVE");
    h.objectiveTitle = UiFactory::MakeText(w, "LevelTitle", "", 38, kWood, {0.5f, 0.5f}, {620.f, 56.f}, {0.f, 110.f});
    h.objectiveTitle->bold = true;
    h.objectiveText = UiFactory::MakeText(w, "ObjectiveText", "", 28, Color(0.2f, 0.14f, 0.08f, 1.f), {0.5f, 0.5f},
                                          {620.f, 90.f}, {0.f, 35.f});
    h.objectiveHint = UiFactory::MakeText(w, "ObjectiveHint", "", 22, Color(0.35f, 0.26f, 0.16f, 1.f), {0.5f, 0.5f},
                                          {620.f, 80.f}, {-0.f, -50.f});
    h.objectivePlay = Wide(w, "ObjectivePlayBtn", "PLAY", kGreen, {0.f, -150.f}, {220.f, 70.f});

    w = Window(menu, "PausePanel", {620.f, 440.f}, h.pausePanel, "PAUSED");
    h.resume = Wide(w, "ResumeBtn", "RESUME", kGreen, {0.f, 110.f}, {300.f, 70.f});
    h.pauseRetry = Wide(w, "PauseRetryBtn", "RETRY", kGold, {-110.f, 25.f});
    h.pauseHome = Wide(w, "PauseHomeBtn", "MENU", kBlue, {110.f, 25.f});
    UiFactory::MakeText(w, "QualityCaption", "GRAPHICS", 22, kWood, {0.5f, 0.5f}, {300.f, 30.f}, {0.f, -48.f})->bold =
        true;
    const char* q[3] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i)
        h.quality.push_back(Wide(w, std::string("Quality") + q[i], q[i], Color(0.55f, 0.45f, 0.32f, 1.f),
                                 {-180.f + float(i) * 180.f, -100.f}, {165.f, 56.f})->gameObject());
    h.homes = Round(w, "HomesBtn", "home", kWood, {1.f, 0.f}, 58.f, {-46.f, 46.f});

    w = Window(menu, "GameOverPanel", {620.f, 430.f}, h.gameOver, "GAME OVER", kRed);
    Text* reason = UiFactory::MakeText(w, "GameOverReason", "THE HUNT IS OVER", 36, kRed, {0.5f, 0.5f},
                                       {560.f, 60.f}, {0.f, 100.f});
    reason->bold = true;
    h.gameOverReason = reason->gameObject();
    h.extraTime = Wide(w, "ExtraTimeBtn", "+40 SEC", kGreen, {0.f, 15.f}, {300.f, 76.f});
    UiFactory::MakeImage(h.extraTime->gameObject(), "ExtraTimeIcon", "video", colors::white, {0.f, 0.5f},
                         {44.f, 44.f}, {40.f, 0.f})->raycastTarget = false;
    h.overRetry = Wide(w, "OverRetryBtn", "RETRY", kGold, {-110.f, -100.f});
    h.overHome = Wide(w, "OverHomeBtn", "MENU", kBlue, {110.f, -100.f});

    w = Window(menu, "CompletePanel", {660.f, 470.f}, h.complete, "LEVEL COMPLETE", kGreen);
    for (int i = 0; i < 3; ++i) {
        float big = i == 1 ? 110.f : 90.f;
        h.stars.push_back(UiFactory::MakeImage(w, "Star" + std::to_string(i + 1), "star_empty",
                                               Color(1.f, 1.f, 1.f, 0.55f), {0.5f, 0.5f}, {big, big},
                                               {-120.f + float(i) * 120.f, i == 1 ? 120.f : 105.f}));
    }
    h.earned = UiFactory::MakeText(w, "StarsEarned", "+0", 34, Color(0.85f, 0.55f, 0.05f, 1.f), {0.5f, 0.5f},
                                   {300.f, 46.f}, {0.f, 32.f});
    h.earned->bold = true;
    GameObject* total = UiFactory::MakeImage(w, "StarTotal", "button", Color(0.f, 0.f, 0.f, 0.25f), {0.5f, 0.5f},
                                             {230.f, 46.f}, {0.f, -20.f})->gameObject();
    UiFactory::MakeImage(total, "StarTotalIcon", "star", kGold, {0.f, 0.5f}, {36.f, 36.f}, {30.f, 0.f});
    h.balance = UiFactory::MakeText(total, "RewardText", "0", 28, colors::white, {0.5f, 0.5f}, {150.f, 44.f},
                                    {16.f, 0.f});
    h.balance->bold = true;
    h.next = Wide(w, "NextLevelBtn", "NEXT", kGreen, {0.f, -95.f}, {260.f, 72.f});
    h.completeRetry = Wide(w, "CompleteRetryBtn", "REPLAY", kGold, {-205.f, -175.f}, {170.f, 58.f});
    h.completeHome = Wide(w, "CompleteHomeBtn", "MENU", kBlue, {0.f, -175.f}, {170.f, 58.f});
    h.rate = Wide(w, "RateBtn", "RATE US", Color(0.78f, 0.3f, 0.5f, 1.f), {205.f, -175.f}, {170.f, 58.f});

    w = Window(menu, "RateUsPanel", {560.f, 330.f}, h.ratePanel, "RATE PROWL");
    UiFactory::MakeText(w, "RateText", "Enjoying the hunt? Tell us with a rating!", 26,
                        Color(0.2f, 0.14f, 0.08f, 1.f), {0.5f, 0.5f}, {480.f, 90.f}, {0.f, 40.f});
    h.rateNow = Wide(w, "RateNowBtn", "RATE", kGreen, {-110.f, -80.f});
    h.rateLater = Wide(w, "RateLaterBtn", "LATER", kWood, {110.f, -80.f});

    w = Window(menu, "UnlockHomePanel", {560.f, 330.f}, h.homePanel, "NEW HOMES");
    UiFactory::MakeText(w, "UnlockHomeText", "Earn stars in the levels to open new homes for your cubs.", 26,
                        Color(0.2f, 0.14f, 0.08f, 1.f), {0.5f, 0.5f}, {480.f, 100.f}, {0.f, 35.f});
    h.homeClose = Wide(w, "UnlockHomeCloseBtn", "OK", kGreen, {0.f, -90.f});

    // Names a link no browser could open (the rate button on a desktop).
    GameObject* linkHolder = UiFactory::MakeStretched(menu, "Link Notice")->gameObject();
    auto* link = linkHolder->AddComponent<LinkNotice>();
    Image* linkBox = UiFactory::MakeImage(linkHolder, "Link Notice Strip", "panel_flat", Color(0.f, 0.f, 0.f, 0.78f),
                                          {0.5f, 1.f}, {900.f, 96.f}, {0.f, -240.f});
    linkBox->raycastTarget = false;
    Text* linkText = UiFactory::MakeText(linkBox->gameObject(), "Link Notice Text", "", 24, colors::white,
                                         {0.5f, 0.5f}, {860.f, 88.f});
    linkText->wrap = true;
    link->label = linkText;
    link->box = linkBox->gameObject();
    linkBox->gameObject()->SetActive(false);

    // The loading overlay, above everything of the level.
    GameObject* top = UiFactory::MakeCanvas(scene, "LoadingCanvas", 20)->gameObject();
    h.loading = UiFactory::MakeStretched(top, "Loading")->gameObject();
    h.loading->AddComponent<Image>()->color = Color(0.1f, 0.13f, 0.08f, 1.f);
    UiFactory::MakeText(h.loading, "LoadingCaption", "LOADING", 46, kCream, {0.5f, 0.5f}, {500.f, 70.f}, {0.f, 60.f})
        ->bold = true;
    UiFactory::MakeImage(h.loading, "LoadingBarBack", "bar", Color(0.f, 0.f, 0.f, 0.45f), {0.5f, 0.5f},
                         {560.f, 30.f}, {0.f, -10.f});
    Image* fill = UiFactory::MakeImage(h.loading, "LoadingBar", "bar", kGold, {0.5f, 0.5f}, {552.f, 22.f},
                                       {0.f, -10.f});
    fill->filled = true;
    fill->fillAmount = 0.f;
    h.loadingBar = fill->transform();
    h.loadingText = UiFactory::MakeText(h.loading, "LoadingPercent", "0%", 28, colors::white, {0.5f, 0.5f},
                                        {200.f, 40.f}, {0.f, -56.f})->transform();
    h.loading->SetActive(false);
    for (GameObject* canvas : {hud, menu, top}) CollectButtons(canvas->transform(), h.buttons);
    return h;
}

}  // namespace prowl
