// The species file: the shipped one loads clean and is the built-in table; bad files
// and fields are logged and survived with the built-in numbers.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/animal_builder.hpp"
#include "content/animal_species.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "support/harness.hpp"

namespace prowl::test {
namespace {

TEST(SpeciesTable, ShippedFileIsCleanAndIsTheBuiltInTable) {
    TestWorld world;
    auto shipped = AnimalSpeciesTable::Load(std::string(PROWL_DATA_DIR) + "/species.json");
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "species"));
    // The loop below only looks up shipped names in the table. The equal count covers the other
    // direction, a table species that the file has lost.
    ASSERT_EQ(shipped.size(), AnimalSpeciesTable::BuiltIn().size());
    for (const AnimalSpecies& s : shipped) {
        SCOPED_TRACE(s.name);
        const AnimalSpecies* b = AnimalSpeciesTable::Find(s.name);
        // This must be an ASSERT, since the pointer is dereferenced in the lines that follow.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->health, s.health);
        EXPECT_EQ(b->runSpeed, s.runSpeed);
        EXPECT_EQ(b->detectionRadius, s.detectionRadius);
        // Prey flee slower than the player's sprint (2 + 4) so a chase can be won; predators bite.
        if (s.aggression <= 2) EXPECT_LT(s.runSpeed, 6.f);
        else EXPECT_GT(s.damage, 0.f);
        // Prey tire in flight, and visibly so before they are too spent to run at all.
        if (s.aggression <= 2) {
            // Prey means an aggression of 2 or less. The tired speed is a share of the run speed,
            // so it must stay below 1, and the slowdown (fresh seconds plus the seconds of
            // slowing) has to finish before stamina runs out.
            EXPECT_LT(s.tiredSpeed, 1.f);
            EXPECT_GT(s.stamina, s.fatigueAfter + s.fatigueSeconds);
        }
    }
    // Species are asked for by these names as plain strings, in other tests too, so renaming one
    // in the data would only show up at run time.
    for (const char* name : {"deer", "hare", "boar", "zebra", "buffalo", "hyena", "wolf"})
        EXPECT_NE(AnimalSpeciesTable::Find(name), nullptr) << name;
    for (const AnimalSpecies& s : shipped) EXPECT_TRUE(AnimalBuilder::PlanNamed(s.model)) << s.name << ": " << s.model;
}

// A species' look is data: a body plan by name, a size and coat colours; a model no plan
// has is drawn as something known and said out loud, never silently.
TEST(SpeciesTable, LookIsReadAndAnUnknownModelIsLogged) {
    struct Case {
        const char* name;
        const char* text;
        const char* species;
        const char* model;     // what the species is drawn as
        float size;
        bool coat;             // its own coat colour
        const char* logged;    // part of a warning; empty: none
    };
    // The fallback depends on the species: a known one keeps its built-in model (boar stays boar),
    // while a new one is drawn as a deer. A species without a model has its own name tried as one,
    // which is why the lynx row warns about a model 'lynx'.
    const Case cases[] = {
        {"a new species on a plan", R"({"species": [{"name": "gazelle", "model": "Deer", "size": 0.8, "coat": {"color": [0.8, 0.6, 0.4]}}]})",
         "gazelle", "Deer", 0.8f, true, ""},
        {"an unknown model on a known species", R"({"species": [{"name": "boar", "model": "dragon"}]})", "boar", "boar", 1.f,
         false, "unknown model 'dragon'; drawn as boar"},
        {"a new species without a model", R"({"species": [{"name": "lynx"}]})", "lynx", "deer", 1.f, false,
         "unknown model 'lynx'; drawn as deer"},
        {"a colour out of range", R"({"species": [{"name": "deer", "coat": {"color": [2, 0, 0]}}]})", "deer", "deer", 1.f,
         false, "'color' must be [r, g, b]"},
        {"a coat that is not an object", R"({"species": [{"name": "deer", "coat": "red"}]})", "deer", "deer", 1.f, false,
         "'coat' must be an object"},
        {"a size past its bound", R"({"species": [{"name": "deer", "size": 50}]})", "deer", "deer", 1.f, false, "'size'"},
    };
    for (const Case& c : cases) {
        TestWorld world;
        // Parse returns the built-in species with the text laid over them, so the result holds
        // many rows and the one under test has to be picked out by name.
        auto t = AnimalSpeciesTable::Parse(c.text, "test.json");
        const AnimalSpecies* s = nullptr;
        for (const AnimalSpecies& x : t)
            if (x.name == c.species) s = &x;
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->model, c.model) << c.name;
        EXPECT_TRUE(AnimalBuilder::PlanNamed(s->model)) << c.name;
        EXPECT_FLOAT_EQ(s->size, c.size) << c.name;
        // The deer has no coat of its own, so a rejected colour or a coat of the wrong type must
        // leave the optional unset and not holding some default colour.
        EXPECT_EQ(s->coat.has_value(), c.coat) << c.name;
        // An empty expected text means that the row must load without a warning about species.
        if (*c.logged) EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        else EXPECT_FALSE(world.Logged(LogLevel::Warning, "species")) << c.name;
    }
    const AnimalSpecies* wolf = AnimalSpeciesTable::Find("wolf");
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(wolf->model, "hyena") << "a hyena's body in its own coat";
    EXPECT_TRUE(wolf->coat.has_value());
}

