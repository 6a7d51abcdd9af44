// The menu, the level's controls and every panel laid out at phone sizes: no two
// controls a player can press overlap, none leaves the screen. A window taller than
// wide gets the landscape game letterboxed inside it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/level_data.hpp"
#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/joystick/joystick.hpp"
#include "support/level_scene_fixture.hpp"
#include "support/menu_scene_fixture.hpp"
#include "ui/canvas.hpp"
#include "engine/letterbox.hpp"
#include "ui/event_system.hpp"
#include "ui/ui_layout.hpp"

namespace prowl {
namespace {

struct Size {
    int w, h;
};
// Landscape phones and a window taller than wide.
const Size kSizes[] = {{1280, 720}, {1600, 720}, {2400, 1080}, {800, 480}, {720, 1280}};

std::string Name(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Uses the game area a window of `s` gives, as the window does.
void UseWindow(Size s) {
    Letterbox box = Letterbox::For(s.w, s.h);
    Screen::width = box.width;
    Screen::height = box.height;
}

struct Control {
    std::string name;
    UiRect rect;
    GameObject* object;
};

bool Pressable(GameObject* g) {
    if (auto* b = g->GetComponent<Button>()) return b->enabled() && b->interactable;
    if (auto* s = g->GetComponent<Slider>()) return s->enabled() && s->interactable;
    if (auto* f = g->GetComponent<InputField>()) return f->enabled();
    return false;
}

// The controls a player can press under `root`, with their rects in canvas units.
std::vector<Control> ControlsUnder(GameObject* root, glm::vec2& canvasSize) {
    Canvas* canvas = Canvas::RootOf(root);
    canvasSize = canvas->CanvasSize(Screen::width, Screen::height);
    std::vector<UiNode> nodes;
    CollectUiNodes(*canvas, canvasSize, nodes);
    // A control's place on screen takes in its labels and icons, which may stick out.
    auto withParts = [&](const UiNode& n) {
        UiRect r = n.rect;
        for (const UiNode& part : nodes)
            if (part.object != n.object && part.object->transform()->IsChildOf(n.object->transform()) &&
                !Pressable(part.object)) {
                r.min = glm::min(r.min, part.rect.min);
                r.max = glm::max(r.max, part.rect.max);
            }
        return r;
    };
    std::vector<Control> out;
    for (const UiNode& n : nodes) {
        if (!n.object->transform()->IsChildOf(root->transform()) && n.object != root) continue;
        if (Pressable(n.object)) out.push_back({n.object->name, withParts(n), n.object});
        // The stick takes touches over its whole ring.
        if (n.object->GetComponent<Joystick>())
            for (const UiNode& p : nodes)
                if (p.object->transform() == n.object->transform()->parent())
                    out.push_back({p.object->name, p.rect, p.object});
    }
    return out;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    constexpr float kSlack = 0.5f;  // edges that touch are fine
    return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
           b.min.y + kSlack < a.max.y;
}

void ExpectClearLayout(GameObject* root, const std::string& where) {
    ASSERT_NE(root, nullptr) << where;
    ASSERT_TRUE(root->activeInHierarchy()) << where;
    glm::vec2 size;
    std::vector<Control> controls = ControlsUnder(root, size);
    EXPECT_FALSE(controls.empty()) << where;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        EXPECT_TRUE(a.rect.min.x >= -0.5f && a.rect.min.y >= -0.5f && a.rect.max.x <= size.x + 0.5f &&
                    a.rect.max.y <= size.y + 0.5f)
            << where << ": " << a.name << " leaves the screen";
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            // A control inside another (a buy button on its card) is one place to tap.
            if (a.object->transform()->IsChildOf(b.object->transform()) ||
                b.object->transform()->IsChildOf(a.object->transform()))
                continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect)) << where << ": " << a.name << " overlaps " << b.name;
        }
    }
}

UI_Controller* Ui() { return FindObjectOfType<UI_Controller>(); }

