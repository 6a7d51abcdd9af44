// Bad input on the real scenes: button actions with numbers and names that no button of
// the game passes, and stored values out of range. Each is ignored or logged, none throws
// or logs an error it should not, and the stored progress (memory and file) is untouched.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.hpp"
#include "engine/prefs.hpp"
#include "engine/prefs_file.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/levelmenu/pause.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/mainmenu/player_selection_script.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "support/level_scene_fixture.hpp"
#include "support/menu_scene_fixture.hpp"

namespace prowl::test {
namespace {

// The progress of a player well into the game.
const std::vector<std::pair<std::string, int>> kProgress = {
    {"TotalLevelsUnlock", 4}, {"TotalStars", 6500}, {"PrevLevel", 3}, {"Player_3", 1},
    {"SelectedDragon", 2},    {"1_Star_", 3},       {"2_Star_", 2},   {"SelectedCub", 1},
    {"SelectedHome", 2},      {"Weather", 1},       {"Hours", 18},
};

void StoreProgress() {
    for (const auto& [k, v] : kProgress) Prefs::SetInt(k, v);
    ASSERT_TRUE(Prefs::Save());
}

PrefsContent OnDisk() {
    std::ifstream in(Prefs::FilePath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    PrefsContent c;
    EXPECT_EQ(ParsePrefs(s.str(), c), PrefsReadResult::Ok) << "settings file unreadable";
    return c;
}

// The progress keys read the same in memory and in the file.
void ExpectProgressKept(const std::string& row) {
    Prefs::FlushIfDirty();
    PrefsContent file = OnDisk();
    for (const auto& [k, v] : kProgress) {
        EXPECT_EQ(Prefs::GetInt(k, -1), v) << row << ": " << k << " changed";
        auto it = file.ints.find(k);
        EXPECT_TRUE(it != file.ints.end() && it->second == v) << row << ": " << k << " changed on disk";
    }
    EXPECT_FALSE(Prefs::HasKey("Player_2")) << row;
    EXPECT_FALSE(Prefs::HasKey("Player_4")) << row;
}

struct Row {
    std::string name;
    std::function<void()> act;
    std::string expectLogged;  // in "[category] message"; empty: ignored without a word
};

// Runs each row after the last, a second of frames after it (pop-up routines, the
// end-of-frame write), and checks the row's log line and the progress.
void RunRows(TestWorld& w, const std::vector<Row>& rows, const std::function<void(const Row&)>& after = {}) {
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        size_t from = w.logs.size();
        EXPECT_NO_THROW(r.act());
        w.StepSeconds(1.2f);
        bool found = r.expectLogged.empty();
        for (size_t i = from; i < w.logs.size(); ++i) {
            const LogLine& l = w.logs[i];
            std::string line = "[" + l.category + "] " + l.message;
            if (!r.expectLogged.empty() && line.find(r.expectLogged) != std::string::npos) found = true;
            else if (l.level == LogLevel::Error) ADD_FAILURE() << "error logged: [" << l.category << "] " << l.message;
        }
        EXPECT_TRUE(found) << "expected a line with '" << r.expectLogged << "'";
        ExpectProgressKept(r.name);
        if (after) after(r);
    }
}

class MenuBadInput : public ::testing::Test {
protected:
    void SetUp() override {
        LevelController::SelectedLevel = 0;
        StoreProgress();
        w.ToMenu();
        ASSERT_EQ(w.Active(), "MainMenu");
        ui = FindObjectOfType<UI_Controller>(true);
        levels = FindObjectOfType<LevelController>(true);
        browse = FindObjectOfType<PlayerSelection_Script>(true);
        ASSERT_TRUE(ui && levels);
        // A menu without its show models still has to survive the browsing buttons.
        if (!browse) browse = w.Make("Browse")->AddComponent<PlayerSelection_Script>();
        // The level list and the shop open, as a player would have them before pressing.
        ui->EnablePopUp("Levels");
        w.Step(2);
    }
    MenuWorld w{false};  // unknown to the menu: the level scenes (only unknown names load here)
    UI_Controller* ui = nullptr;
    LevelController* levels = nullptr;
    PlayerSelection_Script* browse = nullptr;
};

TEST_F(MenuBadInput, ButtonActionsOutOfRangeAreIgnoredOrLogged) {
    Button* exitBtn = ui->playerExitBtn ? ui->playerExitBtn->GetComponent<Button>() : nullptr;
    const std::vector<Row> rows = {
        {"level 0", [&] { levels->LevelClicked(0); }, "no level 0"},
        {"level 11", [&] { levels->LevelClicked(11); }, "no level 11"},
        {"level -1", [&] { levels->LevelClicked(-1); }, "no level -1"},
        {"purchase 9", [&] { ui->PurchasePlayer(9); }, ""},
        {"purchase 1", [&] { ui->PurchasePlayer(1); }, ""},
        {"purchase -2", [&] { ui->PurchasePlayer(-2); }, ""},
        {"selected player 0", [&] { ui->SelectedPlayer(0); }, "no character 0"},
        {"selected player 5", [&] { ui->SelectedPlayer(5); }, "no character 5"},
        {"preview 0", [&] { ui->OnImgClick(0); }, "shop show model"},
        {"preview 7", [&] { ui->OnImgClick(7); }, "shop show model"},
        {"info 0", [&] { ui->LockedSelectedPlayer(0); }, ""},
        {"cub 4", [&] { ui->SelectedCub(4); }, "no cub choice 4"},
        {"home -1", [&] { ui->SelectedHome(-1); }, "no home choice -1"},
        {"weather 3", [&] { ui->ChangeWeather(3); }, ""},
        {"weather -1", [&] { ui->ChangeWeather(-1); }, ""},
        {"browse 2", [&] { browse->LockedSelectedPlayer(2); }, ""},
        {"browse model 0", [&] { browse->ChangeCamera_And_Butns(0); }, "[shop]"},
        {"browse model 9", [&] { browse->ChangeCamera_And_Butns(9); }, "[shop]"},
        {"pop-up unknown", [&] { ui->EnablePopUp("Shop"); }, ""},
        {"pop-up case", [&] { ui->EnablePopUp("setting"); }, ""},
        {"pop-up spaces", [&] { ui->EnablePopUp("Levels "); }, ""},
        {"pop-up empty", [&] { ui->EnablePopUp(""); }, ""},
        {"link 0", [&] { ui->LinkForNewGames(0); }, ""},
        {"link 4", [&] { ui->LinkForNewGames(4); }, ""},
        {"scene unknown", [&] { SceneManager::LoadScene("Level11"); }, "no scene named 'Level11'"},
        {"scene unknown async", [&] { SceneManager::LoadSceneAsync("mainmenu"); }, "no scene named 'mainmenu'"},
        {"scene empty", [&] { SceneManager::LoadScene(""); }, "no scene named ''"},
    };
    RunRows(w, rows, [&](const Row& r) {
        EXPECT_EQ(w.Active(), "MainMenu") << r.name;
        EXPECT_EQ(LevelController::SelectedLevel, 0) << r.name;
        EXPECT_FALSE(Prefs::HasKey("LevelNo")) << r.name;
        EXPECT_FALSE(levels->Loading_img->activeSelf()) << r.name;
        EXPECT_TRUE(w.opened.empty()) << r.name;
        if (exitBtn && r.name.starts_with("purchase")) {
            EXPECT_TRUE(exitBtn->interactable) << r.name << ": the shop's way back stays open";
        }
    });
}

// The level scene built over the stored progress, as a load builds it.
struct Level {
    explicit Level(int level) {
        StoreProgress();
        LevelController::SelectedLevel = level;
        world.Build([](Scene& s) { BuildLevelScene(s, ShippedLevels(), false); }, "GamePlay");
        world.Step(1, 0.02f);
    }
    void Tap(const std::string& name) {
        GameObject* g = GameObject::Find(name);
        Button* b = g ? g->GetComponent<Button>() : nullptr;
        ASSERT_NE(b, nullptr) << name;
        if (b->onClick) b->onClick();
    }
    TestWorld world;
};

TEST(LevelBadInput, ButtonActionsOutOfRangeAreIgnoredOrLogged) {
    Level scene(3);
    auto* pause = FindObjectOfType<Pause>(true);
    auto* cams = FindObjectOfType<CameraChange_OnClick>(true);
    ASSERT_TRUE(pause && cams);
    ASSERT_FALSE(cams->cameras.empty());
    scene.Tap("ObjectivePlayBtn");
    Application::SetQualityLevel(3);
    auto camerasShown = [&] {
        int n = 0;
        for (auto& c : cams->cameras) n += c && c->activeSelf();
        return n;
    };
    const int cameraCount = int(cams->cameras.size());
    std::vector<Row> rows = {
        {"quality 7", [&] { pause->QualityChangeClick(7); }, ""},
        {"quality -1", [&] { pause->QualityChangeClick(-1); }, ""},
        {"fire button 2", [&] { pause->LockedFireBtns(2); }, ""},
        {"weather 7", [&] { cams->WeatherCheck(7); }, ""},
        {"camera step 5", [&] { cams->ChangeCamera(5); }, ""},
        {"camera step -3", [&] { cams->ChangeCamera(-3); }, ""},
        {"scene unknown", [&] { pause->loadLevel("GamePlay2"); }, "no scene named 'GamePlay2'"},
    };
    // One step at a time, twice around the list and past its end.
    for (int i = 0; i < 2 * cameraCount + 1; ++i)
        rows.push_back({"camera step 1 #" + std::to_string(i), [&] { cams->ChangeCamera(1); }, ""});
    RunRows(scene.world, rows, [&](const Row& r) {
        EXPECT_EQ(Application::GetQualityLevel(), 3) << r.name;
        EXPECT_LE(camerasShown(), 1) << r.name;
        EXPECT_FALSE(pause->Loading_img->activeSelf()) << r.name;
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay") << r.name;
    });
    EXPECT_EQ(camerasShown(), 1);  // back in the list after the steps of one
}

// The level scene entered with a selected level no path sets: it plays level 1 and
// leaves the progress alone.
TEST(LevelBadInput, SelectedLevelOutOfRangeBuildsAndRuns) {
    for (int level : {0, 11, -1}) {
        SCOPED_TRACE(level);
        Level scene(level);
        scene.Tap("ObjectivePlayBtn");
        EXPECT_NO_THROW(scene.world.StepSeconds(2.f, 0.02f));
        for (const LogLine& l : scene.world.logs)
            EXPECT_NE(l.level, LogLevel::Error) << "[" << l.category << "] " << l.message;
        EXPECT_EQ(LevelController::SelectedLevel, 1);
        EXPECT_TRUE(scene.world.Logged("using 1"));
        ExpectProgressKept("selected level " + std::to_string(level));
    }
}

// Stored values out of range, written into the settings file before the game starts.
struct StoredCase {
    std::string name;
    std::string file;          // the settings file the game finds
    std::string expectLogged;  // a line the start-up or the menu logs; empty: none needed
    int openLevels;            // level buttons open in the menu
    int playLevel;             // the level the play button selects
    std::vector<std::pair<std::string, int>> kept;  // read back after the menu, and on disk
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredBadValues : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredBadValues, MenuAndLevelStartAndKeepTheProgress) {
    const StoredCase& c = GetParam();
    MenuWorld w;  // the play button loads a stand-in; the real level scene is built below
    std::ofstream(Prefs::FilePath(), std::ios::binary | std::ios::trunc) << c.file;
    w.RestartPrefs();
    LevelController::SelectedLevel = 0;
    EXPECT_NO_THROW(w.ToMenu());
    ASSERT_EQ(w.Active(), "MainMenu");
    auto* ui = FindObjectOfType<UI_Controller>(true);
    auto* levels = FindObjectOfType<LevelController>(true);
    ASSERT_TRUE(ui && levels);
    ui->EnablePopUp("Levels");
    w.Step(2);
    int open = 0;
    for (auto& b : levels->levelsList) open += b && b->interactable;
    EXPECT_EQ(open, c.openLevels);
    levels->StartGame();
    EXPECT_EQ(LevelController::SelectedLevel, c.playLevel);
    w.Step(1);
    Prefs::FlushIfDirty();
    if (!c.expectLogged.empty()) {
        EXPECT_TRUE(w.Logged(c.expectLogged)) << w.Problems();
    }
    for (const LogLine& l : w.logs) EXPECT_NE(l.level, LogLevel::Error) << l.message;
    PrefsContent file = OnDisk();
    for (const auto& [k, v] : c.kept) {
        EXPECT_EQ(Prefs::GetInt(k, -999), v) << k;
        EXPECT_EQ(file.ints.count(k) ? file.ints.at(k) : -999, v) << k << " on disk";
    }

    // The level scene over the same settings: it builds and runs.
    TestWorld level;
    std::ofstream(Prefs::FilePath(), std::ios::binary | std::ios::trunc) << SerializePrefs(file);
    level.RestartPrefs();
    LevelController::SelectedLevel = c.playLevel;
    EXPECT_NO_THROW(level.Build([](Scene& s) { BuildLevelScene(s, ShippedLevels(), false); }, "GamePlay"));
    EXPECT_NO_THROW(level.StepSeconds(1.f, 0.02f));
    for (const LogLine& l : level.logs) EXPECT_NE(l.level, LogLevel::Error) << l.message;
    for (const auto& [k, v] : c.kept) EXPECT_EQ(Prefs::GetInt(k, -999), v) << k << " in the level";
}

std::string File(const std::string& ints, const std::string& strings = "") {
    return R"({"version":1,"ints":{)" + ints + R"(},"strings":{)" + strings + "}}";
}

INSTANTIATE_TEST_SUITE_P(
    Reliability, StoredBadValues,
    ::testing::Values(
        StoredCase{"SelectedDragon9", File(R"("SelectedDragon":9,"TotalLevelsUnlock":2,"TotalStars":700)"), "", 2, 2,
                   {{"SelectedDragon", 9}, {"TotalLevelsUnlock", 2}, {"TotalStars", 700}}},
        StoredCase{"TotalLevelsUnlock99", File(R"("TotalLevelsUnlock":99,"TotalStars":40)"), "99 levels open", 10, 10,
                   {{"TotalLevelsUnlock", 99}, {"TotalStars", 40}}},
        // Below the first level nothing could ever be opened again: the menu starts it over at 1.
        StoredCase{"TotalLevelsUnlockMinus3", File(R"("TotalLevelsUnlock":-3,"TotalStars":900,"3_Star_":2)"),
                   "TotalLevelsUnlock -3", 1, 1, {{"TotalLevelsUnlock", 1}, {"TotalStars", 900}, {"3_Star_", 2}}},
        // A value of the wrong type is dropped (the file is kept aside); every other key is read.
        StoredCase{"StringsInIntegerKeys",
                   File(R"("TotalLevelsUnlock":5,"TotalStars":"lots","SelectedDragon":"2","Player_2":1)"),
                   "wrong type", 5, 5, {{"TotalLevelsUnlock", 5}, {"Player_2", 1}}},
        StoredCase{"StringSectionHoldsIntegerKeys",
                   File(R"("TotalLevelsUnlock":3)", R"("TotalStars":"6500","SelectedDragon":"x")"), "", 3, 3,
                   {{"TotalLevelsUnlock", 3}}},
        StoredCase{"NumbersOutOfInt", File(R"("TotalLevelsUnlock":4,"TotalStars":18446744073709551613,"Hours":-1e3)"),
                   "wrong type", 4, 4, {{"TotalLevelsUnlock", 4}}},
        // One number beyond double range makes the whole text invalid JSON to the reader.
        StoredCase{"NumberBeyondDoubleRange",
                   R"({"version":1,"ints":{"TotalStars":9000,"TotalLevelsUnlock":8},"strings":{},"note":1e400})",
                   "out of range", 8, 8, {{"TotalLevelsUnlock", 8}, {"TotalStars", 9000}}},
        StoredCase{"NotJson", "{\"version\":1,\"ints\":{\"TotalLevelsUnlock\":6", "not valid JSON", 1, 1,
                   {{"TotalLevelsUnlock", 1}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace prowl::test
