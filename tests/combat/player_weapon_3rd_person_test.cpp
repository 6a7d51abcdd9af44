/*
 * Follows the player's three attacks from the button press through the probe to the delayed hit,
 * checking damage, shown numbers, sounds and flags. A press only starts an attack; the next
 * physics step probes for prey, sets calculatedHit when something is found, and the hit lands
 * after attackDelay and clears it. The tests therefore press, step once to look at the probe, then
 * run on for part of a second to look at the hit. Time moves in steps of 0.02 s, and the timing
 * checks sit a step or more either side of a limit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "support/combat_arena.hpp"

namespace prowl::test {
namespace {

enum class Kind { Standing, Jump, JumpPick };

const char* Name(Kind k) { return k == Kind::Standing ? "standing" : k == Kind::Jump ? "jump" : "jump-pick"; }

// Only presses and never releases, so the button counts as held for the rest of the test.
void Press(PlayerWeapon3rdPerson* w, Kind k) {
    switch (k) {
        case Kind::Standing: return w->IsIdleAttackDown();
        case Kind::Jump: return w->IsJumpAttackDown();
        case Kind::JumpPick: return w->IsJumpPickAttackDown();
    }
}

// Takes a copy, so the caller's list keeps its order. Used where two hits are compared by content
// and the order of the numbers does not matter.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::string Minus(int n) { return "-" + std::to_string(n); }

TEST(PlayerWeapon3rdPerson, DamagePerAttackKindAndLevel) {
    // Bounds are inclusive, because damage varies within a range on level 3 while every hit on
    // level 10 takes exactly 1. The Shown flags say whether a floating number appears, which is
    // separate from whether damage was dealt: a standing hit on level 10 hurts but shows nothing.
    struct Case {
        Kind kind;
        int level;
        int atOnceLo, atOnceHi;    // dealt by the probe itself
        int delayedLo, delayedHi;  // dealt attackDelay later
        bool atOnceShown, delayedShown;
    };
    const Case cases[] = {
        {Kind::Standing, 3, 0, 0, 5, 9, false, true},
        {Kind::Standing, 10, 0, 0, 1, 1, false, false},
        {Kind::Jump, 3, 0, 0, 30, 49, false, true},
        {Kind::Jump, 10, 0, 0, 1, 1, false, true},
        // The jump-pick's probe leaves its hit pending too, and that hit lands as an ordinary one.
        {Kind::JumpPick, 3, 70, 99, 5, 9, true, true},
        {Kind::JumpPick, 10, 1, 1, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " on level " + std::to_string(c.level));
        Arena a(c.level);
        AnimalAI* prey = a.animals[0];
        if (c.kind == Kind::Jump) a.Seconds(1.1f);  // a jump attack probes only once attackTime has passed
        Press(a.weapon, c.kind);
        a.Steps(1);
        // The pending hit is the base for everything below; without it the delayed figures would
        // mean nothing, so the test stops here.
        ASSERT_TRUE(a.weapon->calculatedHit);
        int atOnce = 1000 - prey->currentHealth;
        EXPECT_GE(atOnce, c.atOnceLo);
        EXPECT_LE(atOnce, c.atOnceHi);
        std::vector<std::string> expected;
        if (c.atOnceShown) expected.push_back(Minus(atOnce));
        EXPECT_EQ(a.Numbers(), expected);

        a.Seconds(1.f);
        // Takes the first part off again. A level 3 jump-pick that deals 80 at once and 6 later
        // leaves 914, so 1000 - 914 - 80 gives 6 and the numbers shown are "-80" and "-6".
        int delayed = 1000 - prey->currentHealth - atOnce;
        EXPECT_GE(delayed, c.delayedLo);
        EXPECT_LE(delayed, c.delayedHi);
        if (c.delayedShown) expected.push_back(Minus(delayed));
        EXPECT_EQ(Sorted(a.Numbers()), Sorted(expected));
        EXPECT_FALSE(a.weapon->calculatedHit);
        EXPECT_FALSE(a.weapon->isJumpAttack);
        EXPECT_FALSE(My_AnimationHandler::isJumpAttackTrue);
        // One impact sound per attack, even for the jump-pick, which does damage twice.
        EXPECT_EQ(PlayedCount("impact"), 1);
    }
}

TEST(PlayerWeapon3rdPerson, StandingAttackShowsOnlyItsFirstHit) {
    Arena a(4);
    a.weapon->attackDelay = 0.15f;  // several hits land within one 0.6 s attack
    AnimalAI* prey = a.animals[0];
    a.weapon->IsIdleAttackDown();
    a.Seconds(1.f);
    // One standing hit takes at most 9 in the level 3 row of the table above, so a loss of 10
    // needs at least two hits.
    EXPECT_GE(1000 - prey->currentHealth, 10);  // more than one hit
    ASSERT_EQ(a.Numbers().size(), 1u);

    // The first attack ended at about 0.6 s, so this press begins a new one, whose first hit shows
    // again: 1 + 1 numbers.
    a.weapon->IsIdleAttackDown();
    a.Seconds(0.3f);
    EXPECT_EQ(a.Numbers().size(), 2u);
}

TEST(PlayerWeapon3rdPerson, StandingAttackPlaysTheJumpSoundAndLastsItsTime) {
    Arena a(4);
    a.weapon->IsIdleAttackDown();
    a.weapon->IsIdleAttackDown();  // a press while it lasts starts nothing new
    EXPECT_TRUE(a.weapon->isIdleAttack);
    EXPECT_TRUE(My_AnimationHandler::isIdleAttackTrue);
    EXPECT_EQ(PlayedCount("jump"), 1);
    a.Seconds(0.56f);
    EXPECT_TRUE(a.weapon->isIdleAttack);
    // Brings the total to 0.62 s. Together with the check at 0.56 s this pins the attack's length
    // to about 0.6 s.
    a.Seconds(0.06f);
    EXPECT_FALSE(a.weapon->isIdleAttack);
    EXPECT_FALSE(My_AnimationHandler::isIdleAttackTrue);
}

TEST(PlayerWeapon3rdPerson, JumpPickCarriesThePreyForOneSecond) {
    Arena a(5);
    GameObject* prey = a.animals[0]->gameObject();
    size_t boxes = prey->GetComponents<BoxCollider>().size();
    a.weapon->IsJumpPickAttackDown();
    EXPECT_TRUE(My_AnimationHandler::isJumpTrue);
    a.Steps(1);
    EXPECT_EQ(prey->transform()->parent(), a.mouth->transform());
    // Being picked up adds one box collider to the prey, so the count is compared with the one
    // taken before the press.
    EXPECT_EQ(prey->GetComponents<BoxCollider>().size(), boxes + 1);
    EXPECT_FALSE(a.weapon->isJumpPickAttack);
    EXPECT_FALSE(My_AnimationHandler::isJumpTrue);

    a.Steps(49);  // 0.98 s
    EXPECT_EQ(prey->transform()->parent(), a.mouth->transform());
    // The prey was still held 0.98 s after the grab and must be free by 1.02 s.
    a.Steps(2);
    EXPECT_EQ(prey->transform()->parent(), nullptr);
    EXPECT_NEAR(prey->transform()->Position().z, 3.f, 1e-3f);
}

TEST(PlayerWeapon3rdPerson, StruckAnimalHuntsOrFleesByAggression) {
    struct Case {
        int aggression;
        bool hunts, flees;
    };
    for (Case c : {Case{3, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE("aggression " + std::to_string(c.aggression));
        // The damage itself lands much later, so only the hit's own reaction is seen.
        Arena a(4, {PreyConfig{.aggression = c.aggression, .damageDelay = 5.f}});
        AnimalAI* prey = a.animals[0];
        // Far more than the few units between the two, so neither a hunt nor a flight ends over
        // distance before it is checked.
        prey->safeDistance = prey->giveUpDistance = 50.f;
        a.weapon->IsIdleAttackDown();
        // Long enough for the hit to be applied, yet far short of the 5 s damage delay, so health
        // still reads 1000 below.
        a.Seconds(0.74f);
        ASSERT_FALSE(a.weapon->calculatedHit);  // the hit has been applied
        EXPECT_EQ(prey->huntMode, c.hunts);
        EXPECT_EQ(prey->huntTarget.get(), c.hunts ? a.player : nullptr);
        EXPECT_EQ(prey->fleeing, c.flees);
        EXPECT_EQ(prey->targetIsPlayer, c.hunts || c.flees);
        EXPECT_EQ(prey->currentHealth, 1000);
    }
}

// The probe accepts both targets and sets calculatedHit; only the later hit turns them down. The
// attack must still be cleared then, or its flags would stay set after a strike that did nothing.
TEST(PlayerWeapon3rdPerson, DelayedHitSparesWhatItMayNotDamageButStillResets) {
    struct Case {
        const char* what;
        std::vector<PreyConfig> prey;
        bool rock;
    };
    const Case cases[] = {
        {"animal tagged outside HitTags", {PreyConfig{.tag = "Enemy"}}, false},
        {"object without an AI", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena a(4, c.prey, [&](Arena&, Scene& s) {
            if (!c.rock) return;
            auto* box = s.CreateObject("Rock")->AddComponent<BoxCollider>();
            box->transform()->SetPosition({0.f, 0.5f, 3.f});
            box->gameObject()->tag = "Respawn";
        });
        a.Seconds(1.1f);
        a.weapon->IsJumpAttackDown();
        a.Steps(1);
        ASSERT_TRUE(a.weapon->calculatedHit);
        a.Seconds(0.8f);
        EXPECT_FALSE(a.weapon->calculatedHit);
        EXPECT_FALSE(a.weapon->isJumpAttack);
        EXPECT_FALSE(My_AnimationHandler::isJumpAttackTrue);
        // Left running, the timer would stand near 1.92 s (1.1 + 0.02 + 0.8), well past
        // attackTime.
        EXPECT_LT(a.weapon->attackTimer, a.weapon->attackTime);  // counts again from the reset
        EXPECT_TRUE(a.Numbers().empty());
        // The rock case has no animals, so there is no first one to look at.
        if (!c.prey.empty()) {
            EXPECT_EQ(a.animals[0]->currentHealth, 1000);
        }
        EXPECT_EQ(PlayedCount("impact"), 0);
    }
}

TEST(PlayerWeapon3rdPerson, MissEndsTheAttackAtOnce) {
    Arena a(4, {});
    a.weapon->IsIdleAttackDown();
    // Both attacks are pressed before the same step, so a single empty probe has to clear both
    // flags.
    a.weapon->IsJumpPickAttackDown();
    a.Steps(1);
    EXPECT_EQ(a.weapon->raycastDir, glm::vec3(0.f));  // no prey was ever found
    EXPECT_FALSE(a.weapon->calculatedHit);
    EXPECT_FALSE(a.weapon->isIdleAttack);
    EXPECT_FALSE(a.weapon->isJumpPickAttack);
    EXPECT_FALSE(My_AnimationHandler::isJumpTrue);
    EXPECT_TRUE(My_AnimationHandler::isIdleAttackTrue);  // the animation keeps its 0.6 s
    a.Seconds(0.6f);
    EXPECT_FALSE(My_AnimationHandler::isIdleAttackTrue);
}

TEST(PlayerWeapon3rdPerson, PreyBesideThePathIsFoundByTheFallbackRay) {
    // Off the forward ray, but within 2 units along the direction the search finds.
    Arena a(4, {PreyConfig{.position = {1.2f, 0.f, 0.9f}}});
    // The prey stands 1.2 to the side and 0.9 ahead, which is 1.5 units away and so within the 2
    // that the fallback ray covers.
    AnimalAI* prey = a.animals[0];
    a.weapon->IsIdleAttackDown();
    a.Steps(1);
    EXPECT_TRUE(glm::length(a.weapon->raycastDir) > 0.f);
    ASSERT_TRUE(a.weapon->calculatedHit);
    EXPECT_EQ(a.weapon->hitCollider()->gameObject(), prey->gameObject());
    EXPECT_TRUE(a.world.Logged("Respawn"));
    a.Seconds(0.8f);
    EXPECT_LT(prey->currentHealth, 1000);
}

TEST(PlayerWeapon3rdPerson, ProbesSkipDetectionSpheres) {
    // The deer's sphere covers the player; the probe still finds the body behind it.
    Arena a(4, {PreyConfig{.position = {0.f, 0.f, 6.f}, .detection = 12.f}});
    a.weapon->IsJumpPickAttackDown();
    a.Seconds(0.5f);  // the leap at it, then the strike
    // Stops the test on a null collider, since the next line dereferences it.
    ASSERT_NE(a.weapon->hitCollider(), nullptr);
    EXPECT_EQ(a.weapon->hitCollider()->gameObject(), a.animals[0]->gameObject());
}

}  // namespace
}  // namespace prowl::test