TEST(LayoutAtPhoneSizes, MenuScreensKeepTheirControlsApartAndOnScreen) {
    // Every screen of the menu, the whole main screen, and the notices over the shop and the menu.
    std::vector<test::Screenful> screens = test::Screens();
    screens[0].open = [](UI_Controller& ui) { return ui.mainMenuPanel->transform()->parent()->gameObject(); };
    screens.push_back({"not enough stars", [](UI_Controller& ui) {
                           ui.EnablePopUp("PlayerSelection");
                           ui.NotEnoughcashPanel();
                           return ui.notEnoughCash.get();
                       }});
    screens.push_back({"buy confirm", [](UI_Controller& ui) {
                           ui.EnablePopUp("PlayerSelection");
                           ui.AskPurchase(2);
                           return ui.purchaseConfirm.get();
                       }});
    screens.push_back({"policy", [](UI_Controller& ui) { ui.Policy_Panel(); return ui.policyPanel.get(); }});
    screens.push_back({"new game", [](UI_Controller& ui) { ui.NewGameAdsEnable(); return ui.newGameAd.get(); }});
    for (Size size : kSizes) {
        for (const test::Screenful& s : screens) {
            test::MenuWorld w;
            UseWindow(size);
            keys::Set(keys::TotalLevelsUnlock, LevelTable::Shared().Count());  // every level open
            w.ToMenuPastFirstRun();
            GameObject* top = s.open(*Ui());
            w.StepSeconds(0.6f);
            ExpectClearLayout(top, std::string("menu ") + s.name + " at " + Name(size));
        }
    }
    UseWindow({1280, 720});
}

struct LevelScreen {
    const char* name;
    const char* panel;  // shown over the level; nullptr: the controls themselves
    bool freeMode = false;
};

TEST(LayoutAtPhoneSizes, LevelControlsAndPanelsKeepTheirControlsApartAndOnScreen) {
    const LevelScreen screens[] = {
        {"controls", nullptr},          {"free roaming controls", nullptr, true},
        {"objective", "ObjectivePanel"}, {"pause", "PausePanel"},
        {"game over", "GameOverPanel"}, {"complete", "CompletePanel"},
        {"rate", "RateUsPanel"},        {"homes", "UnlockHomePanel"},
        {"seated", "SitPanel"},
    };
    for (Size size : kSizes) {
        for (const LevelScreen& s : screens) {
            UseWindow(size);
            test::LevelScene level(s.freeMode ? 0 : 3, s.freeMode);
            level.Tap("ObjectivePlayBtn");
            level.world.Step(2, 0.02f);
            GameObject* root = nullptr;
            if (s.panel) {
                root = level.Find(s.panel);
                if (!root) {
                    for (GameObject* g : SceneManager::GetActiveScene()->Objects())
                        if (g->name == s.panel) root = g;
                }
                ASSERT_NE(root, nullptr) << s.panel;
                root->SetActive(true);
                level.world.Step(1, 0.f);
            } else {
                root = level.Find("HUD");
            }
            ExpectClearLayout(root, std::string("level ") + s.name + " at " + Name(size));
        }
    }
    UseWindow({1280, 720});
}

// A phone's CSS pixels: the window in CSS pixels at density 1 lays out as the phone does.
struct TouchSize {
    Size css;
    float minTarget;   // CSS px, each side of a pressable control
    float minCaption;  // CSS px, em size of a text
};
const TouchSize kTouchSizes[] = {{{915, 412}, 48.f, 11.f}, {{800, 360}, 44.f, 11.f}};

