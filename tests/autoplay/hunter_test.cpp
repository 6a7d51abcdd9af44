// The bot's hunter on the combat arena: it must run down and kill a deer that flees
// and a hyena that fights back, only through keys and axes; at the casual skill it
// knows only what its camera shows, reacts late and steers with the keys.
#include <gtest/gtest.h>

#include "app/autoplay/bot_hands.hpp"
#include "app/autoplay/hunter.hpp"
#include "engine/input.hpp"
#include "game/player/drink_water_bar.hpp"
#include "physics/box_collider.hpp"
#include "render/camera.hpp"
#include "support/combat_arena.hpp"

namespace prowl::test {
namespace {

// Holds one arena at a time and drives the hunter through it. SetUp builds a default pair of
// animals; a test that needs others calls Make again, which replaces the whole arena.
class HunterArena : public ::testing::Test {
protected:
    void SetUp() override {
        Make({
            PreyConfig{.name = "Deer", .species = "deer", .position = {0.f, 0.f, 14.f}, .health = 100,
                       .damageDelay = 0.2f, .pinned = false, .detection = 12.f},
            PreyConfig{.name = "Hyena", .species = "hyena", .position = {35.f, 0.f, -20.f}, .health = 120,
                       .damageDelay = 0.2f, .pinned = false, .detection = 14.f},
        });
    }
    // The arena with `prey`, a follow camera behind the player and, when `wall`, a wall
    // across the view 6 units ahead; `pens` are centres of closed pens (walls 2 units out).
    void Make(std::vector<PreyConfig> prey, BotSkill skill = BotSkill::Expert, bool wall = false,
              std::vector<glm::vec3> pens = {}) {
        // Input is global and outlives an arena, so held keys are released and its state reset
        // before the next one is built. Without this a key pressed for one case would still be
        // down in the next.
        hands.LetGo();
        arena.reset();
        Input::Reset();
        Input::SetKeyboardAxes(TraitsOf(skill).keySteering);
        hunter.SetSkill(skill, 7);
        // The callback furnishes the scene while the Arena is being constructed. The arena member
        // is still null then, so it must work through `a`; it also fills in thirst, which Bind
        // needs below.
        arena = std::make_unique<Arena>(3, prey, [this, wall, pens](Arena& a, Scene& s) {
            a.StandOnTheGround(s, 400.f);
            a.AddStick(s);
            thirst = s.CreateObject("ThirstBar")->AddComponent<DrinkWaterBAr>();
            thirst->Hunger_ThurstDecreasingFactor = 0.f;
            GameObject* eye = s.CreateObject("Camera", a.player->transform());
            eye->tag = "MainCamera";
            // The camera is a child of the player, so it follows along. It starts 2.5 units above
            // and 5 behind, looking over the player towards +z.
            eye->transform()->SetPosition(a.player->transform()->Position() + glm::vec3(0.f, 2.5f, -5.f));
            eye->AddComponent<Camera>();
            if (wall) {
                GameObject* w = s.CreateObject("Wall");
                // Centred at a height of 1.5 and 3 units tall, the wall reaches from 0 to 3,
                // between the player and a deer placed at z = 12.
                w->transform()->SetPosition({0.f, 1.5f, 6.f});
                w->AddComponent<BoxCollider>()->size = {8.f, 3.f, 0.5f};
            }
            for (glm::vec3 c : pens)
                for (int side = 0; side < 4; ++side) {
                    GameObject* w = s.CreateObject("Pen");
                    // Sides 0 and 1 run along x at z offsets -2 and +2; sides 2 and 3 run along z
                    // at x offsets -2 and +2. Each is 4.5 long and so reaches 2.25 from the
                    // centre, which makes the corners overlap and leaves no gap.
                    const bool alongX = side < 2;
                    const float out = side % 2 ? 2.f : -2.f;
                    w->transform()->SetPosition(c + glm::vec3(alongX ? 0.f : out, 1.5f, alongX ? out : 0.f));
                    w->AddComponent<BoxCollider>()->size = alongX ? glm::vec3(4.5f, 3.f, 0.5f) : glm::vec3(0.5f, 3.f, 4.5f);
                }
        });
        // Must follow every rebuild, since the player, fish and thirst bar of the previous arena
        // are gone.
        hunter.Bind(arena->player, arena->fish, thirst);
        watched.assign(arena->animals.begin(), arena->animals.end());
    }
    // Dead, or already removed: a dead animal is taken away 1.5 s after its death.
    bool Dead(size_t i) const {
        AnimalAI* a = watched[i].get();
        return !a || a->dead();
    }
    // One tick of the game. The hunter presses its keys before the arena steps, so the arena acts
    // on this frame's input.
    void Frame() {
        hands.BeginFrame();
        hunter.Step(hands, kStep);
        arena->Steps(1);
    }
    void TearDown() override {
        hands.LetGo();
        Input::Reset();
    }

