/*
 * Places colliders at known distances and checks what rays, sphere overlaps and sphere casts
 * report about them. Expected values come from plain geometry on unit boxes and small spheres, so
 * moving or resizing an object means working out its numbers again. Most queries run without a
 * physics step first, so they also need colliders to be found as soon as they are added. Filters
 * by layer, trigger and body are tested by removing the nearest hit and expecting the next one.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

namespace prowl::test {

TEST_F(PhysicsTest, RaycastPicksTheNearestHit) {
    // Made before the near box, so a query that returned the first collider created would fail
    // here.
    GameObject* far = Box("Far", {0.f, 0.f, 10.f}, glm::vec3(1.f));
    GameObject* near = Box("Near", {0.f, 0.f, 5.f}, glm::vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.f, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider->gameObject(), near);
    // The box at z = 5 has its front face at 4.5. The direction has length 2, so a distance
    // counted in multiples of it would come out as 2.25 instead.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f, hit));  // too short
    near->layer = 8;
    // Clearing bit 8 hides the near box, which has just moved to that layer, and the ray goes on
    // to the far one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, ~(1 << 8)));
    EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(PhysicsTest, RaycastSkipsTriggersWhenAsked) {
    GameObject* zone = Box("Zone", {0.f, 0.f, 3.f}, glm::vec3(1.f), true);
    GameObject* wall = Box("Wall", {0.f, 0.f, 6.f}, glm::vec3(1.f));
    RaycastHit hit;
    // With the default arguments a trigger counts as a hit; the second cast passes false to see
    // through it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), zone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, ~0, false));
    EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST_F(PhysicsTest, RaycastWithNoUsableDirectionOrLengthHitsNothing) {
    // Spans -5 to 5 on each axis, so a valid ray along +z from z = -20 would hit it. A miss below
    // is therefore due to the input and not to the layout.
    Box("Wall", {0.f, 0.f, 0.f}, glm::vec3(10.f));
    // The three arrays are read by the same index, one bad value per case: a zero, NaN and
    // infinite direction, then a NaN origin, then a negative length.
    const glm::vec3 origins[] = {{0, 0, -20}, {0, 0, -20}, {0, 0, -20}, {NAN, 0, -20}, {0, 0, -20}};
    const glm::vec3 dirs[] = {{0, 0, 0}, {0, 0, NAN}, {0, 0, INFINITY}, {0, 0, 1}, {0, 0, 1}};
    const float lengths[] = {100.f, 100.f, 100.f, 100.f, -1.f};
    for (int i = 0; i < 5; ++i) {
        RaycastHit hit;
        hit.distance = 7.f;
        EXPECT_FALSE(Physics::Raycast(origins[i], dirs[i], lengths[i], hit)) << i;
        EXPECT_EQ(hit.collider, nullptr);
    }
    RaycastHit hit;
    // An infinite length is the one extreme that is accepted: the ray still finds the wall.
    EXPECT_TRUE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, INFINITY, hit));
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfACompoundBody) {
    GameObject* animal = Box("Animal", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Body(animal, false)->isKinematic = true;
    GameObject* head = world.Make("Head", animal);
    // The head at x = 3 is well clear of the animal's box, which ends at x = 0.5, so each downward
    // ray can meet just one of the two colliders.
    head->transform()->localPosition = {3.f, 0.f, 0.f};
    head->AddComponent<SphereCollider>()->radius = 0.5f;
    head->layer = 5;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20.f, hit));
    EXPECT_EQ(hit.collider, head->GetComponent<SphereCollider>());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    EXPECT_EQ(hit.collider, animal->GetComponent<BoxCollider>());
    // Layers are the collider's object's, even inside one body.
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20.f, hit, ~(1 << 5)));
}

TEST_F(PhysicsTest, OverlapSphereReturnsExactlyTheCollidersTouchingIt) {
    // Around the origin with radius 5: each sphere's surface is `gap` outside (positive) or inside.
    struct Placed {
        const char* name;
        glm::vec3 pos;
        bool trigger;
        bool expected;
    };
    // With query radius 5 and sphere radius 0.5, a sphere touches when its centre is within 5.5.
    // Diagonal lies at 3.4 * 1.414 = 4.81 and is in; DiagonalOut lies at 5.52 and is out, although
    // a test against the query's bounding box would accept it.
    const Placed placed[] = {
        {"Inside", {1, 0, 0}, false, true},     {"JustIn", {0, 5.4f, 0}, false, true},
        {"JustOut", {0, 0, 5.6f}, false, false}, {"Far", {20, 0, 0}, false, false},
        {"Trigger", {-3, 0, 0}, true, true},     {"Diagonal", {3.4f, 3.4f, 0}, false, true},
        {"DiagonalOut", {3.9f, 3.9f, 0}, false, false},
    };
    std::vector<std::string> expected;
    for (const Placed& p : placed) {
        Sphere(p.name, p.pos, 0.5f, p.trigger);
        // Names are gathered in creation order because the result is compared as a sequence; an
        // object added to the scene must be added to this list at the same point.
        if (p.expected) expected.push_back(p.name);
    }
    GameObject* crate = Box("Crate", {0, -5.45f, 0}, glm::vec3(1.f));  // top face 0.05 inside
    Body(crate, false);
    expected.push_back("Crate");
    Box("CrateOut", {-5.55f, 0, 0}, glm::vec3(1.f));  // face 0.05 outside

    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5.f)) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, expected);  // in the order they were enabled

    // Only this one object changes layer, so the masked query must lose exactly one entry.
    GameObject::Find("Inside")->layer = 3;
    names.clear();
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5.f, ~(1 << 3))) names.push_back(c->gameObject()->name);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Inside"), 0);
    EXPECT_EQ(names.size(), expected.size() - 1);

    // A negative radius or a NaN centre gives an empty list.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 5.f).empty());
}

TEST_F(PhysicsTest, OverlapSphereSeesCollidersAddedThisFrameOnceEach) {
    GameObject* animal = Box("Animal", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Body(animal, false);
    auto* second = animal->AddComponent<SphereCollider>();
    second->radius = 0.8f;
    // No step has run since the colliders were added. Both belong to one body, yet each is listed
    // once, in the order it was added.
    auto hits = Physics::OverlapSphere({0, 0, 0}, 2.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], animal->GetComponent<BoxCollider>());
    EXPECT_EQ(hits[1], second);
}

}  // namespace prowl::test

namespace prowl::test {

// A sphere swept along +z from z = 0 towards a unit box at z = 5 (faces at 4.5 and 5.5).
TEST_F(PhysicsTest, SphereCastStopsItsCentreOneRadiusShortOfTheFirstSurface) {
    GameObject* wall = Box("Wall", {0.f, 0.f, 5.f}, glm::vec3(1.f));
    // For a face-on hit the distance is 4.5 minus the radius. From x = 0.9 the box edge at 0.5 is
    // 0.4 to the side, so a 0.5 sphere touches it when its centre is sqrt(0.25 - 0.16) = 0.3
    // short, at 4.2. From x = 1.2 the gap is 0.7, more than the radius, so it misses.
    struct Case {
        glm::vec3 origin;
        float radius;
        bool hits;
        float distance;
    } cases[] = {
        {{0.f, 0.f, 0.f}, 0.5f, true, 4.f},    // face on
        {{0.f, 0.f, 0.f}, 1.5f, true, 3.f},
        {{0.9f, 0.f, 0.f}, 0.5f, true, 4.2f},  // grazes the edge: a ray from there misses it
        {{1.2f, 0.f, 0.f}, 0.5f, false, 0.f},  // passes beside it
        {{0.f, 0.f, 4.6f}, 0.5f, false, 0.f},  // starts overlapping it: left out, as a ray leaves out what it starts in
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::SphereCast(c.origin, c.radius, {0, 0, 1}, 20.f, hit);
        ASSERT_EQ(got, c.hits) << c.origin.x << " r " << c.radius << " from z " << c.origin.z;
        // A miss has no collider or distance to compare.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject(), wall);
        EXPECT_NEAR(hit.distance, c.distance, 0.05f) << c.origin.x << " r " << c.radius;
    }
    RaycastHit ray;
    EXPECT_FALSE(Physics::Raycast({0.9f, 0.f, 0.f}, {0, 0, 1}, 20.f, ray)) << "the thin ray from the grazing start misses";
}

TEST_F(PhysicsTest, SphereCastCanLeaveOutTriggersBodiesAndLayers) {
    GameObject* zone = Box("Zone", {0.f, 0.f, 2.f}, glm::vec3(1.f), true);
    GameObject* animal = Box("Animal", {0.f, 0.f, 4.f}, glm::vec3(1.f));
    Body(animal, false)->isKinematic = true;
    GameObject* rock = Sphere("Rock", {0.f, 0.f, 6.f}, 0.5f);
    // The swept sphere has radius 0.1, so its lowest point runs at y = -0.1, a clear 0.1 above
    // this surface.
    GameObject* ground = Ground(-0.2f);  // under the sweep: touched only by a fat sphere
    GameObject* wall = Box("Wall", {0.f, 0.f, 8.f}, glm::vec3(1.f));
    // Each row drops one more kind of collider, so the first hit moves back along z from the
    // trigger to the kinematic body to the plain rock.
    struct Case {
        int mask;
        bool triggers, bodies;
        GameObject* first;
    } cases[] = {
        {~0, true, true, zone},
        {~0, false, true, animal},
        {~0, false, false, rock},
        {~(1 << 0), false, false, nullptr},  // only the ground's layer left, and the sweep stays above it
    };
    rock->layer = 3;
    wall->layer = 3;
    // The rock and wall have just moved to layer 3, so the last row must mask out that layer as
    // well as layer 0, or the rock would still be hit.
    cases[3].mask = ~((1 << 0) | (1 << 3));
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::SphereCast({0.f, 0.f, 0.f}, 0.1f, {0, 0, 1}, 20.f, hit, c.mask, c.triggers, c.bodies);
        ASSERT_EQ(got, c.first != nullptr) << (c.first ? c.first->name : "nothing");
        if (got) {
            EXPECT_EQ(hit.collider->gameObject(), c.first);
        }
    }
    RaycastHit low;
    ASSERT_TRUE(Physics::SphereCast({0.f, 0.4f, 0.f}, 0.5f, {0.f, -0.2f, 1.f}, 20.f, low, 1 << 8, false, false))
        << "a sphere sinking towards the ground meets it once its bottom gets there";
    EXPECT_EQ(low.collider->gameObject(), ground);
    // The sphere's bottom starts at 0.4 - 0.5 = -0.1 and has 0.1 to fall. The direction has length
    // sqrt(1.04) and drops 0.2 over that length, so contact comes after about 0.51 units of
    // travel.
    EXPECT_NEAR(low.distance, 0.1f * std::sqrt(1.04f) / 0.2f, 0.03f);
}

TEST_F(PhysicsTest, SphereCastWithBadInputHitsNothing) {
    Box("Wall", {0.f, 0.f, 0.f}, glm::vec3(10.f));
    // The first four cases pair a bad radius with a good direction, the last two a good radius
    // with a zero or NaN direction. The wall lies straight ahead, so valid input would hit.
    const float radii[] = {0.f, -1.f, NAN, INFINITY, 0.5f, 0.5f};
    const glm::vec3 dirs[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {NAN, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        RaycastHit hit;
        hit.distance = 3.f;
        EXPECT_FALSE(Physics::SphereCast({0, 0, -20}, radii[i], dirs[i], 100.f, hit)) << i;
        EXPECT_EQ(hit.collider, nullptr) << i;
    }
}

}  // namespace prowl::test
