// Every field of the level table keeps to its range: a value outside it is warned about
// once and leaves the built-in value; the animals of a level and its texts have a size
// the game can carry.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "scenes/level_data.hpp"
#include "support/harness.hpp"

namespace prowl::test {
namespace {

int Warnings(const TestWorld& w) {
    int n = 0;
    for (const auto& l : w.logs) n += l.level == LogLevel::Warning;
    return n;
}

struct FieldCase {
    const char* name;
    std::string text;                                // a whole levels file
    std::function<double(const LevelTable&)> field;  // the value read
};

// A whole file: `top` fields beside the built-in number of levels whose second is `level2` and
// whose first is `level1` (the others keep theirs).
std::string Doc(const std::string& top, const std::string& level1 = "{}", const std::string& level2 = "{}") {
    std::string levels = level1 + "," + level2;
    for (int i = 2; i < LevelTable::BuiltIn().Count(); ++i) levels += ",{}";
    return "{" + top + (top.empty() ? "" : ",") + R"("levels": [)" + levels + "]}";
}
std::string Level1(const std::string& level) { return Doc("", level); }

TEST(LevelFieldBounds, OutOfRangeKeepsTheBuiltInValueWithOneWarning) {
    const auto l1 = [](auto get) { return [get](const LevelTable& t) { return double(get(t.levels[0])); }; };
    const FieldCase cases[] = {
        {"timer low", Level1(R"({"timer": 2})"), l1([](const LevelTuning& l) { return l.timer; })},
        {"timer high", Level1(R"({"timer": 1e9})"), l1([](const LevelTuning& l) { return l.timer; })},
        {"target 0", Level1(R"({"target": 0})"), l1([](const LevelTuning& l) { return l.target; })},
        {"target huge", Level1(R"({"target": 1e12})"), l1([](const LevelTuning& l) { return l.target; })},
        {"stars", Level1(R"({"starReward": -5})"), l1([](const LevelTuning& l) { return l.starReward; })},
        {"radius", Level1(R"({"radius": 1e6})"), l1([](const LevelTuning& l) { return l.radius; })},
        {"yaw", Level1(R"({"startYaw": 1e30})"), l1([](const LevelTuning& l) { return l.startYaw; })},
        {"thirst", Level1(R"({"thirstPerTick": -1})"), l1([](const LevelTuning& l) { return l.thirstPerTick; })},
        {"start", Level1(R"({"start": [1e5, 0]})"), l1([](const LevelTuning& l) { return l.start.x; })},
        {"center", Level1(R"({"center": [0, -1e6]})"), l1([](const LevelTuning& l) { return l.center.y; })},
        {"notice", Level1(R"({"predators": {"notice": 1e4}})"),
         l1([](const LevelTuning& l) { return l.predators.notice; })},
        {"damage", Level1(R"({"predators": {"damage": -1}})"),
         l1([](const LevelTuning& l) { return l.predators.damage; })},
        {"free timer", Doc(R"("freeMode": {"timer": 0})"), [](const LevelTable& t) { return double(t.freeModeTimer); }},
        {"seed", Doc(R"("world": {"seed": -4})"), [](const LevelTable& t) { return double(t.world.seed); }},
        {"trees", Doc(R"("world": {"trees": 1e7})"), [](const LevelTable& t) { return double(t.world.trees); }},
        {"pond", Doc(R"("world": {"pondRadius": 0})"), [](const LevelTable& t) { return double(t.world.pondRadius); }},
        {"den yaw", Doc(R"("den": {"yaw": 9999})"), [](const LevelTable& t) { return double(t.den.yaw); }},
        {"fire count", Doc(R"("helpers": {"fire": {"count": 1000}})"), [](const LevelTable& t) { return double(t.fire.count); }},
        {"launcher zone", Doc(R"("helpers": {"launcher": {"zone": 0}})"),
         [](const LevelTable& t) { return double(t.launcher.zone); }},
    };
    const LevelTable builtIn = LevelTable::BuiltIn();
    for (const FieldCase& c : cases) {
        TestWorld world;
        LevelTable t = LevelTable::Parse(c.text, "test.json");
        EXPECT_EQ(c.field(t), c.field(builtIn)) << c.name;
        EXPECT_EQ(Warnings(world), 1) << c.name;
    }
}

// 100 groups of 20 deer: the level keeps its first 400 animals and says which level.
TEST(LevelFieldBounds, AnimalsPerLevelStopAtFourHundred) {
    const struct { int groups, count; size_t keptGroups; int kept; } cases[] = {
        {100, 20, 20, 400},  // whole groups up to the bound
        {22, 19, 22, 400},   // the group that crosses it is cut
        {20, 20, 20, 400},   // exactly the bound: nothing to say
    };
    for (const auto& c : cases) {
        std::string groups;
        for (int i = 0; i < c.groups; ++i)
            groups += std::string(i ? "," : "") + R"({"species": "deer", "count": )" + std::to_string(c.count) + "}";
        TestWorld world;
        LevelTable t = LevelTable::Parse(Doc("", "{}", R"({"animals": [)" + groups + "]}"), "test.json");
        const LevelTuning& two = t.levels[1];
        EXPECT_EQ(two.AnimalCount(), c.kept) << c.groups;
        EXPECT_LE(two.animals.size(), c.keptGroups) << c.groups;
        const bool over = c.groups * c.count > 400;
        EXPECT_EQ(world.CountLogged("test.json level 2: more than 400 animals"), over ? 1 : 0) << c.groups;
        EXPECT_EQ(Warnings(world), over ? 1 : 0) << c.groups;
    }
}

TEST(LevelFieldBounds, LongTextsAreCutAtACharacter) {
    // Three-byte characters: the cut must not split one.
    std::string arrow = "\xE2\x86\x92", hint;
    while (hint.size() < 3'000'000) hint += arrow;
    TestWorld world;
    LevelTable t = LevelTable::Parse(Level1(R"({"title": "Short", "hint": ")" + hint + R"("})"), "test.json");
    const std::string& kept = t.levels[0].hint;
    EXPECT_LE(kept.size(), 4096u);
    EXPECT_GE(kept.size(), 4090u);
    EXPECT_EQ(kept.size() % 3, 0u) << "a character was split";
    EXPECT_EQ(t.levels[0].title, "Short");
    EXPECT_EQ(world.CountLogged("'hint' is longer than 4096 bytes"), 1);
    EXPECT_EQ(Warnings(world), 1);
}

}  // namespace
}  // namespace prowl::test