    // Frames until every animal is dead, or `limit`.
    int HuntAll(int limit) {
        // The animals are checked before a frame is played, so a hunt that is already over returns
        // 0. A result below `limit` proves that all of them died.
        int frames = 0;
        for (; frames < limit; ++frames) {
            bool all = true;
            for (size_t i = 0; i < watched.size(); ++i) all = all && Dead(i);
            if (all) break;
            hands.BeginFrame();
            hunter.Step(hands, kStep);
            arena->Steps(1);
        }
        return frames;
    }

    std::unique_ptr<Arena> arena;
    std::vector<Ref<AnimalAI>> watched;  // the arena's animals, read safely after their removal
    BotHands hands;
    Hunter hunter;
    DrinkWaterBAr* thirst = nullptr;
};

TEST_F(HunterArena, RunsDownAndKillsFleeingAndFightingPrey) {
    int frames = HuntAll(6000);
    EXPECT_LT(frames, 6000);
    EXPECT_TRUE(Dead(0));
    EXPECT_TRUE(Dead(1));
}

TEST_F(HunterArena, StopsToDrinkWhenThirstyThenHuntsOn) {
    // Starts 5 below the level at which the hunter wants to drink, so drinking has to come before
    // the hunt.
    thirst->totalThurst = hunter.traits().drinkBelow - 5.f;
    const glm::vec3 from = arena->player->transform()->Position();
    int frames = 0;
    bool drank = false;
    for (; frames < 1000 && thirst->totalThurst < hunter.traits().drinkUpTo; ++frames) {
        hands.BeginFrame();
        hunter.Step(hands, kStep);
        arena->Steps(1);
        // Latched, because the flag may have dropped again by the time the loop ends.
        drank |= thirst->isThirstyDown;
    }
    EXPECT_TRUE(drank);
    EXPECT_GE(thirst->totalThurst, hunter.traits().drinkUpTo);
    EXPECT_LT(glm::length(arena->player->transform()->Position() - from), 0.5f) << "stood still to drink";
    // One more frame lets the hunter see the refilled level and let go of the drink key.
    hands.BeginFrame();
    hunter.Step(hands, kStep);
    arena->Steps(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(thirst->isThirstyDown);
    EXPECT_LT(HuntAll(6000), 6000) << "back to the hunt";
}

TEST_F(HunterArena, LetsGoOfEverythingWhenIdle) {
    // Hunting first gives the hunter a chance to hold keys and axes, so that Idle has something to
    // release.
    for (int i = 0; i < 200; ++i) {
        hands.BeginFrame();
        hunter.Step(hands, kStep);
        arena->Steps(1);
    }
    hunter.Idle(hands);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    for (KeyCode k : {KeyCode::J, KeyCode::L, KeyCode::E, KeyCode::LeftShift}) EXPECT_FALSE(Input::GetKey(k));
}

// A pinned deer that sees nothing, at `at`.
PreyConfig StillDeer(glm::vec3 at, int health = 1000) {
    return PreyConfig{.name = "Deer", .species = "deer", .position = at, .health = health};
}

TEST_F(HunterArena, LeavesPreyItCannotReachForOneItCan) {
    // The penned deer is much nearer, 8 units against about 27, so the hunter has to give up the
    // closer prey to reach the other.
    Make({StillDeer({0.f, 0.f, 8.f}), StillDeer({25.f, 0.f, -10.f}, 60)}, BotSkill::Expert, false, {{0.f, 0.f, 8.f}});
    int frames = 0;
    // Reading animals directly is fine here: the loop stops on the frame of the death, before the
    // body is taken away.
    for (; frames < 3000 && !arena->animals[1]->dead(); ++frames) Frame();
    EXPECT_TRUE(arena->animals[1]->dead()) << "still at the pen after " << float(frames) * kStep << " s";
    EXPECT_FALSE(arena->animals[0]->dead()) << "the pen held";
}

TEST_F(HunterArena, CasualReactsLateToPreyInReach) {
    struct Case {
        BotSkill skill;
        float earliest, latest;  // seconds of game time to the first bite
    };
    // The deer is in reach from the start, so the time measured is reaction and not running. A
    // bite in the first frame counts as one kStep. Make clears the J key held from the expert's
    // case, which would otherwise end the casual loop at 0 frames.
    for (Case c : {Case{BotSkill::Expert, 0.f, 0.1f}, Case{BotSkill::Casual, 0.35f, 2.f}}) {
        SCOPED_TRACE(NameOf(c.skill));
        Make({StillDeer({0.f, 0.f, 1.8f})}, c.skill);
        int frames = 0;
        for (; frames < 200 && !Input::GetKey(KeyCode::J); ++frames) Frame();
        const float seconds = float(frames) * kStep;
        EXPECT_GE(seconds, c.earliest);
        EXPECT_LE(seconds, c.latest);
    }
}

TEST_F(HunterArena, CasualKnowsOnlyWhatItsCameraShows) {
    struct Case {
        const char* where;
        glm::vec3 at;
        bool wall;
        bool casualKnows;
    };
    // The first and last cases put the deer at the same spot, so only the wall can account for the
    // different answer.
    for (Case c : {Case{"ahead", {0.f, 0.f, 12.f}, false, true}, Case{"behind", {0.f, 0.f, -12.f}, false, false},
                   Case{"ahead, far in the fog", {0.f, 0.f, 300.f}, false, false},
                   Case{"ahead, behind a wall", {0.f, 0.f, 12.f}, true, false}}) {
        for (BotSkill skill : {BotSkill::Expert, BotSkill::Casual}) {
            SCOPED_TRACE(std::string(c.where) + ", " + NameOf(skill));
            Make({StillDeer(c.at)}, skill, c.wall);
            for (int i = 0; i < 5; ++i) Frame();
            const bool knows = hunter.eyes().Find(arena->animals[0]) != nullptr;
            // The expert must know of the deer in all four places, the casual bot only where
            // casualKnows says so.
            EXPECT_EQ(knows, skill == BotSkill::Expert || c.casualKnows);
        }
    }
}

TEST_F(HunterArena, CasualSearchesOutPreyBehindItAndKillsItWithTheKeys) {
    Make({StillDeer({3.f, 0.f, -15.f}, 60)}, BotSkill::Casual);
    bool keys = false;
    int frames = 0;
    for (; frames < 6000 && !arena->animals[0]->dead(); ++frames) {
        Frame();
        if (frames == 10) {
            EXPECT_EQ(hunter.eyes().Find(arena->animals[0]), nullptr) << "out of view at first";
        }
        // Checked in every frame: nothing may come from the bot's own axis source, so the movement
        // has to come from the keys.
        ASSERT_EQ(Input::GetAxis("Horizontal", BotHands::kAxisSource), 0.f);
        ASSERT_EQ(Input::GetAxis("Vertical", BotHands::kAxisSource), 0.f);
        // Forward together with a side key in the same frame shows steering on the run, not just a
        // press of each at some time.
        keys |= Input::GetKey(KeyCode::W) && (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::D));
    }
    EXPECT_TRUE(arena->animals[0]->dead()) << "after " << float(frames) * kStep << " s";
    EXPECT_TRUE(keys) << "steered with the movement keys";
}

}  // namespace
}  // namespace prowl::test
