// The level list follows the level table: the grid flows its rows and columns from the
// count, and levels past a page go on pages the arrows turn.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/flow/level_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "scenes/level_data.hpp"
#include "scenes/level_pages.hpp"
#include "support/menu_scene_fixture.hpp"
#include "ui/rect_transform.hpp"

namespace prowl::test {
namespace {

TEST(LevelGrid, FlowsRowsAndColumnsFromTheCount) {
    // Five columns by two rows about the centre (0, -50), with 210 between columns and -190
    // between rows, so y falls row by row. Level 0 of 10 is two columns left and half a row up: x
    // = -2 * 210 = -420, y = -50 + 95 = 45.
    const LevelGrid grid{5, 2, {0.f, -50.f}, {210.f, -190.f}};
    struct Case {
        int count, level;  // 0-based level of `count`
        glm::vec2 at;
    };
    // The last of 7 is third in a second row that keeps the first row's left edge: x = -315 + 2 *
    // 210 = 105. Level 13 of 14 is placed among page two's four alone, 1.5 columns right of
    // centre: 315.
    const Case cases[] = {
        {10, 0, {-420, 45}},  {10, 4, {420, 45}},   {10, 9, {420, -145}},  // a full page: the layout's own spots
        {4, 0, {-315, -50}},  {4, 3, {315, -50}},                          // one row, centred
        {7, 0, {-315, 45}},   {7, 6, {105, -145}},                         // two rows of four and three
        {1, 0, {0, -50}},                                                  // alone in the middle
        {14, 9, {420, -145}}, {14, 10, {-315, -50}}, {14, 13, {315, -50}}, // a second page of four
    };
    for (const Case& c : cases) {
        const glm::vec2 at = grid.Spot(c.level, c.count);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.level << " of " << c.count;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.level << " of " << c.count;
    }
    // Pages round up: the eleventh level starts a second page and the twenty-first a third.
    EXPECT_EQ(grid.Pages(10), 1);
    EXPECT_EQ(grid.Pages(11), 2);
    EXPECT_EQ(grid.Pages(21), 3);
}

// The menu of a content folder with more levels than a page holds.
class GrownLevelList : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(world_.dataDir()) / "content";
        std::filesystem::create_directories(dir_);
        std::ifstream in(std::filesystem::path(PROWL_DATA_DIR) / "levels.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        // Held as a copy, because pushing into the array below may move its elements.
        const nlohmann::json last = doc["levels"].back();
        count_ = int(doc["levels"].size());
        for (int i = 0; i < 4; ++i, ++count_) doc["levels"].push_back(last);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the table is pointed at its folder.
        std::ofstream(dir_ / "levels.json") << doc.dump();
        LevelTable::UseContentDir(dir_);
    }
    // The table is shared between tests, so the grown folder is dropped again here.
    void TearDown() override { LevelTable::UseContentDir({}); }

    MenuWorld world_;
    std::filesystem::path dir_;
    int count_ = 0;
};

UI_Controller* Ui() { return FindObjectOfType<UI_Controller>(); }

LevelPages* Pages() {
    GameObject* panel = Ui()->levelSelection_Panel.get();
    return panel ? panel->GetComponent<LevelPages>() : nullptr;
}

TEST_F(GrownLevelList, EveryLevelHasAButtonOnAPageTheArrowsTurn) {
    ASSERT_EQ(LevelTable::Shared().Count(), count_);
    // With every level open, the newest open one is the last, which sits on page two.
    keys::Set(keys::TotalLevelsUnlock, count_);
    world_.ToMenuPastFirstRun();
    Ui()->EnablePopUp("Levels");
    world_.Step();
    LevelController* list = Ui()->levelSelection_Panel.get()->GetComponent<LevelController>();
    ASSERT_EQ(int(list->levelsList.size()), count_);
    LevelPages* pages = Pages();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->pages.size(), 2u);
    EXPECT_EQ(pages->current(), 1) << "opens on the newest open level's page";
    Button* last = list->levelsList.back().get();
    EXPECT_TRUE(last->gameObject()->activeInHierarchy());
    EXPECT_TRUE(last->interactable);
    EXPECT_FALSE(list->levelsList.front()->gameObject()->activeInHierarchy());

    Press(pages->next.get());
    EXPECT_EQ(pages->current(), 0) << "past the last page comes the first";
    EXPECT_TRUE(list->levelsList.front()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(last->gameObject()->activeInHierarchy());
    Press(pages->previous.get());
    EXPECT_EQ(pages->current(), 1);

    Press(last);
    EXPECT_EQ(LevelController::SelectedLevel, count_) << "the added level opens from the list";
    EXPECT_EQ(world_.Problems(), "");
}

TEST_F(GrownLevelList, ShippedCountHasNoPages) {
    // Undoes SetUp's folder before the menu is built. The shipped levels fit one page, so neither
    // the pager nor its arrow should exist.
    LevelTable::UseContentDir({});
    world_.ToMenuPastFirstRun();
    EXPECT_EQ(Pages(), nullptr);
    EXPECT_EQ(Named("Level Page Next"), nullptr);
}

}  // namespace
}  // namespace prowl::test
