// The helpers the fire buttons call: the fire sets the nearest animals in reach
// alight, the launcher shoots into its zone ahead of the player; both last their
// seconds, then the button cools down, and nothing is made while it does.
#include <string>

#include <gtest/gtest.h>

#include "game/wildlife/fire_damage.hpp"
#include "game/wildlife/helper_call.hpp"
#include "game/wildlife/lion_controller.hpp"
#include "game/wildlife/player_bullet.hpp"
#include "game/wildlife/triangle_test.hpp"
#include "support/harness.hpp"
#include "wild_area.hpp"

namespace prowl::test {
namespace {

// Buffalo neither flee nor hunt the player, so they stand where they were put.
struct HelperArena {
    TestWorld w;
    WildArea area;
    HelperCall* call = nullptr;
    Image* fill = nullptr;
    Text* caption = nullptr;
    std::vector<AnimalAI*> herd;

    // Each vec2 is a ground position, x then z, so {0, -25} lies 5 m ahead of the player at z =
    // -30. The scene is built whole in one Build call, with every field of the helper call set
    // before the first step runs it.
    HelperArena(HelperCall::Kind kind, const std::vector<glm::vec2>& animals) {
        w.Build([&](Scene& s) {
            area = WildArea::Build(s, {0.f, 0.f, -30.f});
            for (size_t i = 0; i < animals.size(); ++i)
                herd.push_back(WildArea::Animal(s, "Buffalo" + std::to_string(i), "buffalo", animals[i]));
            GameObject* templates = s.CreateObject("Templates");
            // The templates hang under a switched-off parent, so they serve as originals for the
            // call and not as a live fire or launcher already standing in the arena.
            templates->SetActive(false);
            GameObject* tmpl = s.CreateObject(kind == HelperCall::Kind::Fire ? "Fire" : "Tower", templates->transform());
            if (kind == HelperCall::Kind::Fire) {
                auto* zone = tmpl->AddComponent<SphereCollider>();
                zone->isTrigger = true;
                zone->radius = 2.f;
                tmpl->AddComponent<FireDamage>()->doDemage = 30;
            } else {
                GameObject* bullet = s.CreateObject("Bullet", templates->transform());
                bullet->AddComponent<PlayerBullet>();
                auto* hit = bullet->AddComponent<SphereCollider>();
                hit->isTrigger = true;
                hit->radius = 0.5f;
                bullet->AddComponent<FireDamage>()->doDemage = 20;
                GameObject* muzzle = s.CreateObject("Muzzle", tmpl->transform());
                muzzle->transform()->localPosition = {0.f, 1.f, 0.f};
                auto* lion = tmpl->AddComponent<LionController>();
                lion->pointToBeSpawnBullet = muzzle;
                // All four bullet slots share one template, so a hit is set up with the same 20
                // damage whichever slot fires it.
                lion->bullet = lion->bullet_2 = lion->bullet_3 = lion->bullet_4 = bullet;
                GameObject* zone = s.CreateObject("TargetZone", tmpl->transform());
                auto* box = zone->AddComponent<BoxCollider>();
                box->isTrigger = true;
                // With the zone centred 9 m ahead of a player at z = -30, a depth of 8 covers z
                // from -25 to -17. The buffalo at -21 is in the middle of it and the one at -40
                // well outside.
                box->size = {8.f, 5.f, 8.f};
                zone->AddComponent<TriangleTest>();
            }
            call = s.CreateObject("Call")->AddComponent<HelperCall>();
            call->kind = kind;
            call->player = area.player;
            call->helperTemplate = tmpl;
            call->seconds = 5.f;
            call->cooldown = 20.f;
            // For the fire, reach is the radius in which prey is looked for; for the launcher it
            // is how far ahead the zone lies.
            call->reach = kind == HelperCall::Kind::Fire ? 12.f : 9.f;
            call->count = 2;
            call->label = "FIRE";
            fill = s.CreateObject("Fill")->AddComponent<Image>();
            caption = s.CreateObject("Caption")->AddComponent<Text>();
            call->cooldownFill = fill;
            call->caption = caption;
        });
        // One frame must pass before a test looks at the button: only the label is set above, and
        // the caption text is expected to show it right after construction.
        w.Step();
    }
    int Hurt() const {
        int n = 0;
        // The comparison adds 1 for an animal that has lost health and 0 for one that has not.
        for (AnimalAI* a : herd) n += a->currentHealth < a->startingHealth;
        return n;
    }
};

TEST(HelperCall, FireBurnsTheNearestInReachOnlyThenCoolsDown) {
    // The player stands at (0, -30) facing +z: two near, one nearer still, one out of reach.
    HelperArena a(HelperCall::Kind::Fire, {{0.f, -25.f}, {4.f, -22.f}, {-6.f, -21.f}, {0.f, 0.f}});
    EXPECT_EQ(a.caption->text, "FIRE");
    ASSERT_TRUE(a.call->Call());
    EXPECT_EQ(a.call->activeHelpers(), 2);
    a.w.StepSeconds(1.f);
    // The match is exact: a single burn of 30 must have landed within the second. The distances
    // are 5, about 8.9, about 10.8 and 30 m, so with a reach of 12 and a count of 2 the first two
    // animals are chosen.
    EXPECT_EQ(a.herd[0]->currentHealth, a.herd[0]->startingHealth - 30);
    EXPECT_EQ(a.herd[1]->currentHealth, a.herd[1]->startingHealth - 30);
    EXPECT_EQ(a.herd[2]->currentHealth, a.herd[2]->startingHealth) << "third nearest: only two fires a call";
    EXPECT_EQ(a.herd[3]->currentHealth, a.herd[3]->startingHealth) << "out of reach";

    // Cooling down: the button shows it, and a press makes nothing.
    EXPECT_FALSE(a.call->Call());
    EXPECT_EQ(a.call->activeHelpers(), 2);
    EXPECT_TRUE(a.fill->gameObject()->activeSelf());
    a.w.StepSeconds(0.5f);
    // After 1 + 0.5 s of the 20 s cooldown about 18.5 s remain, and the fill shows the share still
    // to wait, not the share done. The caption gives the same time in whole seconds.
    EXPECT_NEAR(a.fill->fillAmount, 18.5f / 20.f, 0.02f);
    EXPECT_EQ(a.caption->text, "19 s");

    // This brings the clock to 5.5 s, just past the fires' 5 s. The next wait brings it to 20.5 s,
    // just past the cooldown, which therefore runs from the call and not from the end of the
    // fires.
    a.w.StepSeconds(4.f);
    EXPECT_EQ(a.call->activeHelpers(), 0) << "the fires last their 5 s";
    a.w.StepSeconds(15.f);
    EXPECT_TRUE(a.call->ready());
    EXPECT_FALSE(a.fill->gameObject()->activeSelf());
    EXPECT_EQ(a.caption->text, "FIRE");
    EXPECT_TRUE(a.call->Call());
}

TEST(HelperCall, FireWithNothingInReachLightsNothingSaysSoAndStaysReady) {
    // The only animal is about 80 m from the player, far beyond the reach of 12.
    HelperArena a(HelperCall::Kind::Fire, {{40.f, 40.f}});
    EXPECT_FALSE(a.call->Call());
    EXPECT_EQ(a.call->activeHelpers(), 0) << "no campfire at the cat's feet";
    EXPECT_TRUE(a.call->ready()) << "the cooldown is not spent on nothing";
    a.w.Step();
    EXPECT_EQ(a.caption->text, HelperCall::kNoPreyCaption);
    // The notice replaces the label only for its own time; the extra 0.1 s keeps the check off the
    // exact moment it changes back.
    a.w.StepSeconds(HelperCall::kNoPreySeconds + 0.1f);
    EXPECT_EQ(a.caption->text, "FIRE");
}

TEST(HelperCall, LauncherShootsIntoItsZoneAheadOfThePlayer) {
    // One buffalo in the zone 9 m ahead, one behind the player.
    HelperArena a(HelperCall::Kind::Launcher, {{0.f, -21.f}, {0.f, -40.f}});
    // Nobody may be hurt before the call, or the later loss of health could not be put down to the
    // launcher.
    EXPECT_EQ(a.Hurt(), 0);
    ASSERT_TRUE(a.call->Call());
    // At 4 s the launcher is still within its 5 s. The check asks only for some loss, since the
    // number of shots that land is not what is tested.
    a.w.StepSeconds(4.f);
    EXPECT_LT(a.herd[0]->currentHealth, a.herd[0]->startingHealth);
    EXPECT_EQ(a.herd[1]->currentHealth, a.herd[1]->startingHealth);
    a.w.StepSeconds(2.f);
    EXPECT_EQ(a.call->activeHelpers(), 0);
    // Health is read at 6 s, a second after the launcher's time is up, which leaves shots already
    // in flight time to land before the comparison starts.
    const int after = a.herd[0]->currentHealth;
    a.w.StepSeconds(3.f);
    EXPECT_EQ(a.herd[0]->currentHealth, after) << "no shots once the launcher is gone";
}

}  // namespace
}  // namespace prowl::test
