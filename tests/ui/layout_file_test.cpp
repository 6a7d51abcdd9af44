// The one reader of screen layouts: fields read over the built-in layout, every bad
// or missing piece logged and survived, and the shipped files clean and built in.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "ui/layout_file.hpp"

namespace prowl {
namespace {

using test::TestWorld;

// Box covers the single-value fields, Row the grid and its per-copy lists, and Stage the explicit
// spots and named maps. The expected values in the tests below are worked out from these numbers,
// so a change here has to be carried into them.
const char* const kBase = R"({
  "palette": {"leaf": "#56BA50", "veil": [0, 0, 0, 0.22]},
  "items": {
    "Box": {"anchor": [0, 1], "size": [400, 112], "pos": [250, -94], "color": "leaf", "sprite": "button",
            "text": "PLAY", "icon": "play", "fontSize": 30, "bold": true, "align": "MiddleLeft"},
    "Row": {"pos": [-420, 45], "step": [210, -190], "columns": 5, "colors": ["leaf", "#FF000080"],
            "texts": ["one", "two"], "text": "many"},
    "Stage": {"spots": [[1, 2], [3, 4]], "numbers": {"yaw": 215, "fov": 50}, "points": {"eye": [-1.3, 1.25, -4.4]}}
  }
})";

// Parsed over an empty LayoutFile, so whatever it holds came from kBase. It is returned by value,
// which gives each caller a layout of its own.
LayoutFile Base() { return LayoutFile::Parse(kBase, "base", LayoutFile{}); }

TEST(LayoutFile, ReadsEveryKindOfField) {
    // The world is set up before the parse, so the check for an empty log at the end covers the
    // parse as well.
    TestWorld world;
    LayoutFile f = Base();
    const LayoutItem& box = f.Item("Box");
    EXPECT_EQ(box.name, "Box");
    EXPECT_EQ(box.anchor, glm::vec2(0.f, 1.f));
    EXPECT_EQ(box.size, glm::vec2(400.f, 112.f));
    EXPECT_EQ(box.pos, glm::vec2(250.f, -94.f));
    // The item only names "leaf"; the palette turns it into #56BA50, and 0x56, 0xBA, 0x50 are 86,
    // 186, 80.
    EXPECT_EQ(box.color, Color32(86, 186, 80));  // exactly as the code's own colour
    EXPECT_EQ(box.sprite, "button");
    EXPECT_EQ(box.icon, "play");
    EXPECT_EQ(box.fontSize, 30);
    EXPECT_EQ(box.bold, true);
    EXPECT_FALSE(box.wrap.has_value());  // left out: the widget keeps its default
    EXPECT_EQ(box.align, TextAnchor::MiddleLeft);
    EXPECT_TRUE(world.logs.empty());
}

TEST(LayoutFile, NamedNumbersAndPointsMergeKeyByKey) {
    TestWorld world;
    // Laid over Base(), "yaw" goes from 215 to 90, "aim" is added beside "eye", and whatever the
    // text does not name stays.
    LayoutFile f = LayoutFile::Parse(R"({"items": {"Stage": {"numbers": {"yaw": 90}, "points": {"aim": [0, 1, 0]}}}})",
                                     "edited", Base());
    const LayoutItem& stage = f.Item("Stage");
    EXPECT_EQ(stage.Number("yaw"), 90.f);
    EXPECT_EQ(stage.Number("fov"), 50.f);  // not in the file: the built-in one
    EXPECT_EQ(stage.Point("eye"), glm::vec3(-1.3f, 1.25f, -4.4f));
    EXPECT_EQ(stage.Point("aim"), glm::vec3(0.f, 1.f, 0.f));
    // Checked before the lookups below, because asking for a missing name logs a warning of its
    // own.
    EXPECT_TRUE(world.logs.empty());
    // A missing name yields zero instead of failing, so a caller can go on with the result.
    EXPECT_EQ(stage.Number("nothing"), 0.f);
    EXPECT_EQ(stage.Point("nowhere"), glm::vec3(0.f));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "has no number 'nothing'"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "has no point 'nowhere'"));
    // A copy with a spot of its own sits there, past the spots on the row.
    EXPECT_EQ(stage.Spot(1), glm::vec2(3.f, 4.f));
    // Stage lists two spots and sets neither "pos" nor "step", so index 2 falls through to the row
    // rule and lands on the origin.
    EXPECT_EQ(stage.Spot(2), glm::vec2(0.f, 0.f));
}

