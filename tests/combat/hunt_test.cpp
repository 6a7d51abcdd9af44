// A whole hunt on the real physics world: the player chases a deer that flees, strikes
// it with the jump-pick attack and carries it, bites it dead, then meets a hyena that
// hunts it and bites back, and bites the hyena dead. The second kill completes the level.
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/transform.hpp"
#include "game/levelmenu/pause.hpp"
#include "render/animator.hpp"
#include "support/bearing.hpp"
#include "support/combat_arena.hpp"
#include "support/damage_log.hpp"

namespace prowl::test {
namespace {

// Keeps every "DamagePlayer" the predators send.

class Hunt : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<PreyConfig> prey = {
            PreyConfig{.name = "Deer", .species = "deer", .position = {0.f, 0.f, 12.f}, .health = 100,
                     .damageDelay = 0.2f, .pinned = false, .detection = 12.f},
            PreyConfig{.name = "Hyena", .species = "hyena", .position = {45.f, 0.f, -10.f}, .health = 120,
                     .damageDelay = 0.2f, .pinned = false, .detection = 14.f},
        };
        arena = std::make_unique<Arena>(3, prey, [this](Arena& a, Scene& s) {
            a.StandOnTheGround(s, 300.f);
            stick = a.AddStick(s);
            hits = a.player->AddComponent<RecordingPlayer>();

            gc = s.CreateObject("GameController")->AddComponent<GameController>();
            gc->levelTimer = 600.f;
            gc->levelTarget = 2;
            GameObject* kills = s.CreateObject("Kills");
            killLabel = kills->AddComponent<Text>();
            gc->totalKilled_Txt = kills;
            gc->UI_controls = a.controls;
            gc->bloodEffact = s.CreateObject("Blood");
            gc->bloodEffact_Pos_To_Inst = s.CreateObject("BloodAnchor");

            pause = s.CreateObject("Pause")->AddComponent<Pause>();
            pause->objectivePanel = s.CreateObject("ObjectivePanel");
            pause->objectiveTxt = s.CreateObject("ObjectiveText")->AddComponent<Text>();
            completePanel = s.CreateObject("CompletePanel");
            completePanel->SetActive(false);
            pause->gameComplete = completePanel;
        });
        deer = arena->animals[0];
        hyena = arena->animals[1];
        pause->MyObjective_Off();  // the player closes the objective: the level runs
    }

    // One frame of the player's hand on the stick: turn toward `target`, walk on while
    // farther than `stopAt`.
    void Chase(GameObject* target, float stopAt) {
        float turn = Bearing(arena->player, target);
        float dx = glm::clamp(turn * 4.f, -100.f, 100.f);
        float dy = FlatDistance(arena->player, target) > stopAt ? 100.f : 0.f;
        glm::vec2 at = glm::vec2(stick->m_StartPos) + glm::vec2(dx, dy);
        stick->OnPointerDown(at);
        stick->OnDrag(at);
        arena->Steps(1);
    }
    bool Facing(GameObject* target, float degrees = 12.f) const {
        return std::abs(Bearing(arena->player, target)) < degrees;
    }

    std::unique_ptr<Arena> arena;
    Joystick* stick = nullptr;
    RecordingPlayer* hits = nullptr;
    GameController* gc = nullptr;
    Pause* pause = nullptr;
    Text* killLabel = nullptr;
    GameObject* completePanel = nullptr;
    AnimalAI* deer = nullptr;
    AnimalAI* hyena = nullptr;
};

