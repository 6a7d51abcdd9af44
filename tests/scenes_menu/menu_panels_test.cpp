// The menu's panel table: every name in it is a real button of the built scene, each
// opener opens its panel, and Esc closes the one on top by its back button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/main_menu_scene.hpp"
#include "scenes/menu_panels.hpp"
#include "support/menu_scene_fixture.hpp"
#include "ui/layout_file.hpp"
#include "ui/text.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {
namespace {

Button* ButtonNamed(const char* name) {
    GameObject* g = Named(name);
    return g ? g->GetComponent<Button>() : nullptr;
}

TEST(MenuPanels, EveryNameIsABuiltButtonAndTheSceneWiresClean) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    EXPECT_EQ(w.Problems(), "") << "an unknown button in the table is an error at build time";
    for (const MenuPanelEntry& p : MenuPanels()) {
        SCOPED_TRACE(p.panel);
        if (p.opener) {
            Button* opener = ButtonNamed(p.opener);
            ASSERT_NE(opener, nullptr) << p.opener;
            EXPECT_TRUE(opener->onClick) << p.opener;
        }
        Button* back = ButtonNamed(p.back);
        ASSERT_NE(back, nullptr) << p.back;
        EXPECT_TRUE(back->onClick) << p.back;
    }
}

// From the main panel: each panel a menu button opens directly closes again by Esc.
TEST(MenuPanels, EscClosesThePanelItsOpenerOpened) {
    for (const char* opener : {"Levels Button", "Settings Button", "Quit Button", "Animals Button", "Free Roam Button"}) {
        SCOPED_TRACE(opener);
        MenuWorld w;
        w.ToMenuPastFirstRun();
        const MenuPanelEntry* entry = nullptr;
        for (const MenuPanelEntry& p : MenuPanels())
            if (p.opener && std::string(p.opener) == opener) entry = &p;
        ASSERT_NE(entry, nullptr);
        Press(opener);
        w.StepSeconds(0.6f);
        Button* back = ButtonNamed(entry->back);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->gameObject()->activeInHierarchy()) << "the panel is open";
        Input::KeyEvent(KeyCode::Escape, true);
        w.Step();
        Input::KeyEvent(KeyCode::Escape, false);
        w.StepSeconds(UI_Controller::kPopUpCloseSeconds + 0.2f);  // past its slide out
        EXPECT_FALSE(back->gameObject()->activeInHierarchy()) << "Esc pressed " << entry->back;
        EXPECT_EQ(w.Problems(), "");
    }
}

// A credits-like panel as a new one is added: one row of the table and its layout
// items. Named apart from any panel the game may ship.
const MenuPanelEntry kCreditsRow = {"test credits", "Test Credits Button", kOpenOwn, "Test Credits Close", kCloseOwn,
                                    true, &BuildTextPanel, "Test Credits"};
constexpr const char* kCreditsLayout = R"({"items": {
    "Test Credits Button": {"icon": "star", "text": "Credits", "color": "purple", "anchor": [1, 0], "size": [76, 76], "pos": [-446, 166]},
    "Test Credits Panel": {"size": [660, 360], "pos": [0, 30]},
    "Test Credits Title": {"text": "CREDITS", "size": [560, 64], "fontSize": 44},
    "Test Credits Info": {"text": "Made by the Prowl team.", "fontSize": 25, "color": "ink", "size": [560, 170]}}})";

// The menu built from the shipped table with `extra` rows after it, over the shipped
// layout with `layout` read over it.
void UseMenuWith(std::vector<MenuPanelEntry> extra, const char* layout) {
    std::vector<MenuPanelEntry> rows(MenuPanels().begin(), MenuPanels().end());
    rows.insert(rows.end(), extra.begin(), extra.end());
    LayoutFile look = LayoutFile::Parse(layout, "test layout", LayoutFile::BuiltIn("main_menu"));
    SceneManager::Register("MainMenu", [rows, look](Scene& s) { BuildMainMenuScene(s, rows, look); });
}

void PressEscape(MenuWorld& w) {
    Input::KeyEvent(KeyCode::Escape, true);
    w.Step();
    Input::KeyEvent(KeyCode::Escape, false);
}

TEST(MenuPanels, ATextPanelIsOneRowAndItsLayout) {
    MenuWorld w;
    UseMenuWith({kCreditsRow}, kCreditsLayout);
    w.ToMenuPastFirstRun();
    ASSERT_EQ(w.Problems(), "");
    GameObject* panel = Named("Test Credits Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "built hidden";
    Button* opener = ButtonNamed("Test Credits Button");
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->transform()->parent()->gameObject()->name, "MainMenu Panel");
    Text* info = Named("Test Credits Info")->GetComponent<Text>();
    EXPECT_EQ(info->text, "Made by the Prowl team.");

    const float closing = UI_Controller::kPopUpCloseSeconds + 0.2f;  // past its slide out
    Press("Test Credits Button");
    w.StepSeconds(0.6f);
    EXPECT_TRUE(panel->activeSelf()) << "the button opens it";
    Press("Test Credits Close");
    w.StepSeconds(0.2f);
    EXPECT_TRUE(panel->activeSelf()) << "it slides out before it hides";
    w.StepSeconds(closing);
    EXPECT_FALSE(panel->activeSelf()) << "its close button closes it";

    Press("Test Credits Button");
    w.StepSeconds(0.6f);
    ASSERT_TRUE(panel->activeSelf());
    PressEscape(w);
    w.StepSeconds(closing);
    EXPECT_FALSE(panel->activeSelf()) << "Esc closes it";
    Press("Test Credits Button");
    w.StepSeconds(0.6f);
    EXPECT_TRUE(panel->activeSelf()) << "it opens again after a close";
    EXPECT_EQ(w.Problems(), "");
}

// A name the scene or the controller lacks is an error while the menu is built.
TEST(MenuPanels, AWrongNameFailsWhenTheSceneIsBuilt) {
    struct Case {
        const char* what;
        MenuPanelEntry row;
        const char* layout;
        const char* error;
    };
    const Case cases[] = {
        {"a text panel without its layout", kCreditsRow, "{}",
         "panel 'test credits': no layout item 'Test Credits Panel'"},
        {"its opener not laid out",
         {"test credits", "Test Credit Button", kOpenOwn, "Test Credits Close", kCloseOwn, true, &BuildTextPanel,
          "Test Credits"},
         kCreditsLayout, "no layout item 'Test Credit Button'"},
        {"an unknown pop-up", {"exit", "Quit Button", {"Exits"}, "Exit No", {"Exit Off"}}, "{}",
         "panel 'exit': no pop-up 'Exits'"},
        {"an unknown back button", {"exit", "Quit Button", {"Exit"}, "Exit Nope", {"Exit Off"}}, "{}",
         "no button 'Exit Nope' to wire"},
        {"a button another row opens", {"test credits", "Quit Button", {"Setting"}, "Setting Close", {"Setting Exit"}},
         "{}", "button 'Quit Button' is wired twice"},
        {"its own panel without a builder", {"test credits", "Quit Button", kOpenOwn, "Exit No", kCloseOwn}, "{}",
         "panel 'test credits' opens as its own but was not built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorld w;
        UseMenuWith({c.row}, c.layout);
        w.ToMenuPastFirstRun();
        EXPECT_TRUE(w.Logged(LogLevel::Error, c.error)) << w.Problems();
    }
}

TEST(MenuPanels, AnUnknownPopUpIsLogged) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    FindObjectOfType<UI_Controller>()->EnablePopUp("Credits");
    w.Step();
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no pop-up 'Credits'"));
}

}  // namespace
}  // namespace prowl::test
