/*
 * Checks the menu as it is laid out in a window: rects are turned from canvas units into window
 * pixels, and the event system is asked which component a tap there reaches. Panels are opened
 * through the controller or the shared list of screens and given time to slide before they are
 * measured. The window size is global state in Screen, so conversions and pictures follow the size
 * last set. Pictures are written only when a dump directory is set.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/level_data.hpp"
#include "engine/application.hpp"
#include "engine/input.hpp"
#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "support/menu_scene_fixture.hpp"
#include "support/ui_raster.hpp"
#include "ui/font.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {
namespace {

using test::MenuWorld;

UI_Controller* Ui() { return FindObjectOfType<UI_Controller>(); }

// Window pixel at the centre of `obj`'s rect for the current window.
glm::vec2 CentreOf(GameObject* obj) {
    // The canvas size depends on the window, so the current window size is needed both to lay out
    // the rect and to turn its centre into pixels.
    Canvas* canvas = Canvas::RootOf(obj);
    glm::vec2 size = canvas->CanvasSize(Screen::width, Screen::height);
    return canvas->CanvasToWindow(CanvasRectOf(obj, size).center(), Screen::width, Screen::height);
}

// Every open button under `root` inside the window and the one a tap on its middle reaches.
void ExpectReachable(GameObject* root, const std::string& where) {
    // Counts the buttons checked, so a root without an open button fails instead of passing with
    // nothing tested.
    int seen = 0;
    for (Button* b : test::AllOf<Button>(*root->scene())) {
        GameObject* g = b->gameObject();
        // Hidden and locked buttons take no tap, and buttons outside this root may rightly lie
        // under the open panel.
        if (!g->activeInHierarchy() || !b->interactable || !g->transform()->IsChildOf(root->transform())) continue;
        ++seen;
        glm::vec2 p = CentreOf(g);
        EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < Screen::width && p.y < Screen::height)
            << where << ": " << g->name << " is off screen";
        // Asking who handles the point, rather than pressing the button directly, catches anything
        // lying over it.
        Component* hit = EventSystem::Current()->HandlerAt(p);
        EXPECT_EQ(hit, b) << where << ": a tap on " << g->name << " reaches "
                          << (hit ? hit->gameObject()->name : std::string("nothing"));
    }
    EXPECT_GT(seen, 0) << where;
}

void Picture(const std::string& name) {
    std::string dir = test::DumpDir();
    if (dir.empty()) return;
    UiDrawList list;
    BuildUiDrawList(*SceneManager::GetActiveScene(), Screen::width, Screen::height, list);
    test::RgbaImage img = test::Rasterize(list, Screen::width, Screen::height, colors::black);
    test::WritePng(dir + "/" + name + ".png", img.width, img.height, img.rgba);
}

using test::Screenful;
using test::Screens;

TEST(MenuLayout, EveryButtonOfEachScreenIsOnScreenAndTakesItsTap) {
    struct Window {
        int w, h;
    };
    // The reference landscape phone, a wide phone and a full-HD desktop window.
    for (Window win : {Window{1280, 720}, Window{2400, 1080}, Window{1920, 1080}}) {
        for (const Screenful& s : Screens()) {
            MenuWorld w;
            // Set before the menu is loaded, so the scene is built and laid out for this window.
            Screen::width = win.w;
            Screen::height = win.h;
            keys::Set(keys::TotalLevelsUnlock, LevelTable::Shared().Count());  // every level open
            w.ToMenuPastFirstRun();
            GameObject* top = s.open(*Ui());
            // Lets the panel slide in; measured on the way, its buttons could be away from their
            // final places.
            w.StepSeconds(0.6f);
            ASSERT_TRUE(top->activeInHierarchy()) << s.name;
            ExpectReachable(top, std::string(s.name) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h));
            // Picture names carry no window size, so a second window would overwrite the files of
            // the first.
            if (win.w == 1280) Picture(std::string("menu_") + s.name);
        }
    }
    // Screen is shared by all tests, so the reference size is put back for those that follow.
    Screen::width = 1280;
    Screen::height = 720;
}

TEST(MenuLayout, FirstRunNoticesComeOneAtATime) {
    MenuWorld w;
    w.ToMenu();
    Picture("menu_first_run");
    // The policy notice alone on the first start; the cross-promotion on the next.
    ExpectReachable(Ui()->policyPanel.get(), "policy");
    Ui()->Policy_Panel_Off();
    w.ToMenu();
    ExpectReachable(Ui()->newGameAd.get(), "new game");
}

// A click on the menu while a pop-up slides out reaches the menu, not the leaving panel.
TEST(MenuLayout, AClickWhileAPanelClosesReachesWhatItUncovers) {
    struct Case { const char* open; const char* close; const char* click; std::function<GameObject*()> opens; };
    const Case cases[] = {
        {"Setting", "Setting Exit", "Quit Button", [] { return Ui()->exit_Panel.get(); }},
        {"Levels", "Levels Exit", "Animals Button", [] { return Ui()->allSelectionPanel.get(); }},
    };
    for (const Case& c : cases) {
        MenuWorld w;
        w.ToMenuPastFirstRun();
        Ui()->EnablePopUp(c.open);
        // This wait lets the panel open; the shorter one after the close stops partway through its
        // slide out, when it could still catch the click.
        w.StepSeconds(1.2f);
        Ui()->EnablePopUp(c.close);
        w.StepSeconds(0.2f);
        glm::vec2 at = CentreOf(test::Named(c.click));
        // Sent as pointer input at a position, so whatever lies on top there receives it. Down and
        // up each get a frame.
        Input::PointerInput({PointerEvent::Type::Down, 0, at});
        w.Step();
        Input::PointerInput({PointerEvent::Type::Up, 0, at});
        w.Step();
        EXPECT_TRUE(c.opens()->activeSelf()) << c.click << " pressed while " << c.open << " closes";
        w.StepSeconds(1.5f);
    }
}

// A single word broken over two lines ("Hollowmer / e") reads as a typo: every one-word
// label of the menu, shown or not, fits its rect on one line.
TEST(MenuLayout, NoOneWordLabelBreaksInTheMiddle) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    int checked = 0;
    for (Text* t : test::AllOf<Text>(w.scene())) {
        // Text with a space or line break may rightly take several lines, and a word that does not
        // wrap cannot be split.
        if (t->text.empty() || t->text.find_first_of(" \n") != std::string::npos || !t->wrap) continue;
        Canvas* canvas = Canvas::RootOf(t->gameObject());
        ASSERT_NE(canvas, nullptr);
        UiRect r = CanvasRectOf(t->gameObject(), canvas->CanvasSize(Screen::width, Screen::height));
        TextStyle style;
        style.size = float(t->fontSize);
        style.bold = t->bold;
        style.wrap = true;
        TextLayout layout;
        // Laid out with the label's own size and weight. A lone word can reach a second line only
        // by being split.
        Font::Get().Layout(t->text, r, style, layout);
        EXPECT_LE(layout.lines, 1) << t->gameObject()->name << ": '" << t->text << "' in " << r.size().x;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(MenuLayout, Pictures) {
    if (test::DumpDir().empty()) GTEST_SKIP() << "set PROWL_UI_DUMP_DIR to write the pictures";
    MenuWorld w;
    Engine::Get().LoadNow("Splash");
    w.Step();
    Picture("splash");
    // Stored while the splash is up, before the menu loads. The 3.1 seconds then let the splash
    // give way to the menu, whose controller the next calls need.
    keys::Set(keys::TotalLevelsUnlock, 4);
    w.StepSeconds(3.1f);
    w.Step();
    Ui()->Policy_Panel_Off();
    Ui()->NewGameAdsDisable();
    Prefs::SetInt(keys::StarKey(1), 3);
    Prefs::SetInt(keys::StarKey(2), 2);
    Prefs::SetInt(keys::StarKey(3), 1);
    Ui()->EnablePopUp("Levels");
    w.StepSeconds(0.6f);
    Picture("menu_levels_progress");
    SceneManager::Register("GamePlay", [] { return std::vector<SceneStep>(100, [](Scene&) {}); });
    test::Press("Play Button");
    w.Step(40);
    Picture("menu_loading");
}

}  // namespace
}  // namespace prowl