TEST(SpeciesTable, BadDataIsLoggedAndSurvived) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // Broken JSON is reported as a missing 'species' list. The two tiredSpeed rows sit on either
    // side of its range: 0 would stop tired prey dead, and 1.5 would make it run faster than when
    // fresh.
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
    // A copy, not a pointer into the table, so the expected numbers stay fixed through all the
    // parses below.
    const AnimalSpecies deer = *AnimalSpeciesTable::Find("deer");
    for (const Case& c : cases) {
        TestWorld world;
        auto t = AnimalSpeciesTable::Parse(c.text, "test.json");
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        // The count stays the same in every row: an entry without a name adds nothing, and a
        // faulty deer entry changes the existing deer instead of adding a second one.
        ASSERT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size()) << c.name;
        for (const AnimalSpecies& s : t)
            if (s.name == "deer") {
                // The four fields compared are the ones the rows above try to spoil, and all four
                // are checked for each row, so a bad value may not disturb its neighbours either.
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
    // Of the two entries only the lynx adds a row; the deer entry is merged into the built-in one.
    ASSERT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size() + 1);
    // A known species keeps its place in the table, and the deer is the first. The later tests
    // rely on that when they read row 0. Health takes the 90 from the text, while the runSpeed
    // given as a string falls back to the built-in number.
    EXPECT_EQ(t[0].health, 90);
    EXPECT_EQ(t[0].runSpeed, deer.runSpeed);
    // New species are appended after the built-in ones, so the lynx is the last row.
    EXPECT_EQ(t.back().name, "lynx");
    EXPECT_EQ(t.back().aggression, 3);
}

// Parts a species changes on its plan: read when good, logged and left to the plan when not,
// and built into the model.
TEST(SpeciesTable, PartsChangeThePlanTheyName) {
    struct Case {
        const char* name;
        const char* parts;
        const char* logged;  // part of a warning; empty: none
        // An unset optional means that the species says nothing about that part and the body plan
        // decides.
        std::optional<std::string> horns;
        std::optional<float> legs, neck, tail;
    };
    // Parts are judged one by one: in the third row legs of 9 is refused, but the tail of 0.2
    // beside it is kept. Only when 'parts' is not an object at all is the whole of it dropped.
    const Case cases[] = {
        {"good parts", R"({"horns": "bull", "mane": true, "legs": 1.1, "neck": 0.9, "tail": 0.6})", "", "bull", 1.1f, 0.9f, 0.6f},
        {"unknown horns", R"({"horns": "wings"})", "unknown horns 'wings'", std::nullopt, {}, {}, {}},
        {"legs past the bound", R"({"legs": 9, "tail": 0.2})", "'legs' must be a number", std::nullopt, {}, {}, 0.2f},
        {"not an object", R"(["horns"])", "'parts' must be an object", std::nullopt, {}, {}, {}},
    };
    for (const Case& c : cases) {
        TestWorld world;
        // The tail closes the deer entry, the list and the outer object, so each row supplies just
        // the value of 'parts', which may be malformed on purpose.
        const std::string text = std::string(R"({"species": [{"name": "deer", "parts": )") + c.parts + "}]}";
        auto t = AnimalSpeciesTable::Parse(text, "test.json");
        const BodyParts& p = t[0].parts;
        EXPECT_EQ(p.horns, c.horns) << c.name;
        EXPECT_EQ(p.legs, c.legs) << c.name;
        EXPECT_EQ(p.neck, c.neck) << c.name;
        EXPECT_EQ(p.tail, c.tail) << c.name;
        if (*c.logged) EXPECT_TRUE(world.Logged(LogLevel::Warning, c.logged)) << c.name;
        else EXPECT_FALSE(world.Logged(LogLevel::Warning, "species")) << c.name;
    }

    TestWorld world;
    BodyParts tall;
    tall.legs = 1.3f;
    tall.neck = 1.0f;
    GameObject* plain = nullptr;
    GameObject* grown = nullptr;
    world.Build([&](Scene& s) {
        // The plain deer is the control: it shows that the neck length measured on the other one
        // comes from the parts and not from the plan.
        plain = AnimalBuilder::Build(s, Species::Deer);
        grown = AnimalBuilder::Build(s, Species::Deer, 0, nullptr, tall);
    });
    // Searches the whole model for an object by name, with a stack in place of recursion, because
    // the depth at which a bone hangs is up to the plan. It gives null when no object has the
    // name.
    auto bone = [](GameObject* model, const char* name) {
        std::vector<Transform*> open{model->transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name == name) return t;
            for (Transform* c : t->children()) open.push_back(c);
        }
        // The cast gives both returns the type Transform*; with a bare nullptr the lambda's return
        // type could not be deduced.
        return static_cast<Transform*>(nullptr);
    };
    ASSERT_TRUE(bone(grown, "Body") && bone(grown, "Head") && bone(plain, "Head"));
    // Leg length shows as the height of the body bone, so legs of 1.3 put it at y = 1.3.
    EXPECT_FLOAT_EQ(glm::vec3(bone(grown, "Body")->localPosition).y, 1.3f);
    // Neck length is the distance of the head from its parent, whatever the direction, hence the
    // length of the offset and not a single coordinate.
    EXPECT_NEAR(glm::length(glm::vec3(bone(grown, "Head")->localPosition)), 1.0f, 1e-4f);
    EXPECT_LT(glm::length(glm::vec3(bone(plain, "Head")->localPosition)), 0.9f) << "the plan's own neck is shorter";
    // BodyHeight is computed from the same parts without a model and has to agree with the body
    // bone measured above.
    EXPECT_FLOAT_EQ(AnimalBuilder::BodyHeight(Species::Deer, tall), 1.3f);
}

