/*
 * Builds the menu scene, drives UI_Controller by its methods, and reads back panels, click counts,
 * the camera pose, preferences and opened links. Panels switch in two ways: the direct methods act
 * at once, while EnablePopUp takes a name, opens at once and finishes a closing one second later,
 * so its tests step time to either side of that second. Tables name panels by pointers to Menu
 * members, so a row fits whichever Menu is built. Preferences last from one BuildMenu to the next
 * within a TestWorld, which the first-run and reset tests rely on, while the audio record is
 * cleared before the action whose clicks are counted.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.hpp"
#include "engine/prefs.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "menu_fixtures.hpp"

namespace prowl {
namespace {

using test::Menu;
using test::PlayedCount;
using Panel = GameObject* Menu::*;
using States = std::vector<std::pair<Panel, bool>>;

// Counts since the last ClearRecord, not since the last call, so expected numbers add up through a
// test.
int Clicks() { return PlayedCount("btnClickSound"); }

// Checks only the panels listed, so an empty list passes. It reads each panel's own active flag,
// whatever its parents' state.
void Expect(const Menu& m, const States& states, const std::string& where) {
    for (auto& [panel, on] : states)
        EXPECT_EQ((m.*panel)->activeSelf(), on) << where << ": " << (m.*panel)->name;
}

// Each build shows at most one notice and stores that it did. The first shows the policy, sets
// Policy to 1 and leaves FirstTime at 0; the second finds Policy set, shows the promotion and sets
// FirstTime to 1; the third finds both set and shows neither.
TEST(UI_Controller, FirstRunShowsThePolicyAloneThenThePromotionOnceAndStartsTheMenuMusic) {
    test::TestWorld w;
    Constant::SetTotalStars(25);
    AudioDevice::ClearRecord();
    Menu m = test::BuildMenu(w);
    EXPECT_FALSE(m.newGameAd->activeSelf());
    EXPECT_TRUE(m.policy->activeSelf());
    EXPECT_EQ(keys::Get(keys::FirstTime), 0);
    EXPECT_EQ(keys::Get(keys::Policy), 1);
    EXPECT_EQ(m.stars->text, "25");
    EXPECT_EQ(PlayedCount("menuMusic"), 1);
    EXPECT_TRUE(m.sc->audioLoop->isPlaying());

    Menu second = test::BuildMenu(w);
    EXPECT_TRUE(second.newGameAd->activeSelf());
    EXPECT_FALSE(second.policy->activeSelf());
    EXPECT_EQ(keys::Get(keys::FirstTime), 1);

    Menu third = test::BuildMenu(w);
    EXPECT_FALSE(third.newGameAd->activeSelf());
    EXPECT_FALSE(third.policy->activeSelf());
}

TEST(UI_Controller, ResetErasesEverythingAndTheNoticesComeBack) {
    test::TestWorld w;
    Constant::SetTotalStars(25);
    // 1 is the off state for both switches, so finding them on after the reset shows that the keys
    // are gone and the defaults apply again.
    keys::Set(keys::IsSoundOn, 1);
    keys::Set(keys::IsMusicOn, 1);
    keys::Set(keys::TotalLevelsUnlock, 6);
    // A key the menu does not know: it disappears only if the whole store is erased, not just a
    // list of known keys.
    Prefs::SetString("SomethingElse", "x");
    Menu m = test::BuildMenu(w);
    m.ui->ResetGAmePanel();
    ASSERT_TRUE(m.reset->activeSelf());

    m.ui->ResetGAme();
    // The label of the menu already open must change too, without a new build.
    EXPECT_EQ(m.stars->text, "0");
    EXPECT_TRUE(w.Logged("Delete"));
    EXPECT_FALSE(m.reset->activeSelf());
    EXPECT_TRUE(Constant::IsSoundOn());
    EXPECT_TRUE(Constant::IsMusicOn());
    EXPECT_EQ(keys::Get(keys::TotalLevelsUnlock), 0);
    EXPECT_FALSE(Prefs::HasKey("SomethingElse"));

    // With Policy and FirstTime erased, the notices start over in the same order: policy at the
    // first build, promotion at the second.
    Menu next = test::BuildMenu(w);
    EXPECT_TRUE(next.policy->activeSelf());
    Menu after = test::BuildMenu(w);
    EXPECT_TRUE(after.newGameAd->activeSelf());
}

// main tells what the operation does to the main panel besides its own: show it, hide it or leave
// it alone. In the table, clicks is 2 exactly where the main panel is switched as well.
TEST(UI_Controller, DirectSwitchesShowHideAndClick) {
    enum Main { Untouched, On, Off };
    struct Case {
        const char* name;
        void (UI_Controller::*op)();
        Panel panel;
        bool on;
        Main main;
        int clicks;
    };
    const Case cases[] = {
        {"MainMenuPanel", &UI_Controller::MainMenuPanel, &Menu::main, true, Untouched, 1},
        {"MainMenuPanel_Off", &UI_Controller::MainMenuPanel_Off, &Menu::main, false, Untouched, 1},
        {"LevelSelection_Panel", &UI_Controller::LevelSelection_Panel, &Menu::levels, true, Off, 2},
        {"LevelSelection_Panel_Off", &UI_Controller::LevelSelection_Panel_Off, &Menu::levels, false, On, 2},
        {"PlayerBuy_Panel", &UI_Controller::PlayerBuy_Panel, &Menu::shop, true, Off, 2},
        {"PlayerBuy_Panel_Off", &UI_Controller::PlayerBuy_Panel_Off, &Menu::shop, false, On, 2},
        {"Exit_Panel", &UI_Controller::Exit_Panel, &Menu::exit, true, Off, 2},
        {"Exit_Panel_Off", &UI_Controller::Exit_Panel_Off, &Menu::exit, false, On, 2},
        {"Setting_Panel", &UI_Controller::Setting_Panel, &Menu::setting, true, Untouched, 1},
        {"Setting_Panel_Off", &UI_Controller::Setting_Panel_Off, &Menu::setting, false, On, 2},
        {"Policy_Panel", &UI_Controller::Policy_Panel, &Menu::policy, true, Untouched, 1},
        {"Policy_Panel_Off", &UI_Controller::Policy_Panel_Off, &Menu::policy, false, Untouched, 1},
        {"ResetGAmePanel", &UI_Controller::ResetGAmePanel, &Menu::reset, true, Untouched, 0},
        {"ResetGAmePanel_Off", &UI_Controller::ResetGAmePanel_Off, &Menu::reset, false, Untouched, 0},
        {"freeMoodPAnelEnable", &UI_Controller::freeMoodPAnelEnable, &Menu::freeRoam, true, Untouched, 0},
        {"freeMoodPAnelDisable", &UI_Controller::freeMoodPAnelDisable, &Menu::freeRoam, false, Untouched, 0},
        {"NewGameAdsEnable", &UI_Controller::NewGameAdsEnable, &Menu::newGameAd, true, Untouched, 0},
        {"NewGameAdsDisable", &UI_Controller::NewGameAdsDisable, &Menu::newGameAd, false, Untouched, 0},
    };
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    // One menu serves all rows, so each row first puts its panel in the opposite state; otherwise
    // an operation that did nothing could pass on what the row before left behind.
    for (const Case& c : cases) {
        (m.*c.panel)->SetActive(!c.on);
        // Also the opposite of what is expected: a row that should hide the main panel starts with
        // it shown.
        if (c.main != Untouched) m.main->SetActive(c.main == Off);
        bool mainBefore = m.main->activeSelf();
        // Open unless the row itself opens the level panel. This agrees with the setup above for
        // both level rows, and gives the shop row an open level panel that it must close.
        m.levels->SetActive(c.panel != &Menu::levels || !c.on);
        AudioDevice::ClearRecord();

        (m.ui->*c.op)();
        EXPECT_EQ((m.*c.panel)->activeSelf(), c.on) << c.name;
        if (c.main != Untouched) {
            EXPECT_EQ(m.main->activeSelf(), c.main == On) << c.name;
        } else if (c.panel != &Menu::main) {
            // Rows marked Untouched must leave the main panel as it was, except those whose own
            // panel is the main one.
            EXPECT_EQ(m.main->activeSelf(), mainBefore) << c.name;
        }
        if (c.panel == &Menu::shop && c.on) {
            EXPECT_FALSE(m.levels->activeSelf()) << c.name;
        }
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
    }

    m.shop->SetActive(true);
    AudioDevice::ClearRecord();
    m.ui->ClickedWeapon(7);
    EXPECT_FALSE(m.shop->activeSelf());
    EXPECT_EQ(Clicks(), 1);
}

// Quitting is seen here as a request flag, so the test runs on and can read it after the call.
TEST(UI_Controller, QuitClicksTwiceThenQuits) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    AudioDevice::ClearRecord();
    m.ui->GameQuit();
    EXPECT_EQ(Clicks(), 2);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(UI_Controller, PopUpsOpenAtOnceAndCloseAfterOneSecond) {
    enum Cam { Anywhere, AtHome, AtNormal };
    // One popup name with the panels set up before it and those expected at two moments. Click
    // counts run from the call, so clicksLater includes clicksNow. An empty list checks no panel,
    // and Anywhere skips the camera check.
    struct Case {
        const char* name;
        States before;
        States now;     // right after the call, and still 0.9 s later
        int clicksNow;
        States later;   // 1 s after the call
        int clicksLater;
        Cam camNow = Anywhere, camLater = Anywhere;
    };
    // Openings do all their work in the call, so their two click counts agree. Closings click only
    // when they finish: "All Selection Exit" has 0 clicks at 0.9 s, then 2 once the hub is hidden
    // and the main panel shown.
    const Case cases[] = {
        {"Setting", {}, {{&Menu::setting, true}}, 1, {{&Menu::setting, true}}, 1},
        {"Setting Exit", {{&Menu::setting, true}}, {{&Menu::setting, true}}, 0, {{&Menu::setting, false}}, 1},
        {"Levels", {}, {{&Menu::levels, true}}, 1, {{&Menu::levels, true}}, 1},
        {"Levels Exit", {{&Menu::levels, true}}, {{&Menu::levels, true}}, 0, {{&Menu::levels, false}}, 1},
        {"Exit", {}, {{&Menu::exit, true}}, 1, {{&Menu::exit, true}}, 1},
        {"Exit Off", {{&Menu::exit, true}}, {{&Menu::exit, true}}, 0, {{&Menu::exit, false}}, 1},
        {"All Selection", {}, {{&Menu::hub, true}}, 1, {{&Menu::hub, true}}, 1},
        {"All Selection Exit", {{&Menu::hub, true}, {&Menu::main, false}},
         {{&Menu::hub, true}, {&Menu::main, false}}, 0, {{&Menu::hub, false}, {&Menu::main, true}}, 2},
        {"PlayerSelection", {{&Menu::hub, true}},
         {{&Menu::hub, false}, {&Menu::main, false}, {&Menu::playerShow, true}, {&Menu::shop, true}}, 2, {}, 2},
        {"PlayerSelection Exit", {{&Menu::shop, true}, {&Menu::playerShow, true}},
         {{&Menu::shop, true}, {&Menu::hub, false}}, 0,
         {{&Menu::shop, false}, {&Menu::hub, true}, {&Menu::playerShow, false}}, 1},
        {"Cubs", {{&Menu::hub, true}},
         {{&Menu::hub, false}, {&Menu::main, false}, {&Menu::cubsShow, true}, {&Menu::cubs, true}}, 2, {}, 2},
        {"Cubs Exit", {{&Menu::cubs, true}, {&Menu::cubsShow, true}},
         {{&Menu::cubs, true}, {&Menu::hub, false}}, 0,
         {{&Menu::cubs, false}, {&Menu::hub, true}, {&Menu::cubsShow, false}}, 1},
        {"Home Selection", {{&Menu::hub, true}},
         {{&Menu::hub, false}, {&Menu::main, false}, {&Menu::homeShow, true}, {&Menu::home, true}}, 2, {}, 2,
         AtHome, AtHome},
        {"Home Selection Exit", {{&Menu::home, true}, {&Menu::homeShow, true}},
         {{&Menu::home, true}, {&Menu::hub, false}}, 0,
         {{&Menu::home, false}, {&Menu::hub, true}, {&Menu::homeShow, false}}, 1, AtHome, AtNormal},
    };
    for (const Case& c : cases) {
        // A new world for each row, so a closing still waiting from one row cannot fire during the
        // next.
        test::TestWorld w;
        Menu m = test::BuildMenu(w);
        for (auto& [panel, on] : c.before) (m.*panel)->SetActive(on);
        // Only the "Home Selection Exit" row gets here. The camera is put at the home pose by
        // hand, because this row starts without the opening that would have moved it there.
        if (c.camNow == AtHome && c.camLater == AtNormal) {
            m.cam->transform()->SetPosition(m.camHome->transform()->Position());
            m.cam->transform()->SetRotation(m.camHome->transform()->Rotation());
        }
        AudioDevice::ClearRecord();
        auto camAt = [&m](Cam cam, const std::string& where) {
            if (cam == Anywhere) return;
            GameObject* pose = cam == AtHome ? m.camHome : m.camNormal;
            glm::vec3 d = m.cam->transform()->Position() - pose->transform()->Position();
            EXPECT_LT(glm::length(d), 1e-4f) << where;
            // A quaternion and its negative are the same rotation, hence the absolute value. Above
            // 0.9999 the two differ by less than about 1.6 degrees.
            float same = std::abs(glm::dot(m.cam->transform()->Rotation(), pose->transform()->Rotation()));
            EXPECT_GT(same, 0.9999f) << where;
        };

        m.ui->EnablePopUp(c.name);
        std::string now = std::string(c.name) + " at once";
        Expect(m, c.now, now);
        EXPECT_EQ(Clicks(), c.clicksNow) << now;
        camAt(c.camNow, now);

        w.StepSeconds(0.9f, 0.1f);
        std::string nearly = std::string(c.name) + " after 0.9 s";
        Expect(m, c.now, nearly);
        EXPECT_EQ(Clicks(), c.clicksNow) << nearly;

        // This brings the total to 1.1 s, one 0.1 s frame past the closing time, so rounding in
        // the summed frames cannot leave it just short of 1 s.
        w.StepSeconds(0.2f, 0.1f);
        std::string later = std::string(c.name) + " after 1 s";
        Expect(m, c.later, later);
        EXPECT_EQ(Clicks(), c.clicksLater) << later;
        camAt(c.camLater, later);
    }
}

TEST(UI_Controller, PopUpsSlideInAndOutOnTheirFirstChild) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    TweenPosition* tween = Menu::TweenOf(m.setting);

    m.ui->EnablePopUp("Setting");
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(tween->forward());
    // The slide takes less than 0.6 s, and the tween switches itself off at the end.
    w.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Menu::SlideOf(m.setting), test::kSlideTo);
    EXPECT_FALSE(tween->enabled());

    m.ui->EnablePopUp("Setting Exit");
    EXPECT_TRUE(tween->enabled());
    EXPECT_FALSE(tween->forward());
    // The slide back is over by 0.6 s, yet the panel stays active until the full second has
    // passed; the next 0.5 s reach 1.1 s and see it hidden.
    w.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Menu::SlideOf(m.setting), test::kSlideFrom);
    EXPECT_TRUE(m.setting->activeSelf());
    w.StepSeconds(0.5f, 0.05f);
    EXPECT_FALSE(m.setting->activeSelf());
    EXPECT_TRUE(tween->enabled());  // ready for the next opening

    m.ui->EnablePopUp("Setting");
    w.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(Menu::SlideOf(m.setting), test::kSlideTo);
}

// Unlike "Setting Exit", this closing disables the tween at once, so the panel rests at its open
// position until it is hidden. The tween is enabled again afterwards, or the next opening would
// not slide.
TEST(UI_Controller, CubsExitLetsThePanelGoWithoutItsSlide) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    TweenPosition* tween = Menu::TweenOf(m.cubs);
    m.ui->EnablePopUp("Cubs");
    w.StepSeconds(0.6f, 0.05f);
    ASSERT_EQ(Menu::SlideOf(m.cubs), test::kSlideTo);

    m.ui->EnablePopUp("Cubs Exit");
    EXPECT_FALSE(tween->enabled());
    w.StepSeconds(0.9f, 0.05f);
    EXPECT_EQ(Menu::SlideOf(m.cubs), test::kSlideTo);
    EXPECT_TRUE(m.cubs->activeSelf());
    w.StepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(m.cubs->activeSelf());
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(m.hub->activeSelf());
}

// Names must match exactly, in case and in spaces. The panels start open so that a wrongly
// accepted exit name would show, and 1.5 s is long enough for a delayed closing to have run.
TEST(UI_Controller, UnknownPopUpNamesDoNothing) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    m.setting->SetActive(true);
    m.cubs->SetActive(true);
    AudioDevice::ClearRecord();
    for (const char* name : {"setting", "Setting exit", "Cubs exit", "Levels ", "", "Exit off"}) m.ui->EnablePopUp(name);
    w.StepSeconds(1.5f, 0.1f);
    EXPECT_TRUE(m.setting->activeSelf());
    EXPECT_TRUE(m.cubs->activeSelf());
    EXPECT_EQ(Clicks(), 0);
}

TEST(UI_Controller, TwoQuickClosingsBothFinish) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    m.shop->SetActive(true);
    AudioDevice::ClearRecord();
    m.ui->EnablePopUp("PlayerSelection Exit");
    w.Step(3, 0.1f);
    m.ui->EnablePopUp("PlayerSelection Exit");
    // The calls are made at 0 s and 0.3 s. At 1.1 s only the first has finished, giving one click;
    // the second is due at 1.3 s and is seen at 1.5 s. It meets a shop already closed and must
    // leave the hub open.
    w.StepSeconds(0.8f, 0.1f);
    EXPECT_FALSE(m.shop->activeSelf());
    EXPECT_TRUE(m.hub->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    w.StepSeconds(0.4f, 0.1f);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_TRUE(m.hub->activeSelf());
}

TEST(UI_Controller, CrossPromotionIconsRotateEveryThreeSeconds) {
    test::TestWorld w;
    Menu m = test::BuildMenu(w);
    // Gives the 1-based number of the icon when exactly one is visible, 0 when none is, and a
    // negative count when several are, so an overlap cannot pass for a valid icon.
    auto shown = [&m] {
        int visible = 0, which = 0;
        for (size_t i = 0; i < m.icons.size(); ++i)
            if (m.icons[i]->activeSelf()) ++visible, which = int(i) + 1;
        return visible == 1 ? which : -visible;
    };
    EXPECT_EQ(shown(), 0);
    // The first icon is up by 1.05 s. Steps of 3 s from there look at 4.05, 7.05, 10.05 and 13.05
    // s, each once per turn, and the order wraps from 3 to 1.
    w.StepSeconds(1.05f, 0.05f);
    EXPECT_EQ(shown(), 1);
    for (int expected : {2, 3, 1, 2}) {
        w.StepSeconds(3.f, 0.05f);
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_EQ(m.ui->num, 2);
}

TEST(UI_Controller, LinksOpenTheirPages) {
    test::TestWorld w;
    std::vector<std::string> opened;
    // The opener records the address instead of starting a browser. It is set on Application
    // rather than on the menu and refers to the local vector, so it must be removed before the
    // test returns.
    Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Menu m = test::BuildMenu(w);
    struct Case {
        const char* name;
        std::function<void()> op;
        std::string url;  // empty: nothing opens
    };
    const std::string details = "https://play.google.com/store/apps/details?id=";
    // Order matters at the end: the last row changes storeHost and nothing in the loop puts it
    // back, so a store link placed after it would use that host too.
    const Case cases[] = {
        {"privacy", [&] { m.ui->Privacy_Policy_Link(); }, "https://www.marrowfengames.com/privacy-policy.php"},
        {"more games", [&] { m.ui->MoreGames(); },
         "https://play.google.com/store/apps/developer?id=Marrowfen%20Games"},
        {"game 1", [&] { m.ui->LinkForNewGames(1); }, details + "com.marrowfengames.reedwatch"},
        {"game 2", [&] { m.ui->LinkForNewGames(2); }, details + "com.marrowfengamestudio.stonevale"},
        {"game 3", [&] { m.ui->LinkForNewGames(3); }, details + "com.marrowfengames.hollowmere"},
        {"game 0", [&] { m.ui->LinkForNewGames(0); }, ""},
        {"game 4", [&] { m.ui->LinkForNewGames(4); }, ""},
        {"rate on desktop", [&] { m.ui->RateUS(); }, ""},
        {"rate on Android", [&] { Application::platform = RuntimePlatform::Android; m.ui->RateUS(); },
         "market://details?id=" + Application::identifier},
        {"rate on the web", [&] { Application::platform = RuntimePlatform::WebBrowser; m.ui->RateUS(); },
         details + Application::identifier},
        {"host that is not a host", [&] { m.ui->storeHost = "evil.example/x?y="; m.ui->LinkForNewGames(1); }, ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        // Reset for every row, because the rating rows change the platform and it would carry over
        // to the next.
        Application::platform = RuntimePlatform::Desktop;
        AudioDevice::ClearRecord();
        c.op();
        if (c.url.empty()) EXPECT_TRUE(opened.empty()) << c.name << " opened " << (opened.empty() ? "" : opened[0]);
        else EXPECT_EQ(opened, std::vector<std::string>{c.url}) << c.name;
        if (std::string(c.name).starts_with("rate")) {
            EXPECT_EQ(Clicks(), 1) << c.name;
        }
    }
    Application::platform = RuntimePlatform::Desktop;
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "is not a plain host name"));

    // Puts back the host that the last row replaced, so the promotion link can open. That link
    // leads to the page of game 3 and also closes the promotion.
    m.ui->storeHost = "play.google.com";
    m.newGameAd->SetActive(true);
    opened.clear();
    m.ui->NewGameLink();
    EXPECT_EQ(opened, std::vector<std::string>{details + "com.marrowfengames.hollowmere"});
    EXPECT_FALSE(m.newGameAd->activeSelf());
    Application::SetUrlOpener(nullptr);
}

TEST(UI_Controller, WithoutSoundOrPanelsTheMenuStillWorks) {
    test::TestWorld w;
    // With the policy already accepted, the very first build goes straight to the promotion.
    keys::Set(keys::Policy, 1);
    Menu m = test::BuildMenu(w, {.sound = false});
    EXPECT_TRUE(m.newGameAd->activeSelf());
    m.ui->LevelSelection_Panel();
    EXPECT_TRUE(m.levels->activeSelf());
    Destroy(m.exit);
    Destroy(Menu::TweenOf(m.setting));
    // A frame passes so that the panel and the tween are gone before the calls below look for
    // them.
    w.Step();
    m.ui->EnablePopUp("Exit Off");
    m.ui->Exit_Panel();
    m.ui->EnablePopUp("Setting");
    // "Exit Off" does its work only after one second, so the wait must go past it to show that the
    // delayed part copes with the missing panel too. "Setting" still opens, just without a slide.
    w.StepSeconds(1.2f, 0.1f);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no exit_Panel"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "panel 'Setting' has no position tween"));
    EXPECT_TRUE(m.setting->activeSelf());
}

}  // namespace
}  // namespace prowl
