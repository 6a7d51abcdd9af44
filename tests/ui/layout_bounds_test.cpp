// A layout's values keep to the ranges of the builder that reads it: positions within
// the screen, sizes above zero where the built-in layout has them so, named numbers
// within the builder's table, texts a few kilobytes. Each value out of range is warned
// about once and becomes the nearest bound (a zero size: the built-in one).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "ui/layout_file.hpp"

namespace prowl {
namespace {

using test::TestWorld;

// The base layout that the edited files are laid over. Box has a non-zero size and font size, so a
// zero there falls back to 400, 112 or 30, while Strip is built in with width 0, which makes zero
// a legal width for it.
const char* const kBase = R"({"items": {
    "Box": {"anchor": [0, 1], "size": [400, 112], "pos": [250, -94], "fontSize": 30},
    "Strip": {"size": [0, 60]},
    "Nature": {"numbers": {"resolution": 57, "trees": 90}, "points": {"eye": [1, 2, 3]}, "spots": [[1, 2]]}}})";

LayoutBounds Bounds() {
    LayoutBounds b;
    // Each entry is item, number, lowest and highest value. The empty item name makes the trees
    // range hold for any item; a number listed in neither entry, such as grass, still meets a
    // general limit of 10000.
    b.numbers = {{"Nature", "resolution", 8.f, 128.f}, {"", "trees", 0.f, 400.f}};
    return b;
}

struct BoundCase {
    const char* name;
    const char* item;  // the item's object in the edited file
    // Reads the one checked value as a float. The lambdas in the table capture the local helpers
    // box and nature by reference, so a case must not outlive the test body.
    std::function<float(const LayoutFile&)> value;
    float want;
};

TEST(LayoutBounds, OutOfRangeTakesTheNearestBoundWithOneWarning) {
    auto box = [](const LayoutFile& f) -> const LayoutItem& { return f.Item("Box"); };
    auto nature = [](const LayoutFile& f) -> const LayoutItem& { return f.Item("Nature"); };
    const BoundCase cases[] = {
        {"pos far right", R"("Box": {"pos": [1e5, 0]})", [&](auto& f) { return box(f).pos.x; }, 1600.f},
        {"pos far down", R"("Box": {"pos": [0, -99999]})", [&](auto& f) { return box(f).pos.y; }, -720.f},
        {"step", R"("Box": {"step": [0, 5000]})", [&](auto& f) { return box(f).step.y; }, 720.f},
        {"anchor", R"("Box": {"anchor": [3, 0.5]})", [&](auto& f) { return box(f).anchor.x; }, 1.f},
        {"size zero", R"("Box": {"size": [0, 0]})", [&](auto& f) { return box(f).size.x; }, 400.f},
        {"size negative", R"("Box": {"size": [400, -5]})", [&](auto& f) { return box(f).size.y; }, 112.f},
        {"size huge", R"("Box": {"size": [1e5, 112]})", [&](auto& f) { return box(f).size.x; }, 3200.f},
        {"size zero built in", R"("Strip": {"size": [-3, 60]})", [](auto& f) { return f.Item("Strip").size.x; }, 0.f},
        {"font size", R"("Box": {"fontSize": 0})", [&](auto& f) { return float(box(f).fontSize); }, 30.f},
        {"resolution", R"("Nature": {"numbers": {"resolution": 3000}})",
         [&](auto& f) { return nature(f).numbers.at("resolution"); }, 128.f},
        {"number of any item", R"("Nature": {"numbers": {"trees": -1e6}})",
         [&](auto& f) { return nature(f).numbers.at("trees"); }, 0.f},
        {"unlisted number", R"("Nature": {"numbers": {"grass": 1e6}})",
         [&](auto& f) { return nature(f).numbers.at("grass"); }, 10000.f},
        {"point", R"("Nature": {"points": {"eye": [0, 0, 1e5]}})", [&](auto& f) { return nature(f).points.at("eye").z; },
         1000.f},
        {"spot", R"("Nature": {"spots": [[-1e5, 0]]})", [&](auto& f) { return nature(f).spots.at(0).x; }, -1600.f},
    };
    const LayoutFile base = LayoutFile::Parse(kBase, "base", LayoutFile{});
    for (const BoundCase& c : cases) {
        TestWorld world;
        // Each case supplies only the fields it changes, and the base fills in the rest. With
        // "pos": [1e5, 0], x comes back as 1600 and Box keeps its other built-in values.
        LayoutFile f = LayoutFile::Parse(std::string(R"({"items": {)") + c.item + "}}", "edited", base, Bounds());
        EXPECT_EQ(c.value(f), c.want) << c.name;
        // The world is new for each case, so its log holds this parse alone. A pair counts as one
        // value: size [0, 0] has two bad components but gives one warning.
        EXPECT_EQ(world.logs.size(), 1u) << c.name;
    }
    // Values inside their ranges pass without a word.
    TestWorld world;
    // The bounds themselves are allowed: x -1600, y 720, resolution 8 and trees 400 sit exactly on
    // them, and Strip keeps its zero width without a warning.
    LayoutFile f = LayoutFile::Parse(
        R"({"items": {"Box": {"pos": [-1600, 720], "size": [1, 1], "anchor": [1, 0]}, "Strip": {"size": [0, 1]},
                      "Nature": {"numbers": {"resolution": 8, "trees": 400}}}})",
        "edited", base, Bounds());
    EXPECT_EQ(f.Item("Box").pos, glm::vec2(-1600.f, 720.f));
    EXPECT_EQ(f.Item("Nature").numbers.at("resolution"), 8.f);
    EXPECT_TRUE(world.logs.empty());
}

TEST(LayoutBounds, LongTextsAreCut) {
    TestWorld world;
    const std::string label(10'000'000, 'x');
    // No bounds are passed here, so the text limit holds without a builder's table.
    LayoutFile f = LayoutFile::Parse(R"({"items": {"Box": {"text": ")" + label + R"(", "texts": [")" + label + R"("]}}})",
                                     "edited", LayoutFile::Parse(kBase, "base", LayoutFile{}));
    EXPECT_EQ(f.Item("Box").text.size(), 4096u);
    EXPECT_EQ(f.Item("Box").texts.at(0).size(), 4096u);
    // Both the text and the list entry are cut to 4096 bytes, yet together they give a single
    // warning.
    EXPECT_EQ(world.logs.size(), 1u);
}

}  // namespace
}  // namespace prowl
