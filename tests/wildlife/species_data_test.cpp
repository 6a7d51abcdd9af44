// The species file: the shipped one loads clean and is the built-in table; bad files
// and fields are logged and survived with the built-in numbers.
#include <string>

#include <gtest/gtest.h>

#include "content/animal_species.hpp"
#include "support/harness.hpp"

namespace prowl::test {
namespace {

TEST(SpeciesTable, ShippedFileIsCleanAndIsTheBuiltInTable) {
    TestWorld world;
    auto shipped = AnimalSpeciesTable::Load(std::string(PROWL_DATA_DIR) + "/species.json");
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "species"));
    ASSERT_EQ(shipped.size(), AnimalSpeciesTable::BuiltIn().size());
    for (const AnimalSpecies& s : shipped) {
        SCOPED_TRACE(s.name);
        const AnimalSpecies* b = AnimalSpeciesTable::Find(s.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->health, s.health);
        EXPECT_EQ(b->runSpeed, s.runSpeed);
        EXPECT_EQ(b->detectionRadius, s.detectionRadius);
        // Prey flee slower than the player's sprint (2 + 4) so a chase can be won; predators bite.
        if (s.aggression <= 2) EXPECT_LT(s.runSpeed, 6.f);
        else EXPECT_GT(s.damage, 0.f);
        // Prey tire in flight, and visibly so before they are too spent to run at all.
        if (s.aggression <= 2) {
            EXPECT_LT(s.tiredSpeed, 1.f);
            EXPECT_GT(s.stamina, s.fatigueAfter + s.fatigueSeconds);
        }
    }
    for (const char* name : {"deer", "hare", "boar", "zebra", "buffalo", "hyena", "wolf"})
        EXPECT_NE(AnimalSpeciesTable::Find(name), nullptr) << name;
}

TEST(SpeciesTable, BadDataIsLoggedAndSurvived) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", "{ species: [", "no 'species' list"},
        {"no name", R"({"species": [{"health": 5}]})", "without a name"},
        {"bad speed", R"({"species": [{"name": "deer", "runSpeed": -2}]})", "'runSpeed' must be a number"},
        {"bad health", R"({"species": [{"name": "deer", "health": 2.5}]})", "'health' must be a whole number"},
        {"standing still when tired", R"({"species": [{"name": "deer", "tiredSpeed": 0}]})",
         "'tiredSpeed' must be a number"},
        {"faster when tired", R"({"species": [{"name": "deer", "tiredSpeed": 1.5}]})", "'tiredSpeed' must be a number"},
        {"bad fatigue time", R"({"species": [{"name": "deer", "fatigueAfter": -1}]})", "'fatigueAfter' must be a number"},
    };
    const AnimalSpecies deer = *AnimalSpeciesTable::Find("deer");
    for (const Case& c : cases) {
        TestWorld world;
        auto t = AnimalSpeciesTable::Parse(c.text, "test.json");
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        ASSERT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size()) << c.name;
        for (const AnimalSpecies& s : t)
            if (s.name == "deer") {
                EXPECT_EQ(s.runSpeed, deer.runSpeed) << c.name;
                EXPECT_EQ(s.health, deer.health) << c.name;
                EXPECT_EQ(s.tiredSpeed, deer.tiredSpeed) << c.name;
                EXPECT_EQ(s.fatigueAfter, deer.fatigueAfter) << c.name;
            }
    }
    // A good field beside a bad one is kept; a new species starts from the defaults.
    auto t = AnimalSpeciesTable::Parse(R"({"species": [{"name": "deer", "health": 90, "runSpeed": "x"},
                                                      {"name": "lynx", "aggression": 3, "damage": 5}]})",
                                       "test.json");
    ASSERT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size() + 1);
    EXPECT_EQ(t[0].health, 90);
    EXPECT_EQ(t[0].runSpeed, deer.runSpeed);
    EXPECT_EQ(t.back().name, "lynx");
    EXPECT_EQ(t.back().aggression, 3);
}

TEST(SpeciesTable, MissingFileGivesTheBuiltInSpecies) {
    TestWorld world;
    auto t = AnimalSpeciesTable::Load(world.dataDir() / "nowhere" / "species.json");
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "cannot be read"));
    EXPECT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size());
}

}  // namespace
}  // namespace prowl::test
