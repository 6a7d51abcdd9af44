// AnimalAI knows the player only by the tag it is given: the game's ApplySpecies gives
// its own, and an animal without one notices no player.
#include <gtest/gtest.h>

#include "content/animal_species.hpp"
#include "content/tags.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {
namespace {

TEST(AnimalAI, ThePlayerIsWhatCarriesThePlayerTag) {
    struct Case {
        const char* why;
        std::string tag;  // the AI's playerTag after the species is applied
        bool flees, hunts;
    };
    for (const Case& c : {Case{"the game's tag", std::string(kPlayerTag), true, true},
                          Case{"no tag: no player", "", false, false},
                          Case{"another tag", "Hero", false, false}}) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        GameObject* player = nullptr;
        AnimalAI *deer = nullptr, *hyena = nullptr;
        w.Build([&](Scene& s) {
            player = MakePlayer(s, {5, 0, 0});
            deer = MakeAnimal(s, "Deer", "deer", {0, 0, 0});
            hyena = MakeAnimal(s, "Hyena", "hyena", {0, 0, 40});
            deer->playerTag = hyena->playerTag = c.tag;
        });
        w.Step();
        deer->DetectionEnter(*player);
        hyena->DetectionEnter(*player);
        EXPECT_EQ(deer->fleeing, c.flees);
        EXPECT_EQ(deer->targetIsPlayer, c.flees);
        EXPECT_EQ(hyena->huntMode, c.hunts);
    }
}

TEST(AnimalAI, ApplySpeciesGivesTheGamesPlayerTagEvenForAnUnknownName) {
    TestWorld w;
    auto* known = w.Add<AnimalAI>("Known");
    auto* unknown = w.Add<AnimalAI>("Unknown");
    EXPECT_TRUE(ApplySpecies(*known, "zebra"));
    EXPECT_FALSE(ApplySpecies(*unknown, "unicorn"));
    EXPECT_EQ(known->playerTag, kPlayerTag);
    EXPECT_EQ(unknown->playerTag, kPlayerTag);
}

}  // namespace
}  // namespace prowl::test
