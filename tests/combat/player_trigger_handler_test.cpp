/*
 * Puts a player and prey into a small physics arena and checks what the player's contacts and
 * pick-ups do to health, speed, sounds and the objective panel. The bite and water tests press a
 * button or move the player and then step the world, since contacts take effect during a step; the
 * carrying and death tests call the handler directly. Each case builds a new Arena, yet kills,
 * swim state, base speeds and time scale are static, so the expected values hold only if a new
 * arena starts them afresh.
 */
#include <string>

#include "engine/transform.hpp"
#include "game/levelmenu/pause.hpp"
#include "support/combat_arena.hpp"

namespace prowl::test {
namespace {

TEST(PlayerTriggerHandler, BiteDeals500OnEveryLevelWhileAStandingAttackLasts) {
    for (int level : {3, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Close enough to touch the bite zone ahead of the player.
        Arena a(level, {PreyConfig{.position = {0.f, 0.f, 1.9f}}});
        AnimalAI* prey = a.animals[0];
        // Lets the contact settle with no attack running, so the damage checked after the press
        // can come only from the attack.
        a.Steps(5);
        EXPECT_EQ(prey->currentHealth, 1000);  // touching alone does nothing
        EXPECT_EQ(prey->transform()->parent(), nullptr);

        a.weapon->IsIdleAttackDown();
        a.Steps(1);
        EXPECT_EQ(prey->currentHealth, 500);
        EXPECT_EQ(prey->transform()->parent(), a.mouth->transform());
        // Snapped onto the mouth point (the living animal's own step keeps it on the ground).
        EXPECT_EQ(prey->transform()->localPosition.x, 0.f);
        EXPECT_EQ(prey->transform()->localPosition.z, 0.f);
        EXPECT_EQ(PlayedCount("eat"), 1);
        EXPECT_TRUE(a.world.Logged("Deer"));

        a.Steps(1);  // the contact lasts, so does the bite
        EXPECT_EQ(prey->currentHealth, 0);
        // Twelve steps of 0.02 s make 0.24 s, so the 0.6 s attack is still on and the bodies still
        // touch. Health went 1000, 500, 0 and must stop there: a third bite would show as another
        // "eat" or a second kill.
        a.Steps(10);
        EXPECT_EQ(prey->currentHealth, 0);
        EXPECT_EQ(PlayedCount("eat"), 2);
        EXPECT_EQ(GameController::totalKilled, 1);
        EXPECT_EQ(prey->transform()->parent(), a.mouth->transform());  // never let go
    }
}

// The pond reaches 5 units each way from its centre at z 30, so it covers z 25 to 35 and a player
// at the origin stands dry.
class Water : public ::testing::Test {
protected:
    void SetUp() override {
        // The setup callback works through its parameter a, because the arena member stays null
        // until make_unique has returned.
        arena = std::make_unique<Arena>(3, std::vector<PreyConfig>{}, [this](Arena& a, Scene& s) {
            a.fish->speed = 7.f;  // the level's own values, overwritten by the water
            a.fish->runSpeed = 3.f;
            GameObject* water = s.CreateObject("Water");
            water->layer = 4;
            water->transform()->SetPosition(kPond);
            auto* box = water->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {10.f, 2.f, 10.f};
        });
    }
    // Moves the player in one jump, then runs the single step in which entering or leaving the
    // trigger is noticed. Without that step the checks would read the old state.
    void Wade(bool in) {
        arena->player->transform()->SetPosition(in ? kPond : glm::vec3(0.f));
        arena->Steps(1);
    }
    bool White() const { return arena->runImage->color == Color(1.f, 1.f, 1.f, 1.f); }

    static constexpr glm::vec3 kPond{0.f, 0.f, 30.f};
    std::unique_ptr<Arena> arena;
};

TEST_F(Water, EntryStopsRunningAndSwimsAtItsOwnPace) {
    FishController* fish = arena->fish;
    fish->IsRunDown(1);
    ASSERT_EQ(fish->runCheck, 1);
    Wade(true);
    EXPECT_TRUE(PlayerTriggerHandler::waterWalk);
    EXPECT_TRUE(arena->fountain->activeSelf());
    EXPECT_EQ(fish->runCheck, 0);
    EXPECT_TRUE(White());
    EXPECT_FALSE(FishController::isRunSound);
    EXPECT_EQ(fish->speed, PlayerTriggerHandler::kSwimSpeed);
    EXPECT_EQ(fish->runSpeed, 1.f);
    EXPECT_EQ(FishController::startSpeed, PlayerTriggerHandler::kSwimSpeed);
    EXPECT_EQ(FishController::temp_Speed, PlayerTriggerHandler::kSwimSpeed);

    // Running pressed in the water lasts until the next physics step.
    fish->IsRunDown(1);
    // The press itself is accepted at once; it is the continuing contact with the water that
    // cancels it in the next step, so entry is not the only moment that stops a run.
    EXPECT_EQ(fish->runCheck, 1);
    arena->Steps(1);
    EXPECT_EQ(fish->runCheck, 0);
    EXPECT_TRUE(White());
    EXPECT_EQ(fish->speed, PlayerTriggerHandler::kSwimSpeed);
}

TEST_F(Water, ExitSetsWalk2AndRunBonus4WhateverTheLevelHad) {
    FishController* fish = arena->fish;
    Wade(true);
    Wade(false);
    EXPECT_FALSE(PlayerTriggerHandler::waterWalk);
    EXPECT_FALSE(arena->fountain->activeSelf());
    EXPECT_EQ(fish->speed, 2.f);
    EXPECT_EQ(fish->runSpeed, 4.f);
    EXPECT_EQ(FishController::startSpeed, 2.f);
    EXPECT_EQ(FishController::temp_Speed, 2.f);
    // A press toggles the run: 2 + 4 gives 6, and the second press returns to 2. The level's own 7
    // and 3 must not come back.
    fish->IsRunDown(1);
    EXPECT_EQ(fish->speed, 6.f);
    fish->IsRunDown(1);
    EXPECT_EQ(fish->speed, 2.f);
}

TEST(PlayerTriggerHandler, PickAnimalCarriesTheMarkedAnimalAndOnLevel1SaysSo) {
    // An EnemyNum of 100 marks the animal and 99 does not. The objective message needs both the
    // mark and level 1, which is why level 2 with 100 expects the carry without the panel.
    struct Case {
        int level;
        int enemyNum;
        bool marked, objective;
    };
    for (Case c : {Case{1, 100, true, true}, Case{2, 100, true, false}, Case{1, 99, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", EnemyNum " + std::to_string(c.enemyNum));
        Pause* pause = nullptr;
        GameObject* panel = nullptr;
        Text* objective = nullptr;
        const glm::vec3 where{5.f, 0.f, 5.f};
        Arena a(c.level, {PreyConfig{.position = where, .enemyNum = c.enemyNum}}, [&](Arena& a, Scene& s) {
            pause = s.CreateObject("Pause")->AddComponent<Pause>();
            panel = s.CreateObject("ObjectivePanel");
            objective = s.CreateObject("ObjectiveText", panel->transform())->AddComponent<Text>();
            pause->objectivePanel = panel;
            pause->objectiveTxt = objective;
            a.handler->tempraryAnimal = a.animals[0]->gameObject();
        });
        pause->MyObjective_Off();  // the level runs
        // Drops sounds recorded during setup, so the "checkpoint" count belongs to PickAnimal
        // alone.
        AudioDevice::ClearRecord();
        GameObject* animal = a.animals[0]->gameObject();
        GameObject* firstChild = animal->transform()->GetChild(0)->gameObject();
        // Forced on beforehand, so finding it off afterwards proves that PickAnimal hid it.
        firstChild->SetActive(true);

        a.handler->PickAnimal();
        EXPECT_EQ(animal->transform()->parent(), a.mouth->transform());
        // Both kinds end up under the mouth, but only a marked animal is moved to 0.72 below it.
        // An unmarked one keeps its local numbers, so 5, 0, 5 now counts from the mouth instead of
        // the world origin.
        EXPECT_EQ(animal->transform()->localPosition, c.marked ? glm::vec3(0.f, -0.72f, 0.f) : where);
        EXPECT_EQ(firstChild->activeSelf(), !c.marked);
        EXPECT_EQ(PlayedCount("checkpoint"), c.marked ? 1 : 0);
        EXPECT_EQ(panel->activeSelf(), c.objective);
        // Showing the objective freezes the game: the time scale is 0 while the panel is up and
        // stays 1 otherwise.
        EXPECT_EQ(Time::timeScale, c.objective ? 0.f : 1.f);
        if (c.objective) {
            EXPECT_EQ(objective->text, "Good Job! Now Move Back Toward Your Place");
        }
    }
}

TEST(PlayerTriggerHandler, DeathHidesTheControls) {
    Arena a(3, {});
    a.handler->OnPlayerDeath();
    EXPECT_FALSE(a.controls->activeSelf());
}

}  // namespace
}  // namespace prowl::test
