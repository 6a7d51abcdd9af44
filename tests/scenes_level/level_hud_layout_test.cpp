// The level HUD as data/ui/level_hud.json lays it out: every button it makes is wired
// to an action, and a layout file in the data directory moves what it names while a bad
// field there is logged and keeps the built-in value.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/level_scene_fixture.hpp"
#include "ui/rect_transform.hpp"

namespace prowl::test {
namespace {

void ExpectEveryButtonWired(LevelScene& scene, const char* what) {
    int buttons = 0;
    for (GameObject* g : scene.world.scene().Objects())
        if (auto* b = g->GetComponent<Button>()) {
            if (!g->GetComponentInParent<Canvas>()) continue;
            ++buttons;
            EXPECT_TRUE(b->onClick || b->onPointerDown) << what << ": " << g->name << " does nothing";
        }
    EXPECT_GT(buttons, 30) << what;
}

TEST(LevelHudLayout, EveryButtonDoesSomething) {
    {
        LevelScene scene(4);
        ExpectEveryButtonWired(scene, "level 4");
        EXPECT_EQ(scene.Problems(), 0);
    }
    LevelScene scene(0, true);
    ExpectEveryButtonWired(scene, "free roaming");
    EXPECT_EQ(scene.Problems(), 0);
}

// PROWL_DATA_DIR at a folder holding only ui/level_hud.json, for one scene build.
class HudFile {
public:
    explicit HudFile(const std::string& text) {
        dir_ = std::filesystem::temp_directory_path() / ("prowl_hud_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "ui");
        std::ofstream(dir_ / "ui" / "level_hud.json") << text;
        ::setenv("PROWL_DATA_DIR", dir_.c_str(), 1);
    }
    ~HudFile() {
        ::unsetenv("PROWL_DATA_DIR");
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

struct HudFileCase {
    const char* name;
    const char* text;
    glm::vec2 pausePos;   // where the pause button ends up
    const char* logged;   // part of the warning, or empty
};

TEST(LevelHudLayout, AFileInTheDataFolderMovesWhatItNames) {
    const HudFileCase cases[] = {
        {"moved", R"({"items": {"PauseBtn": {"pos": [-420, -60]}}})", {-420.f, -60.f}, ""},
        {"bad field", R"({"items": {"PauseBtn": {"pos": "left"}}})", {-300.f, -54.f}, "'pos' must be"},
        {"not json", "{ items: ", {-300.f, -54.f}, "level_hud"},
    };
    for (const HudFileCase& c : cases) {
        HudFile file(c.text);
        LevelScene scene(2);
        GameObject* pause = scene.Find("PauseBtn");
        ASSERT_NE(pause, nullptr) << c.name;
        auto* rect = pause->GetComponent<RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, c.pausePos) << c.name;
        // What the file leaves out keeps its built-in place and size.
        EXPECT_EQ(rect->sizeDelta, glm::vec2(70.f, 70.f)) << c.name;
        EXPECT_NE(scene.Find("BiteBtn"), nullptr) << c.name;
        if (*c.logged) EXPECT_TRUE(scene.world.Logged(LogLevel::Warning, c.logged)) << c.name;
        else EXPECT_FALSE(scene.world.Logged(LogLevel::Warning, "layout")) << c.name;
    }
}

}  // namespace
}  // namespace prowl::test
