/*
 * Drives WildAnimalHooks through the life of a wild animal: detection, damage, death, the kill
 * count and removal. MakePrey lays out an animal by hand inside a scene-building callback, and the
 * tests then step the world and call the AI's DetectionEnter, DetectionExit and TakeDamage
 * directly, so no sensor overlap is needed. The results are read back from the sliders, labels,
 * child objects and the GameController. Kill count and selected level are static state shared
 * between tests, so the fixture sets them before a test body runs. One test uses BuildWildAnimal
 * instead, to check that the builder gives the layout assumed here.
 */
#include "game/wildlife/wild_animal_hooks.hpp"

#include <gtest/gtest.h>

#include "game/flow/game_controller.hpp"
#include "engine/time.hpp"
#include "game/flow/level_controller.hpp"
#include "game/wildlife/enemy_health.hpp"
#include "game/wildlife/wild_animal_builder.hpp"
#include "physics/collider.hpp"
#include "ui/widgets.hpp"
#include "wildlife_fixture.hpp"

namespace prowl::test {
namespace {

// Plain pointers into the scene, owning nothing. Parts left out through PreyOptions stay null, and
// the pointers dangle once the animal is removed, so a test that outlives the animal checks a Ref
// instead.
struct Prey {
    AnimalAI* ai = nullptr;
    WildAnimalHooks* hooks = nullptr;
    EnemyHealth* record = nullptr;
    GameObject* sound = nullptr;
    GameObject* marker = nullptr;
    GameObject* eatBar = nullptr;
    SphereCollider* body = nullptr;
};

// Parts to include. Without record there is no health bar, label or eat bar either, so those
// pointers must not be used then.
struct PreyOptions {
    bool record = true;
    bool soundChild = true;
    bool sphere = true;
};

// A wild animal as a level lays it out: running sound first, marker, bars, sphere.
Prey MakePrey(Scene& s, std::string name, glm::vec3 pos, PreyOptions o = {}) {
    Prey p;
    p.ai = MakeAnimal(s, name, "deer", pos);
    // No delay, because tests read the bar and label straight after TakeDamage, without a step
    // between.
    p.ai->damageDelay = 0.f;
    GameObject* g = p.ai->gameObject();
    // Created before the marker and bars so that it precedes them among the children; the built
    // animal also has its sound at child 0.
    if (o.soundChild) {
        p.sound = s.CreateObject("RunSound", g->transform());
        p.sound->SetActive(false);
    }
    p.marker = s.CreateObject(WildAnimalHooks::minimapMarkerName, g->transform());
    if (o.record) {
        p.record = g->AddComponent<EnemyHealth>();
        GameObject* bar = s.CreateObject("HealthBar", g->transform());
        p.record->healthSlider = bar->AddComponent<Slider>();
        p.record->currentHealth_Txt = s.CreateObject("Label", bar->transform())->AddComponent<Text>();
        p.eatBar = s.CreateObject("EatBar", g->transform());
        p.record->eatSlider = p.eatBar->AddComponent<Slider>();
        p.eatBar->SetActive(false);
    }
    if (o.sphere) {
        p.body = g->AddComponent<SphereCollider>();
        // Starts disabled so that a later enabled() can only come from the death steps.
        p.body->SetEnabled(false);
    }
    p.hooks = g->AddComponent<WildAnimalHooks>();
    // Reads the static level at this moment, so a test must choose SelectedLevel before it calls
    // MakePrey.
    p.hooks->tutorial = LevelController::SelectedLevel == 1;  // the shipped levels' tutorial is level 1
    return p;
}

class WildAnimalHooksTest : public ::testing::Test {
protected:
    // The statics outlive a test: without the reset, kills from an earlier test would add to the
    // expected counts. Level 4 is simply not the tutorial level.
    void SetUp() override {
        GameController::totalKilled = 0;
        LevelController::SelectedLevel = 4;
    }
    void TearDown() override { LevelController::SelectedLevel = 0; }
    TestWorld w;
};

TEST_F(WildAnimalHooksTest, HealthBarAndLabelFollowTheAI) {
    Prey p;
    w.Build([&](Scene& s) {
        s.CreateObject("GameController")->AddComponent<GameController>();
        p = MakePrey(s, "Deer", {0, 0, 0});
    });
    w.Step();
    Time::timeScale = 1.f;  // the referee freezes the level until its objective panel closes
    Slider* bar = p.record->healthSlider.get();
    EXPECT_FLOAT_EQ(bar->maxValue, 100.f);
    EXPECT_FLOAT_EQ(bar->value(), 100.f);
    EXPECT_EQ(p.record->currentHealth_Txt->text, "100%");
    EXPECT_NE(p.hooks->gameController.get(), nullptr);

    p.ai->TakeDamage(7);
    EXPECT_FLOAT_EQ(bar->value(), 93.f);
    EXPECT_EQ(p.record->currentHealth_Txt->text, "93%");
    // 93 - 120 = -27: the label is not clamped at zero, so an overkill shows as a negative share.
    p.ai->TakeDamage(120);
    EXPECT_EQ(p.record->currentHealth_Txt->text, "-27%");
}

// The label is a share of the animal's own health: a struck 160-point zebra read 130%.
TEST(WildAnimalHealthLabel, IsAShareOfTheStartingHealthNeverAbove100) {
    struct Case {
        int health, starting, percent;
    };
    // 130 of 160 is 81.25 and gives 81, while 1 of 160 is 0.625 and gives 1, so shares round to
    // the nearest whole number. 250 of 160 would be 156 but is capped at 100. A starting health of
    // 0 gives the health itself, 7, with no division.
    const Case cases[] = {
        {160, 160, 100}, {130, 160, 81}, {159, 160, 99}, {1, 160, 1}, {0, 160, 0},
        {-27, 100, -27}, {40, 40, 100}, {250, 160, 100}, {7, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildAnimalHooks::HealthPercent(c.health, c.starting), c.percent) << c.health << " of " << c.starting;
}

TEST_F(WildAnimalHooksTest, KillCountedOnceThenTheAnimalIsRemoved) {
    Prey p;
    w.Build([&](Scene& s) {
        s.CreateObject("GameController")->AddComponent<GameController>();
        p = MakePrey(s, "Deer", {0, 0, 0});
    });
    w.Step();
    Time::timeScale = 1.f;
    // Refs turn false when their object is destroyed, which lets the test look at the animal and
    // bar after their removal.
    Ref<GameObject> animal = p.ai->gameObject();
    Ref<Slider> bar = p.record->healthSlider;
    p.ai->TakeDamage(150);
    // The two waits bracket the removal: at 1.4 s the kill is counted and the bar is gone but the
    // animal still exists, and at 1.6 s it is gone. The hooks and marker are therefore read before
    // the second wait.
    w.StepSeconds(1.4f);
    EXPECT_EQ(GameController::totalKilled, 1);
    EXPECT_EQ(w.CountLogged("dead"), 1);
    EXPECT_TRUE(p.hooks->isDead_once);
    EXPECT_FALSE(p.marker->activeSelf());
    EXPECT_FALSE(bar);
    EXPECT_TRUE(animal);
    w.StepSeconds(0.2f);
    EXPECT_FALSE(animal);
    EXPECT_EQ(GameController::totalKilled, 1);
}

TEST_F(WildAnimalHooksTest, LastKillOfTheTargetCompletesTheLevelAfterTheRemoval) {
    GameController* gc = nullptr;
    Prey a, b;
    Text* kills = nullptr;
    w.Build([&](Scene& s) {
        gc = s.CreateObject("GameController")->AddComponent<GameController>();
        gc->levelTimer = 600.f;
        gc->levelTarget = 2;
        GameObject* label = s.CreateObject("Kills");
        kills = label->AddComponent<Text>();
        gc->totalKilled_Txt = label;
        gc->bloodEffact = s.CreateObject("Blood");
        gc->bloodEffact_Pos_To_Inst = s.CreateObject("BloodAnchor");
        a = MakePrey(s, "DeerA", {0, 0, 0});
        b = MakePrey(s, "DeerB", {50, 0, 0});
    });
    w.Step();
    Time::timeScale = 1.f;
    // Counts spawned copies by name; the template, named plain "Blood", is left out.
    auto bloodCopies = [&] {
        int n = 0;
        for (GameObject* g : w.scene().Objects()) n += g->name == "Blood(Clone)";
        return n;
    };
    a.ai->TakeDamage(100);
    w.Step();
    EXPECT_EQ(kills->text, "1/2");
    EXPECT_EQ(bloodCopies(), 1);
    EXPECT_FALSE(gc->isgameOver);

    Ref<GameObject> last = b.ai->gameObject();
    b.ai->TakeDamage(100);
    w.Step();
    EXPECT_EQ(kills->text, "2/2");
    EXPECT_TRUE(gc->isgameOver);
    EXPECT_EQ(bloodCopies(), 2);
    // Game over is set on the step after the last kill, but completion comes later: not yet at
    // about 1.6 s, when the animal is already gone, and reached by about 3.1 s.
    w.StepSeconds(1.6f);
    EXPECT_FALSE(last);
    EXPECT_FALSE(gc->isComplete);
    w.StepSeconds(1.5f);
    EXPECT_TRUE(gc->isComplete);
    EXPECT_EQ(GameController::totalKilled, 2);
}

TEST_F(WildAnimalHooksTest, AnimalWithoutRecordIsCountedAndStays) {
    Prey p;
    w.Build([&](Scene& s) { p = MakePrey(s, "Deer", {0, 0, 0}, {.record = false}); });
    w.Step();
    Ref<GameObject> animal = p.ai->gameObject();
    p.ai->TakeDamage(100);
    // About twice the time in which an animal with a record is removed, so its survival here is
    // not just a matter of waiting. The kill counts even with no GameController in the scene, as
    // the total is static.
    w.StepSeconds(3.f);
    EXPECT_EQ(GameController::totalKilled, 1);
    EXPECT_TRUE(animal);
    EXPECT_TRUE(p.marker->activeSelf());
}

TEST_F(WildAnimalHooksTest, EatBarShownAtDeathExceptOnLevelOneAndWithoutSphere) {
    struct Case {
        int level;
        bool sphere;
        bool shown;
    };
    for (Case c : {Case{1, true, false}, Case{2, true, true}, Case{10, true, true}, Case{4, false, false}}) {
        // A fresh world per case keeps the animals apart. The level is set before Build because
        // MakePrey copies it into the tutorial flag.
        TestWorld tw;
        LevelController::SelectedLevel = c.level;
        Prey p;
        tw.Build([&](Scene& s) { p = MakePrey(s, "Deer", {0, 0, 0}, {.sphere = c.sphere}); });
        tw.Step();
        p.ai->TakeDamage(100);
        tw.Step();
        EXPECT_EQ(p.eatBar->activeSelf(), c.shown) << c.level;
        // The body is null in the case without a sphere. On level 1 the sphere is still enabled at
        // death, though the eat bar stays hidden.
        if (c.sphere) {
            EXPECT_TRUE(p.body->enabled()) << c.level;
        }
    }
}

TEST_F(WildAnimalHooksTest, RunningSoundOnlyAfterTheStartWaitAndUntilExitOrDeath) {
    GameObject* player = nullptr;
    Prey early, late, killed;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {0, 0, -200});
        early = MakePrey(s, "Early", {0, 0, 0});
        late = MakePrey(s, "Late", {100, 0, 0});
        killed = MakePrey(s, "Killed", {-100, 0, 0});
    });
    // One second is still inside the start wait: the entry is logged but the sound stays off. At
    // 3.5 s in total the wait is over, and a separate animal is used so that its first entry falls
    // after it.
    w.StepSeconds(1.f);
    early.ai->DetectionEnter(*player);
    EXPECT_TRUE(w.Logged("other game object name: Player"));
    EXPECT_FALSE(early.sound->activeSelf());

