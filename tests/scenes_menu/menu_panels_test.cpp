// The menu's panel table: every name in it is a real button of the built scene, each
// opener opens its panel, and Esc closes the one on top by its back button.
#include <string>

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/menu_panels.hpp"
#include "support/menu_scene_fixture.hpp"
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

TEST(MenuPanels, AnUnknownPopUpIsLogged) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    FindObjectOfType<UI_Controller>()->EnablePopUp("Credits");
    w.Step();
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no pop-up 'Credits'"));
}

}  // namespace
}  // namespace prowl::test
