// The menu is laid out from data/ui/main_menu.json in the data directory: an edited
// file changes what it names, and a broken or missing one leaves the built-in menu,
// every button still wired.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/menu_scene_fixture.hpp"
#include "scenes/level_data.hpp"

namespace prowl {
namespace {

using test::MenuWorld;
using test::Named;

// PROWL_DATA_DIR pointed at `dir` while it lives.
class DataDirFor {
public:
    explicit DataDirFor(const std::filesystem::path& dir) {
        LevelTable::Shared();  // the level and species tables stay the shipped ones
        if (const char* was = std::getenv("PROWL_DATA_DIR")) was_ = was;
        setenv("PROWL_DATA_DIR", dir.c_str(), 1);
    }
    ~DataDirFor() {
        if (was_.empty()) unsetenv("PROWL_DATA_DIR");
        else setenv("PROWL_DATA_DIR", was_.c_str(), 1);
    }

private:
    std::string was_;
};

TEST(MainMenuLayoutFile, AnEditedFileChangesWhatItNamesABrokenOneLeavesTheBuiltIn) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        const char* label;
        glm::vec2 size;
        const char* logged;
    };
    const Case cases[] = {
        {"edited", R"({"items": {"Play Button": {"text": "GO", "size": [300, 100]}}})", "GO", {300.f, 100.f}, nullptr},
        {"missing", nullptr, "PLAY", {400.f, 112.f}, "cannot be read"},
        {"not json", "{\"items\": ", "PLAY", {400.f, 112.f}, "is not a JSON object"},
        {"bad field", R"({"items": {"Play Button": {"size": "huge"}}})", "PLAY", {400.f, 112.f}, "'size' must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWorld w;
        std::filesystem::path dir = w.dataDir() / "game-data";
        std::filesystem::create_directories(dir / "ui");
        std::filesystem::copy_file(std::filesystem::path(PROWL_DATA_DIR) / "ui" / "menu_world.json",
                                   dir / "ui" / "menu_world.json");
        if (c.file) std::ofstream(dir / "ui" / "main_menu.json") << c.file;
        DataDirFor use(dir);
        w.ToMenuPastFirstRun();
        GameObject* play = Named("Play Button");
        ASSERT_NE(play, nullptr);
        Transform* label = play->transform()->Find("Play Button Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject()->GetComponent<Text>()->text, c.label);
        EXPECT_EQ(play->GetComponent<RectTransform>()->sizeDelta, c.size);
        if (c.logged) EXPECT_TRUE(w.Logged(LogLevel::Warning, c.logged)) << w.Problems();
        else EXPECT_EQ(w.Problems(), "");
        for (Button* b : test::AllOf<Button>(*SceneManager::GetActiveScene()))
            EXPECT_TRUE(b->onClick) << b->gameObject()->name << " has no action";
    }
}

}  // namespace
}  // namespace prowl
