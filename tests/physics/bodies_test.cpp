/*
 * Checks how terrain, rigid bodies and colliders behave when scene objects are built, stepped and
 * then changed through their components. A typical test places objects with the fixture's helpers,
 * writes a transform, a field or a force, runs physics steps of 0.02 s, and compares positions,
 * velocities, ray hits or logged warnings with figures worked out by hand. The terrain tests share
 * one height field built in SetUp, while two parameterized suites each run a table of changes
 * through a single test body. Step counts matter, because they leave time to fall, land or sleep
 * before the check.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene_manager.hpp"
#include "physics_fixture.hpp"

namespace prowl::test {

namespace {

// Moves its object forward by transform writes every physics step, as the player does.
struct Walker : Component {
    // Distance per physics step: 0.05 in 0.02 s is 2.5 m/s. Writing 0 stops the walker without
    // removing the component.
    float step = 0.05f;
    void FixedUpdate() override { transform()->Translate({0.f, 0.f, step}); }
};

struct ExplosionCase {
    const char* name;
    glm::vec3 center;
    // Distance at which the push has dropped to nothing; 0 switches the falloff off, so distance
    // no longer matters.
    float radius;
    // Lowers the point the push seems to come from, which tilts its direction upwards. The falloff
    // still uses the real centre.
    float upwards;
    ForceMode mode;
    glm::vec3 expectedVelocity;  // mass 2, power 10; read right after the call or after one step
};

}  // namespace

// Builds one wavy, tilted height field per test and registers it with physics. World heights stay
// between 1.5 and 6.42 (object height 1, plus 2, plus or minus 1.5, plus up to 0.03 * 64), so
// casts from y = 50 start well above the surface and a length of 100 passes through it.
class TerrainTest : public PhysicsTest {
protected:
    TerrainCollider* terrain = nullptr;
    void SetUp() override {
        GameObject* g = world.Make("Terrain");
        // Has to agree with the 1 << 8 mask used by the sphere cast test.
        g->layer = 8;
        // Half the size in x and z, which centres the field on the world origin.
        g->transform()->localPosition = {-32.f, 1.f, -32.f};
        terrain = g->AddComponent<TerrainCollider>();
        // 65 samples bound 64 cells, so with a size of 64 the samples lie exactly 1 unit apart.
        terrain->resolution = 65;
        terrain->size = {64.f, 64.f};
        // Rows run along z and x changes fastest, so sample (x, z) is at index z * 65 + x.
        // Swapping the loops would transpose the terrain.
        for (int z = 0; z < 65; ++z)
            for (int x = 0; x < 65; ++x)
                terrain->heights.push_back(2.f + 1.5f * std::sin(float(x) * 0.21f) * std::cos(float(z) * 0.17f) +
                                           0.03f * float(x));
        // Comes last, when resolution, size and heights agree with each other. A test that edits
        // the heights later has to call it again.
        terrain->Refresh();
    }
};

TEST_F(TerrainTest, RaysDownMeetTheSampledHeight) {
    // Steps of 3.7 and 4.3 put nearly all rays between samples, so the collision surface and
    // SampleHeight must agree on interpolation within a cell, not just on the stored values.
    for (float x = -30.f; x < 30.f; x += 3.7f)
        for (float z = -30.f; z < 30.f; z += 4.3f) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 50.f, z}, {0, -1, 0}, 100.f, hit));
            EXPECT_EQ(hit.collider, terrain);
            EXPECT_NEAR(hit.point.y, terrain->SampleHeight(x, z), 2e-3f) << x << "," << z;
        }
    // Outside the field the height is the edge's.
    EXPECT_FLOAT_EQ(terrain->SampleHeight(-100.f, -100.f), terrain->SampleHeight(-32.f, -32.f));
}

TEST_F(TerrainTest, SpheresSweptDownStopOneRadiusAboveTheSurface) {
    const glm::vec2 spots[] = {{0.f, 0.f}, {10.5f, -7.25f}, {-20.f, 15.f}, {25.f, 25.f}, {-3.3f, 28.f}};
    for (glm::vec2 at : spots) {
        RaycastHit hit;
        // The mask lets only layer 8 answer. The hit distance is how far the sphere's centre
        // travelled, not the distance to the touching point.
        ASSERT_TRUE(Physics::SphereCast({at.x, 50.f, at.y}, 0.5f, {0, -1, 0}, 100.f, hit, 1 << 8)) << at.x << "," << at.y;
        EXPECT_EQ(hit.collider, terrain);
        // On a slope the sphere touches off centre, so its centre stays a little higher.
        float above = 50.f - hit.distance - terrain->SampleHeight(at.x, at.y);
        // Flat ground gives exactly 0.5. On a slope of 0.345, the steepest along x, the centre is
        // 0.5 * sqrt(1 + 0.345 * 0.345), about 0.53, above the ground straight below it, which is
        // why the upper limit is looser than the lower.
        EXPECT_GT(above, 0.45f) << at.x << "," << at.y;
        EXPECT_LT(above, 0.65f) << at.x << "," << at.y;
    }
}

TEST_F(TerrainTest, FallingBodiesLandOnTheTerrainHeight) {
    const glm::vec2 drops[] = {{0.f, 0.f}, {10.5f, -7.25f}, {-20.f, 15.f}, {25.f, 25.f}};
    std::vector<GameObject*> balls;
    for (auto d : drops) {
        GameObject* b = Sphere("Ball", {d.x, 15.f, d.y}, 0.5f);
        Body(b);
        balls.push_back(b);
    }
    // 3 s. The longest possible drop, about 13 m, takes some 1.6 s, which leaves time to roll and
    // settle.
    Steps(150);
    for (GameObject* b : balls) {
        glm::vec3 p = Pos(b);
        // Wherever it rolled, it rests on the surface: centre one radius above, along the normal.
        EXPECT_NEAR(p.y - 0.5f, terrain->SampleHeight(p.x, p.z), 0.08f) << p.x << "," << p.z;
    }
}

// Bullet's heightfield is a bare surface: a body pushed more than half way through it (a
// kinematic animal shoving the player down, a transform written too low) would fall out
// of the world. Below the surface counts as inside the ground.
TEST_F(TerrainTest, ABodyUnderTheSurfaceIsPutBackOnIt) {
    const glm::vec2 spots[] = {{3.f, 4.f}, {-12.5f, 20.f}};
    std::vector<GameObject*> bodies;
    for (glm::vec2 at : spots) {
        // With its centre raised by 0.52, the box spans 0.02 to 1.02 above the object's origin.
        // Starting 0.8 too low puts its middle 0.28 under the surface, so it is more than half way
        // through.
        GameObject* g = Box("Player", {at.x, terrain->SampleHeight(at.x, at.y) - 0.8f, at.y}, {0.7f, 1.f, 1.7f});
        g->GetComponent<BoxCollider>()->center = {0.f, 0.52f, 0.f};
        Body(g, true, 60.f)->constraints = RigidbodyConstraints::FreezeRotation;
        bodies.push_back(g);
    }
    // A kinematic body may sit where it likes.
    GameObject* post = Box("Post", {0.f, terrain->SampleHeight(0.f, 0.f) - 3.f, 0.f}, glm::vec3(1.f));
    // Entirely under the surface, yet it must neither be lifted nor warned about.
    Body(post, false)->isKinematic = true;
    Steps(50);
    for (GameObject* g : bodies) {
        glm::vec3 p = Pos(g);
        // Resting on a slope, its lower end touches first.
        EXPECT_NEAR(p.y, terrain->SampleHeight(p.x, p.z), 0.25f) << p.x << "," << p.z;
    }
    EXPECT_FLOAT_EQ(Pos(post).y, terrain->SampleHeight(0.f, 0.f) - 3.f);
    // Counts the whole log, so a warning for the post, or one repeated on every step, fails here
    // too.
    EXPECT_EQ(world.logs.size(), 2u) << "one warning per body";
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "'Player' was below the terrain"));
}

TEST_F(TerrainTest, BadTerrainDataIsLoggedAndTakesNoPart) {
    // A resolution of 65 needs 65 * 65 = 4225 samples, so 10 cannot describe the field.
    terrain->heights.resize(10);
    terrain->Refresh();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.f, 50.f, 0.f}, {0, -1, 0}, 100.f, hit));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "terrain 'Terrain' has 10 samples for resolution 65"));
    // With no usable samples the height falls back to that of the terrain object itself, which
    // SetUp placed at y = 1.
    EXPECT_FLOAT_EQ(terrain->SampleHeight(0.f, 0.f), 1.f);
}

TEST_F(PhysicsTest, Constraint122LeavesOnlyTheVerticalPositionFree) {
    Ground();
    GameObject* g = Box("Player", {1.f, 3.f, -2.f}, glm::vec3(1.f));
    auto* rb = Body(g);
    // Given as a plain number rather than by enum names; the checks below show which axes it
    // holds.
    rb->constraints = 122;
    glm::quat start = g->transform()->Rotation();
    Steps(1);
    rb->AddForce({500.f, 0.f, -300.f}, ForceMode::Impulse);
    // Pushing at an offset of (0.5, 0.5, 0) gives a turning impulse of (25, -25, 0), which would
    // spin the box if its rotation were free.
    rb->AddForceAtPosition({0.f, 0.f, 50.f}, Pos(g) + glm::vec3(0.5f, 0.5f, 0.f), ForceMode::Impulse);
    rb->SetAngularVelocity({3.f, 2.f, 1.f});
    Steps(100);
    glm::vec3 p = Pos(g);
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_FLOAT_EQ(p.z, -2.f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);  // fell and landed
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(g->transform()->Rotation(), start)), 1.f, 1e-6f);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffLinearlyToTheRadius) {
    // The ball's centre is at the origin; its surface (radius 0.5) is what the explosion reaches.
    const glm::vec3 up(0, 1, 0), right(1, 0, 0);
    // Full strength is 10 / 2 = 5 m/s. From x = -3 the nearest surface point is at -0.5, so the
    // distance is 2.5 and the factor 1 - 2.5 / 5 = 0.5. With a lift of 3 the push starts at (-3,
    // -3, 0), giving the direction (2.5, 3, 0) at the same factor. From -5.6 the distance is 5.1,
    // just out of reach.
    const ExplosionCase cases[] = {
        {"at the centre, lifted", {0, 0, 0}, 5.f, 3.f, ForceMode::Impulse, 5.f * up},
        {"half radius", {-3.f, 0, 0}, 5.f, 0.f, ForceMode::Impulse, 2.5f * right},
        {"half radius, lifted", {-3.f, 0, 0}, 5.f, 3.f, ForceMode::Impulse,
         2.5f * glm::normalize(glm::vec3(2.5f, 3.f, 0.f))},
        {"beyond the radius", {-5.6f, 0, 0}, 5.f, 0.f, ForceMode::Impulse, glm::vec3(0.f)},
        {"radius 0: no falloff", {-50.5f, 0, 0}, 0.f, 0.f, ForceMode::Impulse, 5.f * right},
        {"default mode over one step", {-3.f, 0, 0}, 5.f, 0.f, ForceMode::Force, 2.5f * 0.02f * right},
    };
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case places its ball at the origin, so the previous one has to be gone first.
        Engine::Get().NewActiveScene(c.name);
        GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
        auto* rb = Body(ball, false, 2.f);
        rb->AddExplosionForce(10.f, c.center, c.radius, c.upwards, c.mode);
        // An impulse changes the velocity at once, but a force only acts during a step: 10 * 0.5 /
        // 2 * 0.02 = 0.05 m/s.
        if (c.mode == ForceMode::Force) Steps(1);
        glm::vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
    }
}

TEST_F(PhysicsTest, TransformWritesTeleportTheBodyAndKeepItsVelocity) {
    GameObject* g = Box("Crate", {0, 0, 0}, glm::vec3(1.f));
    auto* rb = Body(g, false);
    rb->SetVelocity({1.f, 0.f, 0.f});
    // Moves the crate to x = 0.1, the spot the ray further down finds empty after the teleport.
    Steps(5);
    g->transform()->SetPosition({30.f, 4.f, 0.f});
    RaycastHit hit;
    // No step has run since the write, so queries must pick up the new transform by themselves.
    ASSERT_TRUE(Physics::Raycast({30.f, 20.f, 0.f}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), g);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0.1f, 20.f, 0.f}, {0, -1, 0}, 50.f, hit));
    Steps(1);
    // One step at 1 m/s adds 0.02 to the written position, showing that the body carries on from
    // there.
    EXPECT_NEAR(Pos(g).x, 30.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

TEST_F(PhysicsTest, BodyMovedByTranslateStillFallsAndRestsOnTheGround) {
    Ground();
    GameObject* g = Box("Player", {0.f, 2.f, 0.f}, glm::vec3(1.f));
    Body(g)->constraints = RigidbodyConstraints::FreezeRotation;
    g->AddComponent<Walker>();
    Steps(100);
    // The walker's 100 writes must add up without being lost or applied twice; the tolerance is
    // one step's length.
    EXPECT_NEAR(Pos(g).z, 100 * 0.05f, 0.05f);
    // Each write goes through the whole transform, so a lost fall speed or an overwritten height
    // would leave the box in the air.
    EXPECT_NEAR(Pos(g).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, BodyParentedUnderAMovingObjectIsCarriedUntilDetached) {
    Ground();
    GameObject* player = Box("Player", {0.f, 0.5f, 0.f}, glm::vec3(1.f));
    Body(player)->constraints = RigidbodyConstraints::FreezeRotation;
    auto* walker = player->AddComponent<Walker>();
    GameObject* mouth = world.Make("Mouth", player);
    mouth->transform()->localPosition = {0.f, 0.5f, 0.8f};
    GameObject* prey = Box("Prey", {5.f, 0.5f, 5.f}, glm::vec3(0.6f));
    auto* preyBody = Body(prey);
    Steps(10);

    // Passing false and then clearing the local position puts the prey exactly on the mouth,
    // wherever it stood before.
    prey->transform()->SetParent(mouth->transform(), false);
    prey->transform()->localPosition = glm::vec3(0.f);
    prey->AddComponent<BoxCollider>()->size = glm::vec3(0.4f);  // added while carried, as the jump-pick does
    // While carried, the prey follows its parent, so even this speed must not pull it from the
    // mouth, nor come back once it is let go.
    preyBody->SetVelocity({0.f, 1000.f, 0.f});
    Steps(50);
    EXPECT_NEAR(glm::length(Pos(prey) - Pos(mouth)), 0.f, 1e-4f);
    EXPECT_NEAR(Pos(player).y, 0.5f, 0.02f);  // the prey in its mouth does not shove it

    // Stops the player so that it does not walk into the prey as it drops.
    walker->step = 0.f;
    // Passing true keeps the world position, so the prey falls from the mouth's height of about 1.
    prey->transform()->SetParent(nullptr, true);
    Steps(100);
    EXPECT_NEAR(Pos(prey).y, 0.3f, 0.02f);  // dropped to the ground
    EXPECT_LT(preyBody->velocity().y, 1.f);
}

TEST_F(PhysicsTest, CollidersAddedAndRemovedAtRunTimeReshapeTheBody) {
    Ground();
    GameObject* g = world.Make("Crate");
    g->transform()->localPosition = {0.f, 3.f, 0.f};
    Body(g);
    // Runs the body with no collider at all first, so the box below is added to a body that
    // already exists.
    Steps(5);
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {1.f, 2.f, 1.f};
    Steps(100);
    EXPECT_NEAR(Pos(g).y, 1.f, 0.02f);

    // The box now reaches 1 m into the ground, and the body has to be pushed up until its centre
    // is at half the new height.
    box->size = {1.f, 4.f, 1.f};  // a shape field changed at run time
    Steps(100);
    EXPECT_NEAR(Pos(g).y, 2.f, 0.02f);

    Destroy(box);
    // 1.2 s of free fall is about 7 m, far more than the 2 m down to zero.
    Steps(60);
    EXPECT_LT(Pos(g).y, 0.f);  // nothing holds it up any more
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    GameObject* g = Box("Rock", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    // No steps run between these changes and the rays, so each change must show in the very next
    // query.
    g->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    g->SetActive(true);
    g->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    g->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
}

TEST_F(PhysicsTest, CopiesGetTheirOwnBodies) {
    Ground();
    GameObject* original = Box("Crate", {0.f, 3.f, 0.f}, glm::vec3(1.f));
    Body(original);
    GameObject* copy = Instantiate(original, {5.f, 6.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    // Sharing a record would tie both objects to one body, and destroying the original would then
    // take the copy's body with it.
    EXPECT_NE(copy->GetComponent<Rigidbody>()->handle.record, original->GetComponent<Rigidbody>()->handle.record);
    Destroy(original);
    Steps(150);
    EXPECT_NEAR(Pos(copy).x, 5.f, 1e-3f);
    EXPECT_NEAR(Pos(copy).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ObjectsKeptAcrossLoadsKeepTheirColliders) {
    // The scene builder is empty, so whatever the rays find after the load was carried over.
    SceneManager::Register("Next", [](Scene&) {});
    GameObject* keeper = Box("Keeper", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Box("Local", {5.f, 0.f, 0.f}, glm::vec3(1.f));
    DontDestroyOnLoad(keeper);
    Engine::Get().LoadNow("Next");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), keeper);
    EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.f, hit));
}

TEST_F(PhysicsTest, BadBodyValuesAreLoggedAndSurvived) {
    Ground();
    GameObject* g = Box("Crate", {0.f, 2.f, 0.f}, glm::vec3(1.f));
    // Bullet treats a mass of 0 as a static body, so the landing below also proves that the crate
    // stayed dynamic.
    auto* rb = Body(g, true, 0.f);
    // A NaN or an infinity that got into the body would spread to its position, and the landing
    // check would fail.
    rb->SetVelocity({NAN, 0.f, 0.f});
    rb->AddForce({INFINITY, 0.f, 0.f});
    Steps(100);
    EXPECT_NEAR(Pos(g).y, 0.5f, 0.02f);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "has mass 0"));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "SetVelocity on 'Crate' with a non-finite vector"));
}

}  // namespace prowl::test

namespace prowl::test {

TEST_F(PhysicsTest, BodyFieldsChangedAtRunTimeTakeEffect) {
    Ground();
    GameObject* g = Box("Crate", {0.f, 10.f, 0.f}, glm::vec3(1.f));
    auto* rb = Body(g);
    Steps(10);
    rb->useGravity = false;
    // The speed from the last step with gravity on, about -2 m/s. It must stay the same to float
    // precision, so damping would show as well.
    float vy = rb->velocity().y;
    Steps(10);
    EXPECT_FLOAT_EQ(rb->velocity().y, vy);  // coasting, no longer accelerating

    rb->isKinematic = true;
    // The body was moving when it became kinematic, so an unchanged height proves that the old
    // speed no longer carries it.
    float y = Pos(g).y;
    Steps(10);
    EXPECT_FLOAT_EQ(Pos(g).y, y);
    g->transform()->Translate({0.f, 1.f, 0.f});  // kinematic bodies follow their transform
    Steps(1);
    EXPECT_FLOAT_EQ(Pos(g).y, y + 1.f);

    rb->isKinematic = false;
    rb->useGravity = true;
    Steps(250);  // lands, then rests the 2 s Bullet waits before it sleeps
    EXPECT_NEAR(Pos(g).y, 0.5f, 0.02f);
    // An assert, because the write below would prove nothing about waking if the body were still
    // awake.
    ASSERT_TRUE(rb->IsSleeping());
    g->transform()->SetPosition({3.f, 4.f, 0.f});  // a write wakes a sleeping body
    Steps(100);
    EXPECT_NEAR(Pos(g).x, 3.f, 1e-3f);
    EXPECT_NEAR(Pos(g).y, 0.5f, 0.02f);
}

}  // namespace prowl::test

namespace prowl::test {

// A body with one box shifted off its origin, turned a quarter about y, so the box sits
// where the turned shift puts it. Each case changes the body, then the box must be found
// there by a ray, a trigger and the closest-point query, and nowhere else.
struct ShiftCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(GameObject* body);
    glm::vec3 expected;  // the box's centre in the world afterwards
};

// Turning by 90 degrees about y takes +x to -z and +z to +x. A shift of (2, 0, 0) on a body at x =
// 10 therefore puts the box at (10, 0, -2), and a shift of (0, 0, 3) puts it at (13, 0, 0).
class ShiftedColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftedColliderTest, IsWhereItsBodyPutsIt) {
    GameObject* body = Box("Body", {10.f, 0.f, 0.f}, glm::vec3(1.f));
    body->transform()->localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    body->GetComponent<BoxCollider>()->center = {2.f, 0.f, 0.f};
    Body(body, false)->isKinematic = true;
    world.Step(3);
    RaycastHit hit;
    // Makes sure the box starts in the expected place, so a later failure points to the change and
    // not to the setup.
    ASSERT_TRUE(Physics::Raycast({10.f, 10.f, -2.f}, {0, -1, 0}, 20.f, hit));
    GetParam().change(body);
    world.Step(3);
    const glm::vec3 at = GetParam().expected;

    ASSERT_TRUE(Physics::Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), body);
    EXPECT_NEAR(hit.point.y, at.y + 0.5f, 0.05f);
    // Skipped when the box sits on the body's origin, as in CentreCleared, because the ray would
    // rightly hit it there.
    if (glm::length(at - body->transform()->Position()) > 1.f) {
        EXPECT_FALSE(Physics::Raycast(body->transform()->Position() + glm::vec3(0, 10, 0), {0, -1, 0}, 20.f, hit));
    }

    // The probe's lowest point is 0.9 - 0.5 = 0.4 above the box's centre and the top face is at
    // 0.5, so they overlap by only 0.1. A small misplacement already loses the contact.
    auto* recorder = Sphere("Probe", at + glm::vec3(0, 0.9f, 0), 0.5f, true)->AddComponent<ContactRecorder>();
    world.Step(2);
    EXPECT_EQ(recorder->Count("TriggerEnter", "Body"), 1);

    // Asked from straight above, the nearest point is the middle of the top face.
    glm::vec3 nearest = body->GetComponent<Rigidbody>()->ClosestPointOnColliders(at + glm::vec3(0, 5, 0));
    EXPECT_NEAR(glm::length(nearest - (at + glm::vec3(0, 0.5f, 0))), 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ShiftedColliderTest,
    ::testing::Values(
        ShiftCase{"Kinematic", [](GameObject*) {}, {10.f, 0.f, -2.f}},
        ShiftCase{"KinematicMoved", [](GameObject* b) { b->transform()->SetPosition({0.f, 1.f, 0.f}); },
                  {0.f, 1.f, -2.f}},
        ShiftCase{"KinematicTurned",
                  [](GameObject* b) { b->transform()->SetRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0))); },
                  {8.f, 0.f, 0.f}},
        ShiftCase{"MadeDynamic", [](GameObject* b) { b->GetComponent<Rigidbody>()->isKinematic = false; },
                  {10.f, 0.f, -2.f}},
        ShiftCase{"MadeDynamicAndBackMoved",
                  [](GameObject* b) {
                      auto* rb = b->GetComponent<Rigidbody>();
                      rb->isKinematic = false;
                      // Lets the body really run as dynamic for a frame; without it the two writes
                      // would cancel out before physics saw either.
                      Engine::Get().Frame(0.02f);
                      rb->isKinematic = true;
                      b->transform()->SetPosition({-5.f, 0.f, 0.f});
                  },
                  {-5.f, 0.f, -2.f}},
        ShiftCase{"CentreMoved", [](GameObject* b) { b->GetComponent<BoxCollider>()->center = {0.f, 0.f, 3.f}; },
                  {13.f, 0.f, 0.f}},
        ShiftCase{"CentreCleared", [](GameObject* b) { b->GetComponent<BoxCollider>()->center = glm::vec3(0.f); },
                  {10.f, 0.f, 0.f}},
        ShiftCase{"Scaled", [](GameObject* b) { b->transform()->localScale = {2.f, 1.f, 2.f}; },
                  {10.f, 0.f, -4.f}}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

}  // namespace prowl::test

namespace prowl::test {

// A kinematic body nothing writes to: only its own field writes can tell the next step
// that it changed. Each case writes fields, then the body must move as they say.
struct FieldCase {
    const char* name;
    void (*change)(Rigidbody& rb);
    glm::vec3 expectedVelocity;  // after 0.5 s
};

// After five quiet steps, each case changes the fields of a kinematic body and then has 25 steps,
// or 0.5 s, to show the effect. Falling freely for that long gives 9.81 * 0.5, about 4.9 m/s
// downwards.
class BodyFieldTest : public PhysicsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BodyFieldTest, AWriteAloneReachesTheStep) {
    GameObject* g = Box("Crate", {0.f, 10.f, 0.f}, glm::vec3(1.f));
    auto* rb = Body(g);
    rb->isKinematic = true;
    Steps(5);
    GetParam().change(*rb);
    Steps(25);
    const glm::vec3 v = rb->velocity(), want = GetParam().expectedVelocity;
    EXPECT_NEAR(v.x, want.x, 0.05f);
    EXPECT_NEAR(v.y, want.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyFieldTest,
    ::testing::Values(FieldCase{"MadeDynamic", [](Rigidbody& rb) { rb.isKinematic = false; }, {0.f, -4.9f, 0.f}},
                      FieldCase{"WithoutGravity",
                                [](Rigidbody& rb) {
                                    rb.useGravity = false;
                                    rb.isKinematic = false;
                                    // Runs a frame so that the body is already dynamic when it is
                                    // given a velocity.
                                    Engine::Get().Frame(0.02f);
                                    rb.SetVelocity({1.f, 0.f, 0.f});
                                },
                                {1.f, 0.f, 0.f}},
                      FieldCase{"FrozenHeight",
                                [](Rigidbody& rb) {
                                    // Gravity stays on here, so a vertical speed of 0 can only
                                    // come from the constraint.
                                    rb.constraints = RigidbodyConstraints::FreezePositionY;
                                    rb.isKinematic = false;
                                    Engine::Get().Frame(0.02f);
                                    rb.SetVelocity({1.f, 0.f, 0.f});
                                },
                                {1.f, 0.f, 0.f}},
                      FieldCase{"Heavy",
                                [](Rigidbody& rb) {
                                    rb.mass = 10.f;
                                    rb.useGravity = false;
                                    rb.isKinematic = false;
                                    Engine::Get().Frame(0.02f);
                                    // 10 / 10 kg gives 1 m/s. If the mass write were missed, a
                                    // body of mass 1 would reach 10.
                                    rb.AddForce({10.f, 0.f, 0.f}, ForceMode::Impulse);
                                },
                                {1.f, 0.f, 0.f}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace prowl::test
