// The main panel (logo, button column, corner buttons, cross-promotion, weather and
// hour) and the level list.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/game_object.hpp"
#include "engine/prefs.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_pages.hpp"
#include "scenes/lock_badge.hpp"
#include "scenes/main_menu_build.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;
using L = MenuLayout;

constexpr int kStars = 3;
constexpr int kNewGames = 3;
constexpr int kWeathers = 3;  // clear, snow, rain: the level's own numbering
constexpr float kLoadingSpeed = 60.f;  // bar units per second: full in under two seconds

// Cross-promotion: one tile at a time, rotated by the controller.
void BuildNewGames(MenuBuild& m, GameObject* panel) {
    GameObject* promo = L::Card(panel, m.Item("New Games"));
    F::MakeText(promo, m.Item("New Games Title"));
    const LayoutItem& tiles = m.Item("New Game");
    const LayoutItem& iconLook = m.Item("New Game Icon");
    for (int i = 0; i < kNewGames; ++i) {
        LayoutItem look = tiles.Copy(i, "New Game " + tiles.TextAt(i));
        look.text.clear();  // the name is a label of its own
        Button* tile = F::MakeButton(promo, look);
        if (Image* icon = L::IconOf(tile)) {
            icon->GetComponent<RectTransform>()->anchoredPosition = iconLook.pos;
            icon->GetComponent<RectTransform>()->sizeDelta = iconLook.size;
            F::Style(icon, iconLook);
        }
        LayoutItem name = m.Item("New Game Name");
        name.text = tiles.TextAt(i);
        F::MakeText(tile->gameObject(), name);
        tile->onClick = L::Call(m.ui, &UI_Controller::LinkForNewGames, i + 1);
        tile->gameObject()->SetActive(i == 0);
        m.ui->newGameIcons.emplace_back(tile->gameObject());
    }
}

// The fields show the stored time; never chosen, the sky's morning hour.
void BuildTimeFields(MenuBuild& m, GameObject* card) {
    bool chosen = Prefs::HasKey(keys::Hours.name);
    int stored[3] = {chosen ? std::clamp(keys::Get(keys::Hours), 0, 23) : 10, keys::Get(keys::Minutes),
                     keys::Get(keys::Seconds)};
    void (UI_Controller::*edits[3])() = {&UI_Controller::Hours_Weather, &UI_Controller::ForMinutes_weather,
                                         &UI_Controller::ForSec_weather};
    const LayoutItem& fields = m.Item("Time Field");
    for (int i = 0; i < 3; ++i) {
        InputField* f = F::MakeInputField(card, fields.Copy(i));
        f->digitsOnly = true;
        f->characterLimit = 2;
        char shown[8];
        std::snprintf(shown, sizeof shown, "%02d", std::clamp(stored[i], 0, i == 0 ? 23 : 59));
        f->text = shown;
        f->onEndEdit = [call = L::Call(m.ui, edits[i])](const std::string&) { call(); };
        m.ui->inputTxt.emplace_back(f);
    }
}

// The weather and the hour of day the levels are played at.
void BuildWorldChoices(MenuBuild& m, GameObject* panel) {
    GameObject* card = L::Card(panel, m.Item("World Choices"));
    const LayoutItem& titles = m.Item("World Title");
    int weather = keys::Get(keys::Weather);
    LayoutItem headLook = titles;
    headLook.text = titles.TextAt(weather);
    Text* head = F::MakeText(card, headLook);
    const LayoutItem& choices = m.Item("Weather");
    const std::string& chosen = m.Item("Weather Chosen").sprite;
    const LayoutItem& iconLook = m.Item("Weather Icon");
    m.ui->spriteChange = {chosen, choices.sprite};
    for (int i = 0; i < kWeathers; ++i) {
        LayoutItem look = choices.Copy(i);
        if (i == weather) look.sprite = chosen;
        Button* b = F::MakeButton(card, look);
        if (Image* icon = L::IconOf(b)) {
            icon->color = iconLook.color;
            F::Style(icon, iconLook);
        }
        // The title names the weather chosen, so the choice reads at a glance.
        Ref<UI_Controller> ui(m.ui);
        Ref<Text> title(head);
        b->onClick = [ui, title, i, named = titles.TextAt(i)] {
            ui->ChangeWeather(i);
            if (Text* t = title.get()) t->text = named;
        };
        m.ui->weatherChange.emplace_back(b->gameObject());
    }
    F::MakeText(card, m.Item("Hour Title"));
    BuildTimeFields(m, card);
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The level's stars over their empty slots, and the padlock a locked level shows.
void BuildLevelBadge(MenuBuild& m, GameObject* g, int n, Text* lockedHint) {
    GameObject* slots = F::MakeRect(g, m.Item("Star Slots"))->gameObject();
    const LayoutItem& slot = m.Item("Star Slot");
    for (int j = 0; j < kStars; ++j) F::MakeImage(slots, slot.Copy(j, "Slot" + std::to_string(j + 1)));
    const LayoutItem& starLook = m.Item("Level Star");
    for (int j = 1; j <= kStars; ++j) {
        Image* star = F::MakeImage(g, starLook.Copy(j - 1, "Star" + std::to_string(j)));
        star->SetEnabled(false);
        star->gameObject()->SetActive(false);
    }
    Image* lock = F::MakeImage(g, m.Item("Level Lock"));
    // A locked level answers a tap with what opens it; the tap area goes with the padlock.
    Button* lockTap = F::MakeButton(lock->gameObject(), m.Item("Lock Tap").Copy(0, "Lock Tap " + std::to_string(n)));
    Ref<Text> hintRef(lockedHint);
    std::string why = Replace(Replace(m.Item("Locked Level Reason").text, "{level}", std::to_string(n)), "{before}",
                              std::to_string(n - 1));
    lockTap->onClick = [hintRef, why] {
        if (Text* t = hintRef.get()) t->text = why;
    };
    auto* badge = g->AddComponent<LockBadge>();
    badge->lockIcon = lock->gameObject();
    badge->starSlots = slots;
}

}  // namespace