TEST_F(Hunt, ChaseStrikeCarryAndBiteTwoAnimalsToCompleteTheLevel) {
    PlayerWeapon3rdPerson* weapon = arena->weapon;
    GameObject* player = arena->player;
    GameObject* deerObj = deer->gameObject();
    Ref<GameObject> deerRef = deerObj;
    arena->fish->IsRunDown(1);

    // The deer notices the player and runs; the player runs it down and jump-picks it.
    bool deerFled = false, carried = false;
    int frames = 0;
    // One pounce: the damage lands after a delay, and the deer then held in the mouth
    // would take a second one.
    for (; frames < 1500 && deer->currentHealth == 100 && !carried; ++frames) {
        deerFled |= deer->fleeing;
        Chase(deerObj, 3.f);
        carried |= deerObj->transform()->parent() == arena->mouth->transform();
        if (!carried && FlatDistance(player, deerObj) < 3.5f && Facing(deerObj) && !weapon->isJumpPickAttack)
            weapon->IsJumpPickAttackDown();
    }
    arena->Seconds(0.6f);
    ASSERT_LT(deer->currentHealth, 100) << "never caught the deer";
    EXPECT_TRUE(deerFled);
    for (int i = 0; i < 10; ++i) {
        carried |= deerObj->transform()->parent() == arena->mouth->transform();
        arena->Steps(1);
    }
    EXPECT_TRUE(carried);
    EXPECT_GE(deer->currentHealth, 1);
    EXPECT_FALSE(arena->Numbers().empty());

    // Still alive: close in and bite it in a standing attack.
    for (frames = 0; frames < 1500 && deer->currentHealth > 0; ++frames) {
        Chase(deerObj, 1.6f);
        if (FlatDistance(player, deerObj) < 2.f && !weapon->isIdleAttack) weapon->IsIdleAttackDown();
    }
    ASSERT_LE(deer->currentHealth, 0) << "never finished the deer";
    arena->Steps(2);
    EXPECT_EQ(GameController::totalKilled, 1);
    EXPECT_EQ(killLabel->text, "1/2");
    EXPECT_GE(PlayedCount("eat"), 1);
    EXPECT_FALSE(gc->isgameOver);
    arena->Seconds(1.6f);
    EXPECT_FALSE(deerRef);  // the dead deer is cleared away

    // The hyena hunts the player once it comes close and bites back.
    GameObject* hyenaObj = hyena->gameObject();
    for (frames = 0; frames < 2000 && !hyena->huntMode; ++frames) Chase(hyenaObj, 6.f);
    ASSERT_TRUE(hyena->huntMode) << "the hyena never noticed the player";
    EXPECT_EQ(hyena->huntTarget.get(), player);
    for (frames = 0; frames < 1500 && hyena->currentHealth > 0; ++frames) {
        Chase(hyenaObj, 1.8f);
        float d = FlatDistance(player, hyenaObj);
        if (d < 5.f && Facing(hyenaObj) && hits->hits.empty() && !weapon->isJumpAttack && !weapon->calculatedHit)
            weapon->IsJumpAttackDown();  // a strike while it closes in
        if (d < 2.4f && !hits->hits.empty() && !weapon->isIdleAttack) weapon->IsIdleAttackDown();
    }
    ASSERT_LE(hyena->currentHealth, 0) << "never killed the hyena";
    EXPECT_FALSE(hits->hits.empty());
    EXPECT_FLOAT_EQ(hits->hits.front(), hyena->attackDamage);

    // The second kill is the level's target: completion 3 s later.
    stick->OnPointerUp(stick->m_StartPos);
    arena->Steps(2);
    EXPECT_EQ(GameController::totalKilled, 2);
    EXPECT_EQ(killLabel->text, "2/2");
    EXPECT_TRUE(gc->isgameOver);
    EXPECT_FALSE(gc->isComplete);
    arena->Seconds(3.1f);
    EXPECT_TRUE(gc->isComplete);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_TRUE(arena->world.Logged("Completed"));
    EXPECT_FALSE(arena->controls->activeSelf());
    EXPECT_NEAR(player->transform()->Position().y, 0.f, 0.1f);  // carrying and biting never threw the body about
}

}  // namespace
}  // namespace prowl::test

namespace prowl::test {
namespace {

// With the level's speeds (the water-exit ones: walk 2, sprint 2 + 4) and the shipped
// deer, a sprint straight at a deer that has started to flee closes to pounce range
// within a few seconds, and the pounce then lands.
TEST_F(Hunt, SprintClosesOnAFleeingDeerWithinAFewSecondsAndThePounceLands) {
    PlayerWeapon3rdPerson* weapon = arena->weapon;
    FishController* fish = arena->fish;
    fish->speed = FishController::startSpeed = FishController::temp_Speed = PlayerTriggerHandler::kExitWalkSpeed;
    fish->runSpeed = PlayerTriggerHandler::kExitRunBonus;
    fish->IsRunDown(1);
    ASSERT_FLOAT_EQ(fish->speed, 6.f);
    GameObject* deerObj = deer->gameObject();

    int frames = 0;
    while (!deer->fleeing && frames++ < 600) Chase(deerObj, 0.f);
    ASSERT_TRUE(deer->fleeing) << "the deer never noticed the player";
    const float gapAtFlight = FlatDistance(arena->player, deerObj);

    float sprint = 0.f;
    while (FlatDistance(arena->player, deerObj) > 3.f && sprint < 20.f) {
        Chase(deerObj, 0.f);
        sprint += kStep;
    }
    RecordProperty("sprintSeconds", std::to_string(sprint));
    EXPECT_LT(sprint, 6.f) << "from " << gapAtFlight << " m at the start of the flight";

    for (int i = 0; i < 30 && !Facing(deerObj); ++i) Chase(deerObj, 0.f);
    weapon->IsJumpPickAttackDown();
    for (int i = 0; i < 6; ++i) Chase(deerObj, 0.f);
    weapon->IsJumpPickAttackUp();
    arena->Seconds(0.5f);
    EXPECT_LT(deer->currentHealth, 100) << "the pounce missed";
}

}  // namespace
}  // namespace prowl::test
