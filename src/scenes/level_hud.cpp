#include "scenes/level_hud.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "render/animator.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_hud_build.hpp"

namespace prowl {

Button* HudBuild::Round(GameObject* parent, const std::string& key) const { return Round(parent, Item(key)); }

// The button is made with an empty label, and any text becomes a separate caption based on the
// shared "Round Caption" entry. The icon is recoloured only if the file has an entry for it and
// the button has a child of that name.
Button* HudBuild::Round(GameObject* parent, const LayoutItem& item) const {
    Button* b = UiFactory::MakeButton(parent, item.name, item.sprite, item.color, item.anchor, item.size, item.pos, "",
                                      item.icon);
    if (!item.text.empty()) {
        // A copy, so the changes below do not reach the shared entry.
        LayoutItem caption = Item("Round Caption");
        caption.name = item.name + " Caption";
        caption.text = item.text;
        // The caption grows with its button: an entry 0 wide with an extraWidth of 20 on a button
        // 100 wide gives 120.
        caption.size.x += item.size.x + caption.Number("extraWidth");
        UiFactory::MakeText(b->gameObject(), caption);
    }
    // An icon of its own colour, where the file gives one.
    if (file.Has(item.name + " Icon"))
        if (Transform* icon = b->transform()->Find(item.name + " Icon"))
            if (auto* img = icon->gameObject()->GetComponent<Image>()) img->color = Item(item.name + " Icon").color;
    return b;
}

// The layout needs an entry named after the bar with " Icon" added, next to the bar's own.
Slider* HudBuild::Bar(GameObject* parent, const std::string& key) const {
    MakeImage(parent, key + " Icon");
    return Gauge(parent, key);
}

// A slider used only for display: it takes no input and its handle is hidden, so the value changes
// only from code.
Slider* HudBuild::Gauge(GameObject* parent, const std::string& key) const {
    Slider* s = UiFactory::MakeSlider(parent, Item(key));
    s->interactable = false;
    s->handleRect->gameObject()->SetActive(false);
    return s;
}

// Gives back two objects. The return value is the framed window, where the caller puts its
// widgets; panel is the full-screen dimmed backdrop around it, and switching that on or off shows
// or hides the whole window.
GameObject* HudBuild::Window(GameObject* canvas, const std::string& key, GameObject*& panel) const {
    const LayoutItem& item = Item(key);
    const std::string& name = item.name;
    auto* dim = UiFactory::MakeStretched(canvas, name)->gameObject();
    dim->AddComponent<Image>()->color = Item("Window Dim").color;
    panel = dim;
    const LayoutItem& frame = Item("Window Frame");
    GameObject* win =
        UiFactory::MakeImage(dim, name + " Window", frame.sprite, frame.color, {0.5f, 0.5f}, item.size)->gameObject();
    const LayoutItem& inner = Item("Window Inner");
    const float margin = inner.Number("margin");
    // The margin is taken off the full size and the inner image is centred, so each side gets
    // half: a 600 by 400 window with a margin of 20 has an inner area of 580 by 380 and a border
    // of 10.
    UiFactory::MakeImage(win, name + " Inner", inner.sprite, inner.color, {0.5f, 0.5f}, item.size - glm::vec2(margin));
    const LayoutItem& ribbon = Item("Window Ribbon");
    // Shape and place come from the shared ribbon entry, but the colour is the window's own. The
    // width is a share of the window, so 0.5 of 600 gives 300.
    auto* band = UiFactory::MakeImage(win, name + " Ribbon", ribbon.sprite, item.color, ribbon.anchor,
                                      {item.size.x * ribbon.Number("widthShare"), ribbon.size.y}, ribbon.pos);
    LayoutItem title = Item("Window Title");
    title.name = name + " Title";
    title.text = item.text;
    title.size.x = item.size.x * title.Number("widthShare");
    UiFactory::MakeText(band->gameObject(), title);
    // The window starts hidden, together with everything placed in it later, because it all hangs
    // under the backdrop.
    dim->SetActive(false);
    return win;
}

namespace {

// Health runs from 0 to 1, while thirst and stamina run from 0 to 100, so code that sets these
// bars must use the matching scale. Each starts full, and the value is set without notifying so
// that no listener takes it for a change.
void StatusBars(HudBuild& b, GameObject* st) {
    LevelHud& h = b.h;
    b.MakeImage(st, "Bars");
    h.health = b.Bar(st, "HealthBar");
    h.health->maxValue = 1.f;
    h.health->SetValueWithoutNotify(1.f);
    h.thirst = b.Bar(st, "ThirstBar");
    h.thirst->maxValue = 100.f;
    h.thirst->SetValueWithoutNotify(100.f);
    h.thirstLabel = b.MakeText(h.thirst->gameObject(), "ThirstLabel");
    // The thirst bar's warning: a pulsing drop in the bar's second child.
    GameObject* warnHolder = UiFactory::MakeRect(h.thirst->gameObject(), b.Item("ThirstWarning"))->gameObject();
    // Sibling indexes count from 0, so 1 is the second place. The holder is created after the
    // label and has to be moved there; adding or reordering children of the bar can displace it.
    warnHolder->transform()->SetSiblingIndex(1);
    b.MakeImage(warnHolder, "ThirstWarningIcon")->gameObject()->AddComponent<Animator>();
    h.stamina = b.Bar(st, "StaminaBar");
    h.stamina->maxValue = 100.f;
    h.stamina->SetValueWithoutNotify(100.f);
}

// The countdown, the kill count and (with a target) the level's progress and quest line.
void ClockAndKills(HudBuild& b, GameObject* st, bool freeMode) {
    LevelHud& h = b.h;
    GameObject* clock = b.MakeImage(st, "TimerPanel")->gameObject();
    b.MakeImage(clock, "TimerIcon");
    h.timer = b.MakeText(clock, "Timer");
    GameObject* killPanel = b.MakeImage(st, "KillPanel")->gameObject();
    b.MakeImage(killPanel, "KillIcon");
    h.kills = b.MakeText(killPanel, "KillCounter")->gameObject();
    // The ordinary counter is still created in free roaming, only hidden, so h.kills is valid for
    // the code that hands it on. Progress and quest stay null after the early return, and users of
    // those must check.
    if (freeMode) {
        h.kills->SetActive(false);
        h.freeKills = b.MakeText(killPanel, "FreeKills");
        return;
    }
    h.progress = b.Gauge(st, "LevelProgress");
    b.MakeText(h.progress->gameObject(), "PercentageForCompleteion");
    h.quest = b.MakeText(st, "QuestText")->gameObject();
}

void Stick(HudBuild& b, GameObject* c) {
    GameObject* stickBg = b.MakeImage(c, "JoystickBackground")->gameObject();
    b.MakeImage(stickBg, "JoystickBase");
    // The handle is a child of the background, so its position is relative to the background.
    // HookLevelFlow later adds the Joystick to this object.
    b.h.stickHandle = b.MakeImage(stickBg, "JoystickHandle")->gameObject();
}

// Attacks and movement bottom right; postures bottom middle, in the gap between the
// stick and the movement buttons.
void Actions(HudBuild& b, GameObject* c) {
    LevelHud& h = b.h;
    h.idleAttack = b.Round(c, "BiteBtn");
    h.jumpAttack = b.Round(c, "ClawBtn");
    h.jumpPickAttack = b.Round(c, "PounceBtn");
    h.jump = b.Round(c, "JumpBtn");
    // Light while walking, green while running (the movement tints it): a dark icon reads on both.
    h.run = b.Round(c, "RunBtn");
    h.drink = b.Round(c, "DrinkBtn");
    h.pickUp = b.Wide(c, "PickUpBtn");
    // Starts hidden; BuildLevelStartAndEnd passes this object to the PickUpPrompt.
    h.pickUp->gameObject()->SetActive(false);
    h.sit = b.Round(c, "SitBtn");
    h.roar = b.Round(c, "RoarBtn");
    h.sleep = b.Round(c, "SleepBtn");
}

// The two fire buttons: their lock overlay is the first child.
void FireButtons(HudBuild& b, GameObject* c) {
    LevelHud& h = b.h;
    const LayoutItem& button = b.Item("FireBtn");
    for (int i = 0; i < 2; ++i) {
        const size_t at = size_t(i);
        // Both buttons come from one layout entry, copied by index. The child names below are
        // built from the button's own name, which keeps them distinct between the two.
        Button* fire = UiFactory::MakeButton(c, button.Copy(i));
        const std::string& n = fire->gameObject()->name;
        h.fireLock[at] = UiFactory::MakeImage(fire->gameObject(), b.Item("FireBtn Lock").Copy(i, n + " Lock"))->gameObject();
        h.fireIcon[at] = UiFactory::MakeImage(fire->gameObject(), b.Item("FireBtn Icon").Copy(i, n + " Icon"))->gameObject();
        // The share of the helper's cooldown left darkens the button, sweeping round.
        Image* cool = UiFactory::MakeImage(fire->gameObject(), b.Item("FireBtn Cooldown").Copy(i, n + " Cooldown"));
        cool->filled = true;
        cool->fillMethod = FillMethod::Radial360;
        // Empty and inactive at first, so no sweep covers the button before a cooldown begins.
        cool->fillAmount = 0.f;
        cool->gameObject()->SetActive(false);
        h.fireCaption[at] = UiFactory::MakeText(fire->gameObject(), b.Item("FireBtn Caption").Copy(i, n + " Caption"));
        // The button accepts presses even with the lock overlay in place, so the lock has to be
        // checked by whatever handles the press.
        fire->interactable = true;
        h.fire[at] = fire;
        h.fireCooldown[at] = cool;
    }
}

// The seated panel: stand up or fall asleep.
void SitPanel(HudBuild& b, GameObject* hud) {
    LevelHud& h = b.h;
    // Hangs on the HUD canvas and not under the controls, which are hidden while seated and would
    // take this panel with them.
    h.sitPanel = UiFactory::MakeRect(hud, b.Item("SitPanel"))->gameObject();
    h.stand = b.Wide(h.sitPanel, "StandBtn");
    h.sitSleep = b.Wide(h.sitPanel, "SitSleepBtn");
    h.sitPanel->SetActive(false);
}

// Captions under `t` that name a key ("JUMP  Space") drop it on touch.
void MarkKeyHints(Transform* t) {
    if (auto* text = t->gameObject()->GetComponent<Text>()) text->keyHint = text->text.find("  ") != std::string::npos;
    for (int i = 0; i < t->childCount(); ++i) MarkKeyHints(t->GetChild(i));
}

// Every button under `t`, by its object name.
void CollectButtons(Transform* t, std::map<std::string, Button*>& out) {
    // Visits the object itself, then its children in order, without testing whether they are
    // active, so buttons in hidden panels are found too. emplace keeps the first entry for a name,
    // and a later button with the same name is left out.
    if (auto* b = t->gameObject()->GetComponent<Button>()) out.emplace(t->gameObject()->name, b);
    for (int i = 0; i < t->childCount(); ++i) CollectButtons(t->GetChild(i), out);
}

}  // namespace

// The name must match exactly. An unknown name gives null, so callers need to check before using
// the result.
Button* LevelHud::Find(const std::string& name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second;
}

LevelHud BuildLevelHud(Scene& scene, bool freeMode) {
    LayoutBounds bounds;  // canvas units and shares of a width
    bounds.numbers = {{"", "extraWidth", 0.f, 400.f}, {"", "margin", 0.f, 200.f}, {"", "widthShare", 0.05f, 1.f}};
    const LayoutFile file = LayoutFile::Load(LevelTable::DirFor("ui/level_hud.json"), "level_hud", bounds);
    LevelHud h;
    HudBuild b{scene, file, h};

    GameObject* hud = UiFactory::MakeCanvas(scene, "HUD", 0)->gameObject();
    // What the player reads (bars, clock, kills) and the menu buttons stay on screen in
    // every posture; only the action controls go while seated, asleep or roaring.
    h.status = UiFactory::MakeStretched(hud, "Status")->gameObject();
    h.controls = UiFactory::MakeStretched(hud, "Controls")->gameObject();
    StatusBars(b, h.status);
    ClockAndKills(b, h.status, freeMode);
    // Menu buttons, left of the map in the top right corner.
    h.pause = b.Round(h.status, "PauseBtn");
    h.music = b.Round(h.status, "MusicBtn");
    h.camera = b.Round(h.status, "CameraBtn");
    Stick(b, h.controls);
    Actions(b, h.controls);
    FireButtons(b, h.controls);
    SitPanel(b, hud);
    MarkKeyHints(hud->transform());

    GameObject* menu = BuildLevelMenu(b);
    GameObject* loading = BuildLoadingOverlay(b);
    for (GameObject* canvas : {hud, menu, loading}) CollectButtons(canvas->transform(), h.buttons);
    return h;
}

}  // namespace prowl