std::function<void()> PopUp(UI_Controller* ui, const char* name) {
    return L::Call(ui, &UI_Controller::EnablePopUp, std::string(name));
}

void BuildMainPanel(MenuBuild& m) {
    GameObject* panel = F::MakeStretched(m.canvas, "MainMenu Panel")->gameObject();
    m.ui->mainMenuPanel = panel;
    L::ShadowText(panel, m.Item("Logo"));
    F::MakeText(panel, m.Item("Logo Tagline"));
    for (const char* name : {"Play Button", "Levels Button", "Free Roam Button", "Animals Button"})
        L::BigButton(panel, m.Item(name));
    for (const char* name : {"Settings Button", "Rate Button", "More Games Button", "Quit Button"})
        L::RoundButton(panel, m.Item(name));
    BuildNewGames(m, panel);
    BuildWorldChoices(m, panel);
}

// A full page of the level grid: the layout's columns by its "rows", from its first spot.
LevelGrid GridOf(const LayoutItem& look) {
    LevelGrid g;
    g.columns = std::max(1, look.columns);
    g.rows = std::max(1, int(look.Number("rows")));
    g.step = look.step;
    g.centre = look.pos + look.step * glm::vec2(float(g.columns - 1), float(g.rows - 1)) * 0.5f;
    return g;
}

// More levels than a page holds: a page each, turned by the arrows beside the title.
std::vector<GameObject*> BuildLevelPages(MenuBuild& m, GameObject* card, const LevelGrid& grid, int count) {
    std::vector<GameObject*> pages;
    if (grid.Pages(count) < 2) return pages;
    auto* turner = m.levelPanel.root->AddComponent<LevelPages>();
    turner->perPage = grid.PerPage();
    for (int p = 0; p < grid.Pages(count); ++p) {
        pages.push_back(F::MakeStretched(card, "Level Page " + std::to_string(p + 1))->gameObject());
        turner->pages.emplace_back(pages.back());
    }
    turner->previous = L::RoundButton(card, m.Item("Level Page Previous"));
    turner->next = L::RoundButton(card, m.Item("Level Page Next"));
    turner->previous->onClick = L::Call(turner, &LevelPages::Turn, -1);
    turner->next->onClick = L::Call(turner, &LevelPages::Turn, 1);
    turner->label = F::MakeText(card, m.Item("Level Page Label"));
    turner->Show(0);
    return pages;
}

void BuildLevelPanel(MenuBuild& m) {
    m.levelPanel = L::Panel(m.canvas, m.Item("LevelSelection Panel"));
    m.ui->levelSelection_Panel = m.levelPanel.root;
    GameObject* card = m.levelPanel.card;
    L::Title(card, m.Item("LevelSelection Title"));
    L::BackButton(card, "Levels Back");
    m.levels = m.levelPanel.root->AddComponent<LevelController>();
    m.levels->currentAmount = 0.f;
    m.levels->speed = kLoadingSpeed;

    Text* lockedHint = F::MakeText(card, m.Item("Locked Level Hint"));
    const LayoutItem& look = m.Item("Level");
    const int count = LevelTable::Shared().Count();
    const LevelGrid grid = GridOf(look);
    const std::vector<GameObject*> pages = BuildLevelPages(m, card, grid, count);
    for (int i = 0; i < count; ++i) {
        int n = i + 1;
        LayoutItem at = look.Copy(i, "Level" + std::to_string(n));
        at.pos = grid.Spot(i, count);
        Button* b = F::MakeButton(pages.empty() ? card : pages[size_t(i / grid.PerPage())], at);
        b->interactable = false;
        // The list writes the number once the level is open; a locked one shows its padlock.
        F::MakeText(b->gameObject(), m.Item("Level Number"));
        BuildLevelBadge(m, b->gameObject(), n, lockedHint);
        b->onClick = L::Call(m.levels, &LevelController::LevelClicked, n);
        m.levels->levelsList.emplace_back(b);
    }
}

}  // namespace prowl