// Every number of a species keeps to its range: out of it, the built-in value and one warning.
TEST(SpeciesTable, EveryFieldOutOfRangeKeepsTheBuiltInValue) {
    // Each JSON key is paired with a getter for its field. Returning double lets whole-number and
    // float fields share one table, and the widening is exact, so plain equality works below.
    const std::pair<const char*, std::function<double(const AnimalSpecies&)>> fields[] = {
        {"health", [](auto& s) { return s.health; }},
        {"aggression", [](auto& s) { return s.aggression; }},
        {"walkSpeed", [](auto& s) { return s.walkSpeed; }},
        {"runSpeed", [](auto& s) { return s.runSpeed; }},
        {"stamina", [](auto& s) { return s.stamina; }},
        {"staminaRecovery", [](auto& s) { return s.staminaRecovery; }},
        {"fatigueAfter", [](auto& s) { return s.fatigueAfter; }},
        {"fatigueSeconds", [](auto& s) { return s.fatigueSeconds; }},
        {"tiredSpeed", [](auto& s) { return s.tiredSpeed; }},
        {"damage", [](auto& s) { return s.damage; }},
        {"attackRange", [](auto& s) { return s.attackRange; }},
        {"attackCooldown", [](auto& s) { return s.attackCooldown; }},
        {"detectionRadius", [](auto& s) { return s.detectionRadius; }},
    };
    const AnimalSpecies deer = *AnimalSpeciesTable::Find("deer");
    // The two bad values lie below and above the range of every field, so 13 fields give 26
    // parses.
    for (const auto& [key, get] : fields)
        for (const char* bad : {"-1", "1e9"}) {
            // A new world for each parse starts with an empty log, which the exact counts below
            // depend on.
            TestWorld world;
            auto t = AnimalSpeciesTable::Parse(std::string(R"({"species": [{"name": "deer", ")") + key + "\": " + bad + "}]}",
                                               "test.json");
            EXPECT_EQ(get(t.at(0)), get(deer)) << key << " " << bad;
            // The quotes around the key matter: 'stamina' must not also count a warning about
            // 'staminaRecovery'.
            EXPECT_EQ(world.CountLogged("'" + std::string(key) + "' must be"), 1) << key << " " << bad;
            // The total is checked as well, so that one bad number cannot set off a second message
            // of another kind.
            EXPECT_EQ(world.logs.size(), 1u) << key << " " << bad;
        }
}

// 200,000 species would take most of a minute to load: a table keeps its first 64.
TEST(SpeciesTable, ManySpeciesAndLongNamesAreLeftOut) {
    std::string list;
    // The names s0, s1 and so on are all different, so each entry counts as a new species; the
    // comma goes before every entry but the first.
    for (int i = 0; i < 200000; ++i) list += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"("})";
    TestWorld world;
    auto t = AnimalSpeciesTable::Parse(R"({"species": [)" + list + "]}", "test.json");
    // The limit of 64 applies to what the file adds and not to the whole table: the built-in
    // species stay on top of it. One warning stands for all the entries left out, not one for
    // each.
    EXPECT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size() + 64);
    EXPECT_EQ(world.CountLogged("more than 64 species"), 1);
    TestWorld again;
    // A name of 100 bytes is over the limit of 64. The entry is dropped whole, not kept under a
    // shortened name, so the table has only its built-in rows.
    t = AnimalSpeciesTable::Parse(R"({"species": [{"name": ")" + std::string(100, 'n') + R"("}]})", "test.json");
    EXPECT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size());
    EXPECT_EQ(again.CountLogged("longer than 64 bytes"), 1);
}

TEST(SpeciesTable, MissingFileGivesTheBuiltInSpecies) {
    TestWorld world;
    // The folder 'nowhere' is never created here, so the read itself fails. The caller still gets
    // a full table and not an empty one, with the warning as the only sign.
    auto t = AnimalSpeciesTable::Load(world.dataDir() / "nowhere" / "species.json");
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "cannot be read"));
    EXPECT_EQ(t.size(), AnimalSpeciesTable::BuiltIn().size());
}

}  // namespace
}  // namespace prowl::test
