// A content folder of one's own (--content): a level and a species added by data alone
// are played; the level count, --level and --levels follow the folder's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/level_data.hpp"
#include "support/run_prowl.hpp"

namespace prowl::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The shipped levels and species plus one level of a new species, the only files in `dir`.
void WriteGrownContent(const fs::path& dir) {
    fs::create_directories(dir);
    json levels = ReadJson(fs::path(PROWL_DATA_DIR) / "levels.json");
    levels["levels"].push_back(json::parse(R"({
        "title": "Gazelle Flats", "hint": "Quick gazelles, a zebra herd, two hyenas.", "timer": 150, "target": 6,
        "starReward": 2600, "center": [-60, -70], "radius": 22, "start": [-45, -55], "startYaw": -135,
        "animals": [{"species": "zebra", "count": 4, "herd": 1}, {"species": "gazelle", "count": 3, "herd": 2},
                    {"species": "hyena", "count": 2}]})"));
    std::ofstream(dir / "levels.json") << levels.dump(1);
    json species = ReadJson(fs::path(PROWL_DATA_DIR) / "species.json");
    species["species"].push_back(json::parse(R"({"name": "gazelle", "model": "deer", "size": 0.8,
        "coat": {"color": [0.82, 0.6, 0.36]}, "health": 70, "runSpeed": 5.6})"));
    std::ofstream(dir / "species.json") << species.dump(1);
}

TEST(ContentDir, AGrownTableIsCountedPlayedAndBounded) {
    ProwlDir dir;
    const fs::path content = dir.path() / "content";
    WriteGrownContent(content);
    const int shipped = LevelTable::BuiltIn().Count();
    const std::string added = std::to_string(shipped + 1);

    ProwlRun count = dir.Run({"--count-levels", "--content", content.string()});
    EXPECT_EQ(count.exitCode, 0);
    EXPECT_EQ(count.out, added + "\n");
    EXPECT_EQ(dir.Run({"--count-levels"}).out, std::to_string(shipped) + "\n");

    // The added level builds clean: no unknown species, model or layout on the way.
    ProwlRun level = dir.Run({"--headless", "--frames", "30", "--scene", "GamePlay", "--level", added, "--content",
                              content.string()},
                             true);
    EXPECT_EQ(level.exitCode, 0) << level.out;
    EXPECT_EQ(level.out.find("[warning]"), std::string::npos) << level.out;
    EXPECT_EQ(level.out.find("[error]"), std::string::npos) << level.out;

    struct Refused {
        const char* what;
        std::vector<std::string> args;
    };
    const Refused refused[] = {
        {"a level past the shipped table", {"--headless", "--frames", "1", "--level", added}},
        {"a level past the folder's table",
         {"--headless", "--frames", "1", "--level", std::to_string(shipped + 2), "--content", content.string()}},
        {"a bot range past the shipped table", {"--autoplay", "--headless", "--frames", "1", "--levels", "1-" + added}},
        {"a folder that is not there", {"--headless", "--frames", "1", "--content", (dir.path() / "nowhere").string()}},
    };
    for (const Refused& r : refused) EXPECT_EQ(dir.Run(r.args).exitCode, 2) << r.what;
}

// The list opens on the newest open level's page; the bot turns back to an earlier one.
TEST(ContentDir, TheBotTurnsTheLevelListsPages) {
    ProwlDir dir;
    const fs::path content = dir.path() / "content";
    fs::create_directories(content);
    json levels = ReadJson(fs::path(PROWL_DATA_DIR) / "levels.json");
    for (int i = 0; i < 4; ++i) levels["levels"].push_back(levels["levels"][0]);
    std::ofstream(content / "levels.json") << levels.dump(1);
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "prefs.json")
        << R"({"ints": {"TotalLevelsUnlock": )" << levels["levels"].size() << R"(}, "strings": {}, "version": 1})";

    ProwlRun run = dir.Run({"--autoplay", "--headless", "--levels", "1", "--seed", "1", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("level  1  completed"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace prowl::test