// Where a finger misses what it meant under `root`: for every control, points half a
// target from its centre each way (inside the screen) must reach it. With `captions`
// (the level's screens), texts drawn smaller than the caption size are listed too.
std::vector<std::string> SmallParts(GameObject* root, const TouchSize& t, bool captions) {
    std::vector<std::string> small;
    Canvas* canvas = Canvas::RootOf(root);
    const float scale = canvas->ScaleFactor(Screen::width, Screen::height);
    EventSystem* events = EventSystem::Current();
    std::vector<UiNode> nodes;
    CollectUiNodes(*canvas, canvas->CanvasSize(Screen::width, Screen::height), nodes);
    for (const UiNode& n : nodes) {
        if (!n.object->transform()->IsChildOf(root->transform()) && n.object != root) continue;
        if (!n.object->activeInHierarchy()) continue;
        if (Pressable(n.object)) {
            Component* want = EventSystem::HandlerOf(n.object);
            glm::vec2 c = canvas->CanvasToWindow(n.rect.center(), Screen::width, Screen::height);
            const float r = 0.5f * t.minTarget - 1.f;
            for (glm::vec2 d : {glm::vec2(-r, 0.f), glm::vec2(r, 0.f), glm::vec2(0.f, -r), glm::vec2(0.f, r)}) {
                glm::vec2 p = glm::clamp(c + d, glm::vec2(0.5f), glm::vec2(float(Screen::width), float(Screen::height)) - 0.5f);
                Component* got = events->HandlerAt(p, true);
                // A control on a card (a buy button) may give way to its card: one place to tap.
                bool onIt = got && (got == want || n.object->transform()->IsChildOf(got->transform()));
                if (!onIt) {
                    small.push_back(n.object->name + " missed at (" + std::to_string(int(d.x)) + ", " +
                                    std::to_string(int(d.y)) + ") from its centre: " +
                                    (got ? got->gameObject()->name : std::string("nothing")));
                    break;
                }
            }
        }
        if (auto* text = n.object->GetComponent<Text>(); captions && text && !text->text.empty() &&
                                                         float(text->fontSize) * scale + 0.05f < t.minCaption)
            small.push_back(n.object->name + " text " + std::to_string(float(text->fontSize) * scale));
    }
    return small;
}

TEST(LayoutAtTouchSizes, EveryTargetReachesAFingerAndCaptionsAreBigEnoughInCssPixels) {
    for (const TouchSize& t : kTouchSizes) {
        std::vector<std::string> small;
        for (const test::Screenful& s : test::Screens()) {
            test::MenuWorld w;
            UseWindow(t.css);
            keys::Set(keys::TotalLevelsUnlock, 10);
            w.ToMenuPastFirstRun();
            GameObject* top = s.open(*Ui());
            w.StepSeconds(0.6f);
            for (const std::string& p : SmallParts(top, t, false)) small.push_back(std::string("menu ") + s.name + ": " + p);
        }
        for (const LevelScreen& s : std::initializer_list<LevelScreen>{{"controls", nullptr}, {"pause", "PausePanel"}}) {
            UseWindow(t.css);
            test::LevelScene level(3);
            level.Tap("ObjectivePlayBtn");
            level.world.Step(2, 0.02f);
            GameObject* root = s.panel ? level.Find(s.panel) : level.Find("HUD");
            if (!root)
                for (GameObject* g : SceneManager::GetActiveScene()->Objects())
                    if (g->name == s.panel) root = g;
            ASSERT_NE(root, nullptr);
            root->SetActive(true);
            level.world.Step(1, 0.f);
            for (const std::string& p : SmallParts(root, t, true)) small.push_back(std::string("level ") + s.name + ": " + p);
        }
        std::string all;
        for (const std::string& p : small) all += "\n  " + p;
        EXPECT_TRUE(small.empty()) << "at " << Name(t.css) << " CSS px:" << all;
    }
    UseWindow({1280, 720});
}

TEST(Letterbox, ATallWindowShowsTheLandscapeGameInABand) {
    struct Case {
        int w, h;
        Letterbox box;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},      // wide enough: the whole window
        {2400, 1080, {0, 0, 2400, 1080}},
        {800, 480, {0, 0, 800, 480}},        // the narrowest landscape kept whole
        {720, 1280, {0, 424, 720, 432}},     // tall: a band across the middle
        {1024, 768, {0, 77, 1024, 614}},     // squarer than a phone: thin bars
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::For(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.width, c.box.width) << c.w << "x" << c.h;
        EXPECT_EQ(b.height, c.box.height) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace prowl
