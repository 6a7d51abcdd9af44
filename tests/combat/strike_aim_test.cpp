// Strikes that land when they should: an attack started with prey within its reach and
// the cone ahead turns the animal to it and strikes it; prey outside either is missed,
// and each hit and each miss shows.
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "game/player/strike_aim.hpp"
#include "game/wildlife/hit_flash.hpp"
#include "packages/follow_camera/camera_kick.hpp"
#include "render/mesh_renderer.hpp"
#include "support/combat_arena.hpp"

namespace prowl::test {
namespace {

enum class Kind { Bite, Claw, Pounce };

const char* Name(Kind k) { return k == Kind::Bite ? "bite" : k == Kind::Claw ? "claw" : "pounce"; }

// Flat bearing in degrees (0 ahead along +z, 90 to the right along +x) and distance.
glm::vec3 At(float bearing, float distance) {
    float r = glm::radians(bearing);
    return {std::sin(r) * distance, 0.f, std::cos(r) * distance};
}

float Heading(GameObject* g) {
    glm::vec3 f = g->transform()->Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

void Strike(Arena& a, Kind k) {
    if (k == Kind::Claw) a.Seconds(1.1f);  // a claw strikes only once attackTime has passed
    switch (k) {
        case Kind::Bite: a.weapon->IsIdleAttackDown(); break;
        case Kind::Claw: a.weapon->IsJumpAttackDown(); break;
        case Kind::Pounce: a.weapon->IsJumpPickAttackDown(); break;
    }
}

int MissTexts(Arena& a) {
    int n = 0;
    for (GameObject* g : a.world.scene().Objects())
        if (g->name == "MissText" && !g->destroyed() && g->transform()->childCount() > 0)
            if (auto* t = g->transform()->GetChild(0)->gameObject()->GetComponent<Text>(); t && t->text == "MISS") ++n;
    return n;
}

TEST(StrikeAim, PreyBearingAndDistanceDecideWhetherAStrikeLands) {
    struct Case {
        Kind kind;
        float bearing, distance;
        bool lands;
    };
    // Reaches: bite 3, claw 3.5, pounce 8 (origin to origin); the cone is 60 degrees either side.
    // The search's fallback ray reaches 2 units toward prey at any bearing, and a body is up
    // to 0.9 units long either way of its origin, so the misses lie 3 units off or more.
    const Case cases[] = {
        {Kind::Bite, 0.f, 2.5f, true},     {Kind::Bite, 45.f, 2.8f, true},   {Kind::Bite, -58.f, 2.5f, true},
        {Kind::Bite, 70.f, 3.f, false},   {Kind::Bite, 0.f, 4.f, false},    {Kind::Bite, 180.f, 3.f, false},
        {Kind::Claw, 30.f, 3.3f, true},    {Kind::Claw, -90.f, 3.f, false},  {Kind::Claw, 0.f, 4.6f, false},
        {Kind::Pounce, 0.f, 5.5f, true},   {Kind::Pounce, 50.f, 5.f, true},  {Kind::Pounce, -80.f, 5.f, false},
        {Kind::Pounce, 0.f, 7.5f, true},   {Kind::Pounce, 0.f, 9.5f, false},  {Kind::Pounce, 20.f, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " at " + std::to_string(int(c.bearing)) + " degrees, " +
                     std::to_string(c.distance) + " units");
        Arena a(4, {PreyConfig{.position = At(c.bearing, c.distance)}});
        AnimalAI* prey = a.animals[0];
        Strike(a, c.kind);
        a.Seconds(0.25f);
        if (c.lands) {
            // Turned to face it within the fraction of a second.
            float off = std::remainder(Heading(a.player) - c.bearing, 360.f);
            EXPECT_LT(std::abs(off), 5.f);
        }
        a.Seconds(1.f);
        EXPECT_EQ(prey->currentHealth < 1000, c.lands);
        EXPECT_EQ(a.weapon->landed(), c.lands ? 1 : 0);
        EXPECT_EQ(a.weapon->missed(), c.lands ? 0 : 1);
        EXPECT_EQ(MissTexts(a), c.lands ? 0 : 1);
    }
}

TEST(StrikeAim, TheNearestPreyInTheConeIsTheOneStruck) {
    // The nearer one is outside the cone; of the two inside, the one ahead counts nearer.
    Arena a(4, {PreyConfig{.name = "Beside", .position = At(100.f, 2.2f)},
                PreyConfig{.name = "Ahead", .position = At(10.f, 2.8f)},
                PreyConfig{.name = "Edge", .position = At(-55.f, 2.6f)}});
    a.weapon->IsIdleAttackDown();
    a.Steps(1);
    ASSERT_NE(a.weapon->aimTarget(), nullptr);
    EXPECT_EQ(a.weapon->aimTarget()->name, "Ahead");
    a.Seconds(1.f);
    EXPECT_LT(a.animals[1]->currentHealth, 1000);
    EXPECT_EQ(a.animals[0]->currentHealth, 1000);
    EXPECT_EQ(a.animals[2]->currentHealth, 1000);
}

TEST(StrikeAim, APounceLandsShortOfWherePreyWillBeAndNeverBeyond) {
    struct Case {
        const char* what;
        glm::vec3 at, velocity;
    };
    const glm::vec3 self(0.f);
    const float gap = 1.8f, maxLeap = 6.f;
    const Case cases[] = {
        {"standing ahead", {0.f, 0.f, 5.f}, {0.f, 0.f, 0.f}},
        {"running away", {0.f, 0.f, 5.f}, {0.f, 0.f, 5.f}},
        {"crossing", {0.f, 0.f, 5.f}, {5.f, 0.f, 0.f}},
        {"coming closer", {0.f, 0.f, 5.f}, {0.f, 0.f, -4.f}},
        {"far off", {0.f, 0.f, 20.f}, {0.f, 0.f, 0.f}},
        {"already at the mouth", {0.f, 0.f, 1.5f}, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glm::vec3 land = StrikeAim::Landing(self, c.at, c.velocity, gap, maxLeap);
        float leap = glm::length(land - self);
        EXPECT_LE(leap, maxLeap + 1e-4f);
        // Where the prey is when the leap ends.
        glm::vec3 then = c.at + c.velocity * StrikeAim::LeapSeconds(std::max(0.f, leap));
        float left = glm::length(then - land);
        EXPECT_GE(left, std::min(gap, glm::length(then - self)) - 0.05f) << "overshot";
        if (glm::length(c.at) < 15.f) {
            EXPECT_LE(left, gap + 0.3f) << "short of the prey";
        }
        if (glm::length(c.velocity) > 0.f && leap > 0.f) {
            // Led: the leap heads for the prey's coming place, not where it stood.
            glm::vec3 way = glm::normalize(land - self), toThen = glm::normalize(then - self);
            EXPECT_GT(glm::dot(way, toThen), 0.999f);
        }
    }
}

TEST(StrikeAim, APounceAtPreyFartherThanABiteLeapsThenStrikes) {
    Arena a(4, {PreyConfig{.position = {0.f, 0.f, 5.f}}});
    a.weapon->IsJumpPickAttackDown();
    a.weapon->IsJumpPickAttackUp();  // a tap: once airborne the pounce goes on
    a.Steps(1);
    EXPECT_TRUE(a.weapon->leaping());
    EXPECT_EQ(a.animals[0]->currentHealth, 1000);
    a.Seconds(0.4f);
    EXPECT_FALSE(a.weapon->leaping());
    EXPECT_LT(a.animals[0]->currentHealth, 1000 - 69);
    const float z = a.player->transform()->Position().z;
    EXPECT_NEAR(z, 5.f - a.weapon->pounceGap, 0.15f);  // short of the prey, not past it
}

TEST(StrikeAim, AKeyTappedWithinOneFrameStillStrikes) {
    // Down and up before the next physics step, as a quick key press arrives.
    for (Kind k : {Kind::Bite, Kind::Pounce}) {
        SCOPED_TRACE(Name(k));
        Arena a(4, {PreyConfig{.position = {0.f, 0.f, 2.5f}}});
        if (k == Kind::Bite) {
            a.weapon->IsIdleAttackDown();
            a.weapon->IsIdleAttackUp();
        } else {
            a.weapon->IsJumpPickAttackDown();
            a.weapon->IsJumpPickAttackUp();
        }
        a.Seconds(1.f);
        EXPECT_LT(a.animals[0]->currentHealth, 1000);
        EXPECT_EQ(a.weapon->landed(), 1);
        EXPECT_FALSE(a.weapon->isIdleAttack);
        EXPECT_FALSE(a.weapon->isJumpPickAttack);
    }
}

TEST(StrikeAim, ALeapStopsShortOfWhatStandsInTheWay) {
    Arena a(4, {PreyConfig{.position = {0.f, 0.f, 5.5f}}}, [](Arena&, Scene& s) {
        auto* rock = s.CreateObject("Rock")->AddComponent<BoxCollider>();
        rock->transform()->SetPosition({0.f, 0.5f, 2.5f});
        rock->size = {2.f, 1.f, 0.4f};
    });
    a.weapon->IsJumpPickAttackDown();
    a.Seconds(0.5f);
    EXPECT_LT(a.player->transform()->Position().z, 2.3f - 0.5f);
}

TEST(StrikeAim, AHitFlashesThePreyAndKicksTheCameraAMissWhooshes) {
    CameraKick* kick = nullptr;
    Arena a(4, {PreyConfig{.position = {0.f, 0.f, 2.5f}}}, [&](Arena& arena, Scene& s) {
        kick = s.CreateObject("Camera")->AddComponent<CameraKick>();
        // Something for the flash to light: the animal's drawn body.
        auto* body = s.CreateObject("Body", arena.animals[0]->transform())->AddComponent<MeshRenderer>();
        body->SetMaterial(Material::Make("coat", Color(0.6f, 0.4f, 0.2f, 1.f)));
    });
    a.weapon->missSounds = {Clip("miss", 0.1f)};
    GameObject* prey = a.animals[0]->gameObject();
    MeshRenderer* body = prey->GetComponentInChildren<MeshRenderer>();
    const MaterialPtr coat = body->material();

    a.weapon->IsIdleAttackDown();
    bool lit = false, kicked = false;
    for (int i = 0; i < 50; ++i) {
        a.Steps(1);
        auto* flash = prey->GetComponent<HitFlash>();
        if (flash && flash->lit()) {
            lit = true;
            EXPECT_NE(body->material(), coat);
            EXPECT_GT(body->material()->emission.a, 0.f);
            EXPECT_EQ(coat->emission.a, 0.f) << "the shared coat stays as it was";
        }
        kicked |= kick->offset() > 0.f;
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(kicked);
    EXPECT_EQ(body->material(), coat) << "the coat comes back";
    EXPECT_EQ(a.Numbers().size(), 1u);
    EXPECT_EQ(PlayedCount("miss"), 0);

    // The prey steps away: the next bite finds nothing.
    prey->transform()->SetPosition({0.f, 0.f, 9.f});
    a.Seconds(0.5f);
    a.weapon->IsIdleAttackUp();
    a.weapon->IsIdleAttackDown();
    a.Seconds(0.2f);
    EXPECT_EQ(a.weapon->missed(), 1);
    EXPECT_EQ(PlayedCount("miss"), 1);
    EXPECT_EQ(MissTexts(a), 1);
}

}  // namespace
}  // namespace prowl::test
