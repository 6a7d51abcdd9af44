/*
 * Builds the main menu scene in a test world and drives it as a player would: settings are stored
 * first, the scene is loaded, named buttons are pressed and frames are stepped before the outcome
 * is read. The controller leads to the panels, and the level selection panel leads to the list of
 * level buttons. Those pointers belong to one build of the scene, so they are looked up again
 * after a reload. Stored keys and the static selected level outlive a scene, so they are compared
 * as well as what is on screen.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/level_data.hpp"
#include "engine/prefs.hpp"
#include "game/audio/full_screen_option.hpp"
#include "game/audio/hide_mouse.hpp"
#include "game/audio/settings_popup.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/tween/tween_position.hpp"
#include "support/menu_scene_fixture.hpp"

namespace prowl {
namespace {

using test::MenuWorld;
using test::Named;
using test::Press;

UI_Controller* Ui() { return FindObjectOfType<UI_Controller>(); }

// The list sits on a panel that starts closed, so it is reached through the controller's reference
// to that panel. Null means the reference or the component is missing.
LevelController* List() {
    GameObject* panel = Ui()->levelSelection_Panel.get();
    return panel ? panel->GetComponent<LevelController>() : nullptr;
}

// Names of every button of the menu, in build order.
std::vector<std::string> ButtonNames() {
    // Names are copied out as strings, so the result stays usable after the scene and its buttons
    // are gone.
    std::vector<std::string> out;
    for (Button* b : test::AllOf<Button>(*SceneManager::GetActiveScene())) out.push_back(b->gameObject()->name);
    return out;
}

TEST(MainMenuScene, EveryFieldOfTheControllerIsWired) {
    MenuWorld w;
    w.ToMenu();
    UI_Controller* ui = Ui();
    ASSERT_NE(ui, nullptr);
    // Pointers to members let one loop test the fields and print the name of the one that is not
    // wired.
    const std::pair<const char*, Ref<GameObject> UI_Controller::*> objects[] = {
        {"mainMenuPanel", &UI_Controller::mainMenuPanel},
        {"levelSelection_Panel", &UI_Controller::levelSelection_Panel},
        {"playerBuy_Panel", &UI_Controller::playerBuy_Panel},
        {"exit_Panel", &UI_Controller::exit_Panel},
        {"settingPanel", &UI_Controller::settingPanel},
        {"allSelectionPanel", &UI_Controller::allSelectionPanel},
        {"cubsPanel", &UI_Controller::cubsPanel},
        {"homeSelectionPanel", &UI_Controller::homeSelectionPanel},
        {"player_Enable", &UI_Controller::player_Enable},
        {"cubs_Enable", &UI_Controller::cubs_Enable},
        {"home_Enable", &UI_Controller::home_Enable},
        {"camPos", &UI_Controller::camPos},
        {"orignalPos", &UI_Controller::orignalPos},
        {"homePos", &UI_Controller::homePos},
        {"policyPanel", &UI_Controller::policyPanel},
        {"resetGamePanel", &UI_Controller::resetGamePanel},
        {"freeMoodUnlockPanel", &UI_Controller::freeMoodUnlockPanel},
        {"newGameAd", &UI_Controller::newGameAd},
    };
    // A set keeps one entry per object, so two fields wired to the same object leave it smaller
    // than the table: 18 fields need 18 distinct objects.
    std::set<GameObject*> distinct;
    for (auto& [name, field] : objects) {
        EXPECT_TRUE(ui->*field) << name;
        distinct.insert((ui->*field).get());
    }
    EXPECT_EQ(distinct.size(), std::size(objects)) << "two fields share one object";
    ASSERT_EQ(ui->newGameIcons.size(), 3u);
    for (auto& icon : ui->newGameIcons) EXPECT_TRUE(icon);
    EXPECT_TRUE(ui->totalScoreText);
    EXPECT_TRUE(ui->soundController);
    EXPECT_TRUE(ui->admobHandler);

    // The panels the pop-up routine slides carry the tween on their first child.
    for (auto field : {&UI_Controller::levelSelection_Panel, &UI_Controller::playerBuy_Panel,
                       &UI_Controller::exit_Panel, &UI_Controller::settingPanel, &UI_Controller::allSelectionPanel,
                       &UI_Controller::cubsPanel, &UI_Controller::homeSelectionPanel}) {
        // Child order matters: an extra child placed ahead of the one with the tween fails this
        // check.
        Transform* first = (ui->*field)->transform()->GetChild(0);
        ASSERT_NE(first, nullptr) << (ui->*field)->name;
        EXPECT_NE(first->gameObject()->GetComponent<TweenPosition>(), nullptr) << (ui->*field)->name;
    }

    LevelController* lc = List();
    ASSERT_NE(lc, nullptr);
    // One button per entry of the level table, so a level added to the data needs a button here
    // too.
    ASSERT_EQ(lc->levelsList.size(), LevelTable::Shared().levels.size());
    for (size_t i = 0; i < lc->levelsList.size(); ++i) {
        Button* b = lc->levelsList[i].get();
        // ASSERT ends the test before a missing button or child is dereferenced. EXPECT is enough
        // where nothing is read through the pointer afterwards.
        ASSERT_NE(b, nullptr);
        ASSERT_NE(b->transform()->Find("Text"), nullptr) << i;
        EXPECT_NE(b->transform()->Find("Text")->gameObject()->GetComponent<Text>(), nullptr);
        for (int j = 1; j <= 3; ++j) {
            // The stars are found by exact name, Star1 to Star3, so the numbering starts at 1 and
            // renaming a child breaks the lookup.
            Transform* star = b->transform()->Find("Star" + std::to_string(j));
            ASSERT_NE(star, nullptr) << i << " star " << j;
            EXPECT_NE(star->gameObject()->GetComponent<Image>(), nullptr);
        }
    }
    EXPECT_TRUE(lc->Loading_img);
    ASSERT_TRUE(lc->loadingBar);
    EXPECT_NE(lc->loadingBar->gameObject()->GetComponent<Image>(), nullptr);
    ASSERT_TRUE(lc->TextIndicator);
    EXPECT_NE(lc->TextIndicator->gameObject()->GetComponent<Text>(), nullptr);
    EXPECT_TRUE(lc->TextLoading);
    EXPECT_GT(lc->speed, 0.f);

    // The settings pop-up wakes with its panel and finds both sources.
    ui->EnablePopUp("Setting");
    w.Step();
    auto* popup = ui->settingPanel->GetComponent<SettingsPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->btnImgList.size(), 4u);
    EXPECT_TRUE(popup->soundImg);
    EXPECT_TRUE(popup->musicImg);
    EXPECT_TRUE(popup->musicSlider);
    EXPECT_TRUE(popup->soundSlider);
    EXPECT_TRUE(popup->adsImg);
    EXPECT_EQ(popup->audioSourceGet.size(), 2u);
    EXPECT_EQ(popup->soundImg->activeSprite(), "sound_on");
    EXPECT_EQ(popup->musicImg->activeSprite(), "music_on");

    EXPECT_NE(FindObjectOfType<FullScreenOption>(), nullptr);
    ASSERT_EQ(test::AllOf<HideMouse>(w.scene()).size(), 1u);
    EXPECT_EQ(w.Problems(), "");
}

TEST(MainMenuScene, FirstRunShowsOnlyThePrivacyNoticeAndThePromotionWaitsForTheNextStart) {
    MenuWorld w;
    // Stored before the scene loads, because the score text is compared right after loading, with
    // no further frame stepped.
    Constant::SetTotalStars(1250);
    w.ToMenu();
    UI_Controller* ui = Ui();
    EXPECT_TRUE(ui->mainMenuPanel->activeSelf());
    EXPECT_TRUE(ui->policyPanel->activeSelf());
    EXPECT_FALSE(ui->newGameAd->activeSelf()) << "nothing opens under the privacy notice";
    EXPECT_EQ(ui->totalScoreText->text, "1250");
    for (auto field : {&UI_Controller::levelSelection_Panel, &UI_Controller::settingPanel, &UI_Controller::exit_Panel,
                       &UI_Controller::resetGamePanel, &UI_Controller::freeMoodUnlockPanel})
        EXPECT_FALSE((ui->*field)->activeSelf()) << (ui->*field)->name;
    // Ten seconds with the notice still open show that the promotion is held back, not merely
    // late.
    w.StepSeconds(10.f);
    EXPECT_FALSE(ui->newGameAd->activeSelf());
    Press("Policy Ok");
    EXPECT_FALSE(ui->policyPanel->activeSelf());

    // The next start: the promotion once, no notice.
    w.ToMenu();
    // The reload built a new controller, so the pointer from the first start must not be used from
    // here on.
    ui = Ui();
    EXPECT_FALSE(ui->policyPanel->activeSelf());
    EXPECT_TRUE(ui->newGameAd->activeSelf());
    Press("NewGameAd Close");
    EXPECT_FALSE(ui->newGameAd->activeSelf());
    // On the third start the promotion has already been shown once and must not come back.
    w.ToMenu();
    EXPECT_FALSE(Ui()->newGameAd->activeSelf());
}

TEST(MainMenuScene, EachVolumeSliderStartsAtItsOwnStoredVolume) {
    MenuWorld w;
    // Volumes are stored as whole percents and shown on a slider from 0 to 1: 30 gives 0.3, and
    // moving to 0.35 stores 35. The two stored values differ so that a slider reading the other's
    // key is caught.
    keys::Set(keys::MusicVolume, 30);
    keys::Set(keys::EffectsVolume, 80);
    // A stored 1 goes with the sound_off icon and 0 with sound_on, so the test begins at
    // sound_off, the first press stores 0 and the second brings back 1.
    keys::Set(keys::IsSoundOn, 1);
    w.ToMenuPastFirstRun();
    SettingsPopUp* popup = Ui()->settingPanel->GetComponent<SettingsPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->musicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(popup->soundSlider->value(), 0.8f);

    // Moving one slider stores from its own start and leaves the other volume alone.
    Press("Settings Button");
    w.Step();
    popup->musicSlider->SetValue(0.35f);
    EXPECT_EQ(keys::Get(keys::MusicVolume), 35);
    EXPECT_EQ(keys::Get(keys::EffectsVolume), 80);

    // The speaker icon and the stored switch agree, before and after a press.
    EXPECT_EQ(popup->soundImg->activeSprite(), "sound_off");
    Press("Sound Button");
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 0);
    EXPECT_EQ(popup->soundImg->activeSprite(), "sound_on");
    Press("Sound Button");
    EXPECT_EQ(keys::Get(keys::IsSoundOn), 1);
    EXPECT_EQ(popup->soundImg->activeSprite(), "sound_off");
}

TEST(MainMenuScene, EveryButtonHasAnActionAndAUniqueName) {
    MenuWorld w;
    w.ToMenu();
    std::vector<std::string> names = ButtonNames();
    // A floor on the count keeps the checks below from passing on a nearly empty menu.
    EXPECT_GT(names.size(), 40u);
    // The tests press buttons by name, so a repeated name would leave it unclear which button is
    // meant.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (Button* b : test::AllOf<Button>(w.scene())) EXPECT_TRUE(b->onClick) << b->gameObject()->name;
}

TEST(MainMenuScene, PressingAnyButtonNeverLogsAnError) {
    std::vector<std::string> names;
    {
        // This world exists only to collect the names. Its scope ends before the loop, so it does
        // not overlap with the worlds built there.
        MenuWorld w;
        w.ToMenu();
        names = ButtonNames();
    }
    for (const std::string& name : names) {
        // Each button gets a fresh world, because a press can open a panel or load a scene and so
        // change what the next press would meet.
        MenuWorld w;
        keys::Set(keys::TotalLevelsUnlock, 3);
        w.ToMenu();
        Press(name);
        // Gives slides and loads that the press started time to run and log their errors.
        w.StepSeconds(1.5f);
        // Only lines at Error level fail the test; a press that logs a warning passes.
        for (const test::LogLine& l : w.logs)
            EXPECT_NE(l.level, LogLevel::Error) << name << ": [" << l.category << "] " << l.message;
    }
}

TEST(MainMenuScene, LevelButtonsLoadTheirLevel) {
    const int last = LevelTable::Shared().Count();
    // The first, an inner and the last level, so a number that is off by one shows at either end
    // of the list.
    for (int level : {1, 3, last}) {
        MenuWorld w;
        keys::Set(keys::TotalLevelsUnlock, last);
        w.ToMenu();
        Ui()->EnablePopUp("Levels");
        w.Step();
        LevelController* lc = List();
        // Levels count from 1 and the list from 0, so level 3 is entry 2. An index past the end
        // makes at() throw instead of reading stray memory.
        ASSERT_TRUE(lc->levelsList.at(size_t(level - 1))->interactable) << level;
        Press("Level" + std::to_string(level));
        EXPECT_EQ(LevelController::SelectedLevel, level);
        EXPECT_EQ(keys::Get(keys::LevelNo), level);
        // The loading picture is expected before a single frame has run, while the scene gets
        // three frames to change.
        EXPECT_TRUE(lc->Loading_img->activeSelf());
        w.Step(3);
        EXPECT_EQ(w.Active(), "GamePlay") << level;
        EXPECT_EQ(w.Problems(LogLevel::Error), "");
    }
}

TEST(MainMenuScene, PlayAndFreeRoamRunTheBarWhileTheirSceneLoads) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Play Button", "GamePlay"}, Case{"FreeRoam Start", "GamePlay_freeMood"}}) {
        MenuWorld w;
        keys::Set(keys::TotalLevelsUnlock, 4);
        // Starts at 2 so the two outcomes can be told apart: Play must move it to 4, the newest
        // open level, and free roaming must leave it at 2.
        LevelController::SelectedLevel = 2;
        // A level scene built in sixty steps, one a frame: the bar has a second to run.
        SceneManager::Register(c.scene, [] { return std::vector<SceneStep>(60, [](Scene&) {}); });
        w.ToMenu();
        Press(c.button);
        w.Step();
        LevelController* lc = List();
        EXPECT_TRUE(lc->Loading_img->activeInHierarchy()) << c.button;
        // Together with the step above, 30 of the 60 frames have passed: the menu is still the
        // active scene and the bar must already be beyond 0.2.
        w.Step(29);
        EXPECT_EQ(w.Active(), "MainMenu");
        EXPECT_GT(lc->loadingBar->gameObject()->GetComponent<Image>()->fillAmount, 0.2f) << c.button;
        EXPECT_TRUE(lc->TextLoading->gameObject()->activeInHierarchy());
        // Forty more frames make 70, past the 60 building steps, so the new scene must be active
        // by now.
        w.Step(40);
        EXPECT_EQ(w.Active(), c.scene);
        // Play takes the newest open level; free roaming leaves the selection alone.
        EXPECT_EQ(LevelController::SelectedLevel, std::string(c.button) == "Play Button" ? 4 : 2);
        EXPECT_EQ(w.Problems(LogLevel::Error), "");
    }
}

TEST(MainMenuScene, AMissingLevelSceneIsLoggedAndTheMenuStaysUsable) {
    // With false the level scene cannot be loaded: the press on Level1 logs an error that names
    // GamePlay, and the menu remains the active scene.
    MenuWorld w(false);
    w.ToMenu();
    Ui()->EnablePopUp("Levels");
    w.Step();
    Press("Level1");
    w.Step(3);
    EXPECT_TRUE(w.Logged(LogLevel::Error, "GamePlay"));
    EXPECT_EQ(w.Active(), "MainMenu");
    // The loading picture must come down again after the failed load. The presses below then check
    // that panels still close and open.
    EXPECT_FALSE(List()->Loading_img->activeSelf());

    Press("Levels Back");
    // A closing panel slides out before it is switched off, so its state is read only after a
    // wait.
    w.StepSeconds(1.2f);
    EXPECT_FALSE(Ui()->levelSelection_Panel->activeSelf());
    Press("Settings Button");
    w.Step();
    EXPECT_TRUE(Ui()->settingPanel->activeSelf());
}

TEST(MainMenuScene, LevelListShowsNumbersStarsAndLocks) {
    MenuWorld w;
    // Three open levels cover the star cases: level 1 has three, level 2 has one and level 3 has
    // none stored.
    keys::Set(keys::TotalLevelsUnlock, 3);
    Prefs::SetInt(keys::StarKey(1), 3);
    Prefs::SetInt(keys::StarKey(2), 1);
    w.ToMenu();
    Ui()->EnablePopUp("Levels");
    w.Step(2);
    // Counts a star only if its object is active in the hierarchy and its image is enabled, so a
    // star hidden either way adds nothing. For level 2 one star passes both tests and the sum is
    // 1.
    auto lit = [](Button* b) {
        int n = 0;
        for (int j = 1; j <= 3; ++j) {
            GameObject* s = b->transform()->Find("Star" + std::to_string(j))->gameObject();
            n += s->activeInHierarchy() && s->GetComponent<Image>()->enabled();
        }
        return n;
    };
    struct Case {
        int level;
        bool open;
        const char* label;
        int stars;
    };
    // Level 3 is the newest open level, level 4 the first locked one, and the last level checks
    // the far end of the list. A locked level shows an empty label, and its lock stands in for the
    // star slots.
    for (const Case& c : {Case{1, true, "1", 3}, Case{2, true, "2", 1}, Case{3, true, "3", 0}, Case{4, false, "", 0},
                          Case{LevelTable::Shared().Count(), false, "", 0}}) {
        Button* b = List()->levelsList.at(size_t(c.level - 1)).get();
        EXPECT_EQ(b->interactable, c.open) << c.level;
        EXPECT_EQ(b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, c.label) << c.level;
        EXPECT_EQ(lit(b), c.stars) << c.level;
        EXPECT_EQ(b->transform()->Find("Lock")->gameObject()->activeInHierarchy(), !c.open) << c.level;
        EXPECT_EQ(b->transform()->Find("Star Slots")->gameObject()->activeInHierarchy(), c.open) << c.level;
    }
    // A tap on a locked level says what opens it.
    for (int level : {4, LevelTable::Shared().Count()}) {
        // A locked level's own button is not interactable, so the tap goes to a separate object
        // named after the level. For level 4 the hint must name level 3 as the one to complete.
        test::Press("Lock Tap " + std::to_string(level));
        EXPECT_EQ(test::Named("Locked Level Hint")->GetComponent<Text>()->text,
                  "Level " + std::to_string(level) + " opens when you complete level " + std::to_string(level - 1) + ".");
    }
}

}  // namespace
}  // namespace prowl

namespace prowl {
namespace {

TEST(MainMenuLinks, ALinkNoBrowserCanOpenIsNamedOnScreen) {
    test::MenuWorld w;
    w.ToMenuPastFirstRun();
    // Returning false for every address plays the part of a system where no browser starts.
    Application::SetUrlOpener([](const std::string&) { return false; });
    // Fetched while still hidden. The same pointer serves the whole test, since no scene is
    // reloaded in it.
    GameObject* box = test::Named("Link Notice Strip");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeInHierarchy());
    struct Case { const char* button; const char* address; };
    // Rate has no store app on a desktop; the others fail to open a browser.
    for (Case c : {Case{"More Games Button", "https://play.google.com/store/apps/developer"},
                   Case{"Rate Button", "https://play.google.com/store/apps/details?id="},
                   Case{"Policy Read", "/privacy-policy.php"}}) {
        // Policy Read belongs to the privacy panel, which stays closed after the first run, so
        // that panel is opened first.
        if (std::string(c.button) == "Policy Read") Press("Privacy Button");
        test::Press(c.button);
        w.Step();
        EXPECT_TRUE(box->activeInHierarchy()) << c.button;
        Text* t = test::Named("Link Notice Text")->GetComponent<Text>();
        EXPECT_NE(t->text.find("No browser could be opened"), std::string::npos) << c.button;
        // The strip may still be up from the case before, so the address is what ties the text to
        // this button. Only a part of it is compared, leaving the rest free to change.
        EXPECT_NE(t->text.find(c.address), std::string::npos) << t->text;
    }
    // A browser that was asked but may never come up: the page is still named.
    Application::SetUrlOpener([](const std::string&) { return true; });
    // The privacy panel is still open from the last case, so the button can be pressed directly.
    test::Press("Policy Read");
    w.Step();
    Text* t = test::Named("Link Notice Text")->GetComponent<Text>();
    EXPECT_NE(t->text.find("Opening in your browser"), std::string::npos) << t->text;
    EXPECT_NE(t->text.find("/privacy-policy.php"), std::string::npos) << t->text;
    w.StepSeconds(6.5f);
    EXPECT_FALSE(box->activeInHierarchy()) << "the notice goes after a few seconds";
}

}  // namespace
}  // namespace prowl
