#include <algorithm>

#include "physics_fixture.hpp"

namespace prowl::test {

TEST_F(PhysicsTest, RaycastPicksTheNearestHit) {
    GameObject* far = Box("Far", {0.f, 0.f, 10.f}, glm::vec3(1.f));
    GameObject* near = Box("Near", {0.f, 0.f, 5.f}, glm::vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100.f, hit));  // direction need not be unit
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f, hit));  // too short
    near->layer = 8;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, ~(1 << 8)));
    EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(PhysicsTest, RaycastSkipsTriggersWhenAsked) {
    GameObject* zone = Box("Zone", {0.f, 0.f, 3.f}, glm::vec3(1.f), true);
    GameObject* wall = Box("Wall", {0.f, 0.f, 6.f}, glm::vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), zone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit, ~0, false));
    EXPECT_EQ(hit.collider->gameObject(), wall);
}

TEST_F(PhysicsTest, RaycastWithNoUsableDirectionOrLengthHitsNothing) {
    Box("Wall", {0.f, 0.f, 0.f}, glm::vec3(10.f));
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
    EXPECT_TRUE(Physics::Raycast({0, 0, -20}, {0, 0, 1}, INFINITY, hit));
}

TEST_F(PhysicsTest, RaycastNamesTheChildColliderOfACompoundBody) {
    GameObject* animal = Box("Animal", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Body(animal, false)->isKinematic = true;
    GameObject* head = world.Make("Head", animal);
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
    const Placed placed[] = {
        {"Inside", {1, 0, 0}, false, true},     {"JustIn", {0, 5.4f, 0}, false, true},
        {"JustOut", {0, 0, 5.6f}, false, false}, {"Far", {20, 0, 0}, false, false},
        {"Trigger", {-3, 0, 0}, true, true},     {"Diagonal", {3.4f, 3.4f, 0}, false, true},
        {"DiagonalOut", {3.9f, 3.9f, 0}, false, false},
    };
    std::vector<std::string> expected;
    for (const Placed& p : placed) {
        Sphere(p.name, p.pos, 0.5f, p.trigger);
        if (p.expected) expected.push_back(p.name);
    }
    GameObject* crate = Box("Crate", {0, -5.45f, 0}, glm::vec3(1.f));  // top face 0.05 inside
    Body(crate, false);
    expected.push_back("Crate");
    Box("CrateOut", {-5.55f, 0, 0}, glm::vec3(1.f));  // face 0.05 outside

    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5.f)) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, expected);  // in the order they were enabled

    GameObject::Find("Inside")->layer = 3;
    names.clear();
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5.f, ~(1 << 3))) names.push_back(c->gameObject()->name);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Inside"), 0);
    EXPECT_EQ(names.size(), expected.size() - 1);

    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 0, 0}, 5.f).empty());
}

TEST_F(PhysicsTest, OverlapSphereSeesCollidersAddedThisFrameOnceEach) {
    GameObject* animal = Box("Animal", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Body(animal, false);
    auto* second = animal->AddComponent<SphereCollider>();
    second->radius = 0.8f;
    auto hits = Physics::OverlapSphere({0, 0, 0}, 2.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], animal->GetComponent<BoxCollider>());
    EXPECT_EQ(hits[1], second);
}

}  // namespace prowl::test