TEST(LayoutFile, CopiesOfARowOrGridTakeTheirSpotColourAndText) {
    LayoutFile f = Base();
    const LayoutItem& row = f.Item("Row");
    EXPECT_EQ(row.Spot(0), glm::vec2(-420.f, 45.f));
    // Index 4 is the last of five columns: -420 + 4 * 210 = 420, still on the first row.
    EXPECT_EQ(row.Spot(4), glm::vec2(420.f, 45.f));
    // With five columns, 7 is row 1, column 2: x = -420 + 2 * 210 = 0 and y = 45 - 190 = -145.
    EXPECT_EQ(row.Spot(7), glm::vec2(0.f, -145.f));  // second row, third column
    LayoutItem c = row.Copy(1, "Row 2");
    EXPECT_EQ(c.name, "Row 2");
    // Index 1 takes the second entry of "colors", #FF000080, whose last pair is the alpha: 0x80 =
    // 128.
    EXPECT_EQ(c.color, Color32(255, 0, 0, 128));
    EXPECT_EQ(c.text, "two");
    EXPECT_EQ(row.Copy(5, "Row 6").text, "many");  // past the list: the single one
    LayoutItem line = row;
    line.columns = 0;
    // Without columns there is no wrapping and each index moves by the whole step on both axes: x
    // = -420 + 2 * 210 = 0, y = 45 - 2 * 190 = -335.
    EXPECT_EQ(line.Spot(2), glm::vec2(0.f, -335.f));
}

// Each bad field is logged and leaves the built-in value; the good field beside it is read.
TEST(LayoutFile, BadFieldsKeepTheBuiltInValue) {
    struct Case {
        const char* field;
        const char* value;
        const char* logged;
    };
    // The values fail in different ways: wrong length, wrong type, a number too large to accept
    // (1e30), five hex digits or non-hex ones, a name the palette lacks, a font size that is zero
    // or not whole, and a field name that does not exist. One bad element in a list or map is
    // enough to draw the warning.
    const Case cases[] = {
        {"size", "[400]", "'size' must be [x, y]"},
        {"size", "[1e30, 2]", "'size' must be [x, y]"},
        {"size", "\"big\"", "'size' must be [x, y]"},
        {"color", "\"#12345\"", "'color' must be"},
        {"color", "\"#GG0000\"", "'color' must be"},
        {"color", "\"nosuch\"", "'color' must be"},
        {"color", "[2, 0, 0]", "'color' must be"},
        {"fontSize", "0", "'fontSize' must be"},
        {"fontSize", "12.5", "'fontSize' must be"},
        {"bold", "1", "'bold' must be true or false"},
        {"align", "\"Middle\"", "'align' must be"},
        {"text", "7", "'text' must be a text"},
        {"sizee", "[1, 2]", "no field 'sizee'"},
        {"spots", "[[1, 2], [3]]", "'spots' must be a list of [x, y]"},
        {"numbers", "{\"yaw\": \"left\"}", "'numbers' must be an object of named numbers"},
        {"points", "{\"eye\": [1, 2]}", "'points' must be an object of named [x, y, z]"},
    };
    LayoutFile base = Base();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // A new world for each case keeps its log apart, so a warning from an earlier case cannot
        // satisfy this one.
        TestWorld world;
        // For the first case this builds {"items": {"Box": {"pos": [1, 2], "size": [400]}}}, so
        // the good field always comes before the bad one.
        std::string text = std::string(R"({"items": {"Box": {"pos": [1, 2], ")") + c.field + "\": " + c.value + "}}}";
        LayoutFile f = LayoutFile::Parse(text, "edited", base);
        const LayoutItem& box = f.Item("Box");
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged));
        // The built-in pos is (250, -94), so (1, 2) shows that the item was still read and not
        // dropped for its bad field.
        EXPECT_EQ(box.pos, glm::vec2(1.f, 2.f));
        EXPECT_EQ(box.size, glm::vec2(400.f, 112.f));
        EXPECT_EQ(box.color, Color32(86, 186, 80));
        EXPECT_EQ(box.fontSize, 30);
        EXPECT_EQ(box.bold, true);
        EXPECT_EQ(box.text, "PLAY");
    }
}

TEST(LayoutFile, BrokenFilesAndItemsLeaveTheBuiltInLayout) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The first three texts fail as a whole; the others are valid JSON with one piece of the wrong
    // kind, and the warning has to name that piece.
    const Case cases[] = {
        {"", "is not a JSON object"},
        {"{\"items\": {\"Box\": {\"pos\": [1, 2]", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {"{\"items\": []}", "'items' must be an object"},
        {"{\"items\": {\"Box\": 3}}", "must be an object"},
        {"{\"palette\": 3}", "'palette' must be an object"},
        {"{\"palette\": {\"leaf\": \"green\"}}", "palette colour 'leaf'"},
    };
    LayoutFile base = Base();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestWorld world;
        LayoutFile f = LayoutFile::Parse(c.text, "edited", base);
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged));
        // The same size means that no item was lost or added by the failed piece.
        EXPECT_EQ(f.Size(), base.Size());
        // The cut-off text already holds pos [1, 2] for Box, so this fails if part of a broken
        // file is applied.
        EXPECT_EQ(f.Item("Box").pos, glm::vec2(250.f, -94.f));
        // "green" is no colour, so "leaf" must keep its built-in value and Box with it.
        EXPECT_EQ(f.Item("Box").color, Color32(86, 186, 80));
    }
}

