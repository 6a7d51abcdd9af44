/*
 * Follows damage to the player from the hit message through the delay to the health, the bar, the
 * damage number and the blood flash, then on to death, the game over panel and the extra-time
 * revival. With the delay on, a hit lands after 0.5 s and the panel follows a death about 3 s
 * later, so the step times sit just before or after those moments. Two tests use a real hunting
 * predator in place of sent hits, and the last one checks the listener list of the extra-time
 * reward by itself.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "content/animal_species.hpp"
#include "game/wildlife/predator_warning.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "survival_fixture.hpp"

namespace prowl::test {

namespace {
constexpr float kDt = 0.02f;
}

TEST(PlayerHealth, DelayedHitLandsHalfASecondLaterWithNumberAndFlash) {
    TestWorld w;
    SurvivalLevel s(w);
    ASSERT_EQ(s.health->healthBar.get(), s.healthBar) << "the bar is found by its name";
    EXPECT_FLOAT_EQ(s.healthBar->value(), 1.f);

    // The checks at 0.46 s and 0.52 s lie on either side of the landing at 0.5 s. The bar shows a
    // share of full health, so 100 - 30 = 70 reads as 0.7, and the flash must be gone by 0.76 s.
    s.Hit(30.f);
    EXPECT_FLOAT_EQ(s.health->tempDamage, 30.f);
    w.StepSeconds(0.46f, kDt);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 100.f) << "nothing lands before the delay";
    EXPECT_TRUE(s.Numbers().empty());
    w.StepSeconds(0.06f, kDt);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 70.f);
    EXPECT_FLOAT_EQ(s.healthBar->value(), 0.7f);
    EXPECT_EQ(s.Numbers(), std::vector<std::string>{"30"});
    EXPECT_TRUE(s.l.bloodOverlay->activeSelf()) << "a hit that leaves the player alive flashes blood";
    w.StepSeconds(0.24f, kDt);
    EXPECT_FALSE(s.l.bloodOverlay->activeSelf());
    EXPECT_FALSE(s.health->isDead);
}

// Each pending hit costs its own amount, not the latest one's.
TEST(PlayerHealth, HitsWithinTheDelayEachCostTheirOwnAmount) {
    TestWorld w;
    SurvivalLevel s(w);
    s.Hit(10.f);
    w.StepSeconds(0.2f, kDt);
    s.Hit(40.f);
    // `tempDamage` holds just the latest amount. If a landing hit read it, both would cost 40 and
    // leave 20; with their own amounts the first lands at 0.5 s for 90 and the second at 0.7 s for
    // 50.
    EXPECT_FLOAT_EQ(s.health->tempDamage, 40.f);
    w.StepSeconds(0.36f, kDt);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 90.f);
    w.StepSeconds(0.2f, kDt);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 50.f);
    auto numbers = s.Numbers();
    // Sorted so that the check does not depend on the order in which the numbers are found.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"10", "40"}));
}

TEST(PlayerHealth, DamageNumberRoundsHalvesToEven) {
    const struct {
        float hit;
        // 2.5 and 3.5 tell rounding to even from plain rounding up, which would show 3 and 4. A
        // hit of 0.5 still gets a number, though it reads 0.
        const char* shown;
    } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {7.49f, "7"}, {12.6f, "13"}, {0.5f, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit);
        // A new level for each case keeps earlier numbers and lost health out of the checks.
        TestWorld w;
        SurvivalLevel s(w);
        s.Hit(c.hit);
        w.StepSeconds(0.52f, kDt);
        EXPECT_EQ(s.Numbers(), std::vector<std::string>{c.shown});
        EXPECT_FLOAT_EQ(s.health->currentHealth, 100.f - c.hit) << "the health keeps the fraction";
    }
}

TEST(PlayerHealth, FatalHitPlaysDeathHidesControlsStopsMovementAndEndsTheLevel) {
    TestWorld w;
    SurvivalLevel s(w);
    s.health->currentHealth = 20.f;
    s.Hit(30.f);
    w.StepSeconds(0.52f, kDt);

    EXPECT_TRUE(s.health->isDead);
    // Health itself is not clamped: 20 - 30 stays at -10, and just the bar stops at 0.
    EXPECT_FLOAT_EQ(s.health->currentHealth, -10.f);
    EXPECT_FLOAT_EQ(s.healthBar->value(), 0.f) << "health below 0 shows an empty bar";
    EXPECT_EQ(s.Numbers(), std::vector<std::string>{"30"});
    EXPECT_FALSE(s.l.bloodOverlay->activeSelf()) << "no blood flash for the fatal hit";
    EXPECT_TRUE(My_AnimationHandler::isDeathTrue);
    // The static death flag is set when the hit lands, but the model's parameter follows one frame
    // later, so this step has to come between the two checks.
    w.Step(1, kDt);
    EXPECT_TRUE(s.model->GetBool("Death")) << "the death animation from the next frame on";
    EXPECT_FALSE(s.deathControls->activeSelf()) << "the trigger handler hid its controls";
    EXPECT_FALSE(s.fish->enabled());
    EXPECT_FALSE(s.l.controls->activeSelf());
    EXPECT_EQ(s.l.reason->text, "HEALTH OVER");
    EXPECT_TRUE(s.l.gc->isgameOver);
    EXPECT_TRUE(w.Logged("Player has died"));

    // The death animation has its time, then the panel stops the game.
    w.StepSeconds(2.9f, kDt);
    // This is 3.44 s after the hit, or 2.94 s after it landed. The next 0.2 s carries the clock
    // past the 3 s that the death animation gets.
    EXPECT_FALSE(s.l.gameOverPanel->activeSelf());
    w.StepSeconds(0.2f, kDt);
    EXPECT_TRUE(s.l.gameOverPanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(PlayedCount("gameOverMusic"), 1);
}

// Hits after the death, whether they arrive later or were already pending, change nothing.
TEST(PlayerHealth, HitsAfterDeathChangeNothing) {
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "pending at the death" : "arriving after it");
        TestWorld w;
        SurvivalLevel s(w);
        // Exactly 100 damage leaves 0, which already counts as dead. It also makes a stray second
        // hit easy to see, because the health would then read -15.
        s.Hit(100.f);
        if (pending) {
            w.StepSeconds(0.1f, kDt);
            s.Hit(15.f);
        }
        // In the pending case this ends 0.62 s after the first hit, so the second one has come due
        // at 0.6 s with the player already dead.
        w.StepSeconds(0.52f, kDt);
        ASSERT_TRUE(s.health->isDead);
        if (!pending) s.Hit(15.f);
        w.StepSeconds(0.6f, kDt);
        EXPECT_FLOAT_EQ(s.health->currentHealth, 0.f);
        EXPECT_EQ(s.Numbers().size(), 1u) << "only the fatal hit's number";
        // Long enough to pass the moment when the panel opens, so a second game over would show in
        // the music count.
        w.StepSeconds(3.f, kDt);
        EXPECT_FALSE(s.deathControls->activeSelf()) << "the trigger handler hid its controls";
        EXPECT_EQ(PlayedCount("gameOverMusic"), 1) << "one game over";
        EXPECT_FALSE(s.l.bloodOverlay->activeSelf());
    }
}

TEST(PlayerHealth, BarShowsHealthClampedToItsRange) {
    TestWorld w;
    SurvivalLevel s(w);
    const struct {
        float health;
        float bar;
    } cases[] = {{-25.f, 0.f}, {0.f, 0.f}, {45.f, 0.45f}, {100.f, 1.f}, {180.f, 1.f}};
    for (const auto& c : cases) {
        s.health->currentHealth = c.health;
        // The health is written directly here, and the bar picks it up on the next frame.
        w.Step(1, kDt);
        EXPECT_FLOAT_EQ(s.healthBar->value(), c.bar) << c.health;
    }
    // Healing has no ceiling and works on the dead too.
    s.health->currentHealth = 95.f;
    // The flag is set by hand with the health at 95, so the sum 95 + 10 = 105 shows that healing
    // neither checks for death nor stops at 100.
    s.health->isDead = true;
    s.health->InCreaseHealth_UpTo_Ten(10);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 105.f);
}

TEST(PlayerHealth, WithoutDelayHitsLandAtOnceAndDeathOnlyMarksTheDead) {
    TestWorld w;
    SurvivalLevel s(w, {.hitDelay = false});
    s.Hit(60.f);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 40.f);
    s.player->SendMessage("DamagePlayer", 45);  // a whole amount works too
    EXPECT_TRUE(s.health->isDead);
    EXPECT_TRUE(w.Logged("Player has died"));
    s.Hit(10.f);
    // 100 - 60 - 45 = -5, and the later hit of 10 is dropped because the player is already dead.
    EXPECT_FLOAT_EQ(s.health->currentHealth, -5.f);
    // Past the time when a delayed death would have opened the panel, so the checks below show
    // that this path starts no game over at all.
    w.StepSeconds(4.f, kDt);
    EXPECT_TRUE(s.Numbers().empty());
    EXPECT_FALSE(s.l.gameOverPanel->activeSelf());
    EXPECT_FALSE(My_AnimationHandler::isDeathTrue);
    EXPECT_TRUE(s.fish->enabled());
}

TEST(PlayerHealth, DestroyedOnDeathWhenConfigured) {
    for (bool delay : {false, true}) {
        SCOPED_TRACE(delay);
        TestWorld w;
        SurvivalLevel s(w, {.hitDelay = delay});
        s.health->destroyPlayerOnDeath = true;
        // A `Ref` turns false once its object is destroyed, whereas the raw `s.player` pointer
        // would dangle and could not be tested.
        Ref<GameObject> player = s.player;
        s.Hit(150.f);
        w.StepSeconds(0.6f, kDt);
        EXPECT_FALSE(player) << "the player's object is removed";
        EXPECT_FALSE(s.l.gameOverPanel->activeSelf());
    }
}

TEST(PlayerHealth, BadAmountsAreIgnoredAndBadHitSoundsAreSurvived) {
    TestWorld w;
    SurvivalLevel s(w, {.hitDelay = false});
    s.health->useHitSounds = true;  // but no clips
    s.player->SendMessage("DamagePlayer", std::string("lots"));
    // A NaN that got into the subtraction would make the health NaN for good, and as comparisons
    // with NaN are false, no later hit could bring it down to 0.
    s.Hit(std::nanf(""));
    EXPECT_FLOAT_EQ(s.health->currentHealth, 100.f);
    s.Hit(5.f);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 95.f);
    EXPECT_TRUE(w.Logged("none configured"));

    s.health->hitSounds = {Clip("hitA"), Clip("hitB")};
    for (int i = 0; i < 6; ++i) s.Hit(1.f);
    // The sum is checked, not each clip's share, so the test does not depend on which clip a hit
    // picks.
    EXPECT_EQ(PlayedCount("hitA") + PlayedCount("hitB"), 6);
}

// The extra-time reward after a health over gives the level back a playable animal.
TEST(PlayerHealth, ExtraTimeAfterDeathRevivesThePlayer) {
    TestWorld w;
    SurvivalLevel s(w);
    s.Hit(120.f);
    w.StepSeconds(3.6f, kDt);
    ASSERT_TRUE(s.l.gameOverPanel->activeSelf());

    s.l.gc->ExtraTime_reward();
    // The reward resets the health, the flags and the controls within the call, while the bar and
    // the model's parameters are checked after one more frame.
    EXPECT_FALSE(s.health->isDead);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 100.f);
    EXPECT_FALSE(My_AnimationHandler::isDeathTrue);
    EXPECT_TRUE(s.fish->enabled());
    EXPECT_TRUE(s.l.controls->activeSelf());
    w.Step(1, kDt);
    EXPECT_FLOAT_EQ(s.healthBar->value(), 1.f);
    EXPECT_FALSE(s.model->GetBool("Death"));
    EXPECT_TRUE(s.model->GetBool("GroundedIdle"));

    // A second life can be lost again, with a second game over.
    s.Hit(100.f);
    w.StepSeconds(3.6f, kDt);
    EXPECT_TRUE(s.health->isDead);
    EXPECT_EQ(PlayedCount("gameOverMusic"), 2);
}

TEST(PlayerHealth, AliveAtTheExtraTimeNothingChanges) {
    TestWorld w;
    SurvivalLevel s(w);
    s.Hit(30.f);
    w.StepSeconds(0.6f, kDt);
    // Ends the level without a death. A reward that refilled the health regardless of `isDead`
    // would give 100 here instead of 70.
    s.l.pause->GameOver();
    s.l.gc->ExtraTime_reward();
    EXPECT_FLOAT_EQ(s.health->currentHealth, 70.f) << "time over is not a revival";
}

// A hyena `x` metres from the player, hunting it.
AnimalAI* HuntingHyena(TestWorld& w, SurvivalLevel& s, float x) {
    s.player->transform()->SetPosition({x, 0.f, 0.f});
    GameObject* g = w.Make("Hyena");
    g->tag = "Respawn";
    auto* hyena = g->AddComponent<AnimalAI>();
    ApplySpecies(*hyena, "hyena");
    g->AddComponent<PredatorWarning>();
    // Gives the new components a frame to start before the hunt is ordered.
    w.Step(1, kDt);
    hyena->Hunt(*s.player);
    return hyena;
}

TEST(PlayerHealth, PredatorCanKillThePlayer) {
    TestWorld w;
    SurvivalLevel s(w);
    HuntingHyena(w, s, 6.f);
    // Stops at the frame of death, so the 3.2 s below count from there and pass the panel's delay.
    for (int i = 0; i < 60 * 60 && !s.health->isDead; ++i) w.Step(1, kDt);
    ASSERT_TRUE(s.health->isDead) << "bitten to death within a minute";
    EXPECT_LE(s.health->currentHealth, 0.f);
    w.StepSeconds(3.2f, kDt);
    EXPECT_TRUE(s.l.gameOverPanel->activeSelf());
}

// Revived among the predators that killed it, the player gets time to get away: they
// break off and hold back for a while, then come again with a new warning.
TEST(PlayerHealth, AfterTheExtraTimeThePredatorsHoldBack) {
    TestWorld w;
    SurvivalLevel s(w);
    AnimalAI* hyena = HuntingHyena(w, s, 3.f);
    // Two bites are enough to kill: 100 - 60 = 40, then -20.
    hyena->attackDamage = 60.f;
    auto* warning = hyena->GetComponent<PredatorWarning>();
    EXPECT_EQ(warning->growls, 1);
    for (int i = 0; i < 60 * 30 && !s.health->isDead; ++i) w.Step(1, kDt);
    ASSERT_TRUE(s.health->isDead);
    w.StepSeconds(3.2f, kDt);

    s.l.gc->ExtraTime_reward();
    EXPECT_FALSE(hyena->huntMode);
    EXPECT_TRUE(hyena->calm());
    const float revived = s.health->currentHealth;
    // Stops half a second before the calm ends, so the `Hunt` call below must be refused. One
    // second more goes half a second past the end, and the same call is accepted.
    w.StepSeconds(PredatorWarning::kReviveCalm - 0.5f, kDt);
    EXPECT_FLOAT_EQ(s.health->currentHealth, revived) << "not bitten while it holds back";
    hyena->Hunt(*s.player);
    EXPECT_FALSE(hyena->huntMode) << "still calm";
    w.StepSeconds(1.f, kDt);
    hyena->Hunt(*s.player);
    EXPECT_TRUE(hyena->huntMode);
    // Going from 1 to exactly 2 also shows that the refused call gave no growl.
    EXPECT_EQ(warning->growls, 2) << "a new hunt, a new warning";
}

TEST(GameController, ExtraTimeListenersLiveAsLongAsTheirOwners) {
    TestWorld w;
    Level l = BuildLevel(w);
    int kept = 0, gone = 0;
    GameObject* a = w.Make("Keeps");
    GameObject* b = w.Make("Goes");
    l.gc->AddExtraTimeListener(a->AddComponent<MessageRecorder>(), [&] { ++kept; });
    l.gc->AddExtraTimeListener(b->AddComponent<MessageRecorder>(), [&] { ++gone; });
    // A listener without an owner has nothing to tie its life to; it is logged, and the rewards
    // below must still run.
    l.gc->AddExtraTimeListener(nullptr, [] {});
    EXPECT_TRUE(w.Logged("extra-time listener without an owner"));
    Destroy(b);
    // Lets a frame pass after `Destroy` so that the owner is gone before the rewards.
    w.Step(1, 0.02f);
    l.gc->ExtraTime_reward();
    l.gc->ExtraTime_reward();
    // Two rewards give two calls, so a listener stays registered after it has run.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(gone, 0);
}

}  // namespace prowl::test