    w.StepSeconds(2.5f);
    late.ai->DetectionEnter(*player);
    EXPECT_TRUE(late.sound->activeSelf());
    late.ai->DetectionExit(*player);
    EXPECT_FALSE(late.sound->activeSelf());

    killed.ai->DetectionEnter(*player);
    EXPECT_TRUE(killed.sound->activeSelf());
    // No DetectionExit is sent, so the death alone must silence the sound.
    killed.ai->TakeDamage(100);
    w.Step();
    EXPECT_FALSE(killed.sound->activeSelf());
}

TEST_F(WildAnimalHooksTest, WithoutSoundChildTheSensorStaysOn) {
    GameObject* player = nullptr;
    Prey p;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {0, 0, -5});
        p = MakePrey(s, "Deer", {0, 0, 0}, {.record = false, .soundChild = false});
        // The sensor becomes the first child: the marker is moved after it.
        p.marker->transform()->SetAsLastSibling();
    });
    w.StepSeconds(3.5f);
    GameObject* sensor = p.ai->detectionTrigger->gameObject();
    // Moved again after the steps, so the sensor comes first even if it was created after the
    // marker. Leaving out the record keeps the bars from taking that place.
    p.marker->transform()->SetAsLastSibling();
    ASSERT_EQ(p.ai->transform()->GetChild(0)->gameObject(), sensor);
    p.ai->DetectionEnter(*player);
    // With the sensor as child 0, switching off the first child blindly on exit would disable
    // detection itself.
    p.ai->DetectionExit(*player);
    EXPECT_TRUE(sensor->activeSelf());
}