TEST(LayoutFile, AFilePaletteColourRecoloursTheItemsThatNameIt) {
    // Box names "leaf" again in the edited text, and that name has to resolve against the file's
    // palette, where black has replaced the built-in green.
    LayoutFile f = LayoutFile::Parse(R"({"palette": {"leaf": "#000000"}, "items": {"Box": {"color": "leaf"}}})",
                                     "edited", Base());
    EXPECT_EQ(f.Item("Box").color, Color32(0, 0, 0));
    EXPECT_EQ(f.Item("Box").size, glm::vec2(400.f, 112.f));
}

TEST(LayoutFile, AnUnknownItemIsLoggedOnceAndBlank) {
    TestWorld world;
    LayoutFile f = Base();
    const LayoutItem& a = f.Item("Nowhere");
    const LayoutItem& b = f.Item("Nowhere");
    // The blank made by the first lookup is kept and handed out again. That keeps the reference
    // `a` valid after the second call and the warning down to one.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.name, "Nowhere");
    EXPECT_EQ(a.size, glm::vec2(0.f));
    EXPECT_EQ(world.CountLogged("has no item 'Nowhere'"), 1);
}

// Binary mode keeps line endings as they are on disk, since the result is compared byte for byte.
// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every shipped layout reads without a warning and is the one built into the program.
TEST(LayoutFile, ShippedLayoutsAreCleanAndBuiltIn) {
    // Counts the layouts checked, because a folder without any would otherwise pass with nothing
    // compared.
    int seen = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(PROWL_DATA_DIR) / "ui")) {
        if (e.path().extension() != ".json") continue;
        // "main_menu.json" becomes "main_menu", the name that both the built-in text and Load go
        // by.
        std::string name = e.path().stem().string();
        SCOPED_TRACE(name);
        TestWorld world;
        // Any difference in bytes fails, so a change to a shipped file has to reach the built-in
        // text too.
        EXPECT_EQ(BuiltInLayoutText(name), ReadAll(e.path()));
        LayoutFile f = LayoutFile::Load(PROWL_DATA_DIR, name);
        EXPECT_GT(f.Size(), 0u);
        // Turns each logged line into a failure that shows its message, whatever its level.
        for (const test::LogLine& l : world.logs) ADD_FAILURE() << l.message;
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

TEST(LayoutFile, AMissingOrUnreadableFileGivesTheBuiltInLayout) {
    TestWorld world;
    // The path exists, so a check for existence alone would pass; it is the reading that has to
    // fail.
    std::filesystem::create_directories(world.dataDir() / "ui" / "main_menu.json");  // a directory, not a file
    LayoutFile missing = LayoutFile::Load(world.dataDir() / "nowhere", "main_menu");
    LayoutFile notFile = LayoutFile::Load(world.dataDir(), "main_menu");
    // One message for each of the two loads, the missing folder and the unreadable path.
    EXPECT_EQ(world.CountLogged("using the built-in layout"), 2);
    EXPECT_EQ(missing.Size(), LayoutFile::BuiltIn("main_menu").Size());
    EXPECT_EQ(notFile.Size(), LayoutFile::BuiltIn("main_menu").Size());
}

TEST(LayoutFile, AnEditedFileOverridesOnlyWhatItNames) {
    TestWorld world;
    const LayoutFile& builtIn = LayoutFile::BuiltIn("main_menu");
    ASSERT_TRUE(builtIn.Has("Play Button"));
    // An ofstream does not create folders, so without this the write below would fail silently.
    std::filesystem::create_directories(world.dataDir() / "ui");
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(world.dataDir() / "ui" / "main_menu.json") << R"({"items": {"Play Button": {"text": "GO"}}})";
    LayoutFile f = LayoutFile::Load(world.dataDir(), "main_menu");
    EXPECT_EQ(f.Item("Play Button").text, "GO");
    EXPECT_EQ(f.Item("Play Button").size, builtIn.Item("Play Button").size);
    // Overriding an item that exists must not add a second one.
    EXPECT_EQ(f.Size(), builtIn.Size());
}

}  // namespace
}  // namespace prowl