TEST_F(WildAnimalHooksTest, BuiltAnimalFollowsTheLayoutTheStepsExpect) {
    GameObject* player = nullptr;
    AnimalAI* ai = nullptr;
    w.Build([&](Scene& s) {
        player = MakePlayer(s, {0, 0, -5});
        WildAnimalSetup setup;
        setup.name = "Zebra";
        setup.species = "zebra";
        setup.enemyNum = 100;
        ai = BuildWildAnimal(s, setup);
    });
    w.StepSeconds(3.5f);
    GameObject* g = ai->gameObject();
    auto* record = g->GetComponent<EnemyHealth>();
    // ASSERT ends the test here, before the lines below would dereference a null record.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EnemyNum, EnemyHealth::carryTargetNum);
    EXPECT_EQ(record->currentHealth_Txt->text, "100%");  // a 160-point zebra, unhurt
    GameObject* run = g->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(run->name, "RunSound");
    ai->DetectionEnter(*player);
    EXPECT_TRUE(run->activeSelf());
    ai->TakeDamage(500);
    // Long enough for the death steps, yet well short of the removal at about 1.5 s, so the plain
    // pointers g, run and record are still valid below.
    w.StepSeconds(0.5f);
    EXPECT_FALSE(run->activeSelf());
    EXPECT_TRUE(g->GetComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(record->eatSlider->gameObject()->activeSelf());
    EXPECT_FALSE(g->transform()->Find(WildAnimalHooks::minimapMarkerName)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace prowl::test
