// Queries between steps see every change game code made since the last step, through
// the transform journal and the collider field signals; and nothing left behind by a
// destroyed object is read.
#include <functional>

#include "physics_fixture.hpp"

namespace prowl::test {

struct QueryChange {
    const char* name;
    // Changes the scene built by the test; returns the name the downward ray at x = 0
    // must hit afterwards ("" for nothing).
    std::function<const char*(GameObject* box, GameObject* holder)> change;
    friend void PrintTo(const QueryChange& c, std::ostream* os) { *os << c.name; }
};

// A unit box "Box" at x = 3 under a holder at the origin, and a kinematic body "Body" at
// x = -3, all on layer 0, put into Bullet. Then the change, and a ray straight down at
// x = 0: right after the change, or after a physics step (which syncs only what was
// written, so a change it misses stays missed).
class QuerySyncTest : public PhysicsTest, public ::testing::WithParamInterface<QueryChange> {
protected:
    void Check(bool stepBetween) {
        GameObject* holder = world.Make("Holder");
        GameObject* box = Box("Box", {3.f, 0.f, 0.f}, glm::vec3(1.f));
        box->transform()->SetParent(holder->transform());
        GameObject* body = Box("Body", {-3.f, 0.f, 0.f}, glm::vec3(1.f));
        Body(body, false)->isKinematic = true;
        world.Step(3);
        RaycastHit hit;
        ASSERT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit, ~0, false));
        const std::string expected = GetParam().change(box, holder);
        if (stepBetween) world.Step(3);
        const bool any = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit, ~0, false);
        EXPECT_EQ(any ? hit.collider->gameObject()->name : std::string(), expected);
    }
};

TEST_P(QuerySyncTest, ARayRightAfterAChangeSeesIt) { Check(false); }
TEST_P(QuerySyncTest, ARayAfterTheNextStepSeesIt) { Check(true); }

INSTANTIATE_TEST_SUITE_P(
    Changes, QuerySyncTest,
    ::testing::Values(
        QueryChange{"AssignedPosition", [](GameObject* b, GameObject*) {
                        b->transform()->localPosition = glm::vec3(0.f);
                        return "Box";
                    }},
        QueryChange{"MovedParent", [](GameObject*, GameObject* h) {
                        h->transform()->localPosition = {-3.f, 0.f, 0.f};
                        return "Box";
                    }},
        QueryChange{"ScaledBox", [](GameObject* b, GameObject*) {
                        b->transform()->localScale = {7.f, 1.f, 1.f};  // x from -0.5 to 6.5
                        return "Box";
                    }},
        QueryChange{"KinematicBodyMoved", [](GameObject*, GameObject*) {
                        GameObject::Find("Body")->transform()->SetPosition({0.f, 0.f, 0.f});
                        return "Body";
                    }},
        QueryChange{"GrownBox", [](GameObject* b, GameObject*) {
                        b->GetComponent<BoxCollider>()->size = glm::vec3(7.f, 1.f, 1.f);
                        return "Box";
                    }},
        QueryChange{"ShiftedCentre", [](GameObject* b, GameObject*) {
                        b->GetComponent<BoxCollider>()->center = {-3.f, 0.f, 0.f};
                        return "Box";
                    }},
        QueryChange{"MadeTrigger", [](GameObject* b, GameObject*) {
                        b->transform()->localPosition = glm::vec3(0.f);
                        b->GetComponent<BoxCollider>()->isTrigger = true;  // the ray leaves triggers out
                        return "";
                    }},
        QueryChange{"MovedToAnIgnoredLayer", [](GameObject* b, GameObject*) {
                        b->transform()->localPosition = glm::vec3(0.f);
                        b->layer = 31;
                        Physics::IgnoreLayerCollision(31, 31);  // layers still raycast
                        return "Box";
                    }},
        QueryChange{"ReparentedUnderAMovedObject", [](GameObject* b, GameObject*) {
                        GameObject* mover = GameObject::Find("Body");
                        b->transform()->SetParent(mover->transform(), false);
                        b->transform()->localPosition = glm::vec3(0.f);
                        mover->transform()->SetPosition({0.f, 0.f, 0.f});
                        return "Body";  // the body's own box is the nearer hit at the same height
                    }},
        QueryChange{"NewParentMovedAfterAQuery", [](GameObject* b, GameObject*) {
                        // The new parent had nothing to do with physics until now.
                        GameObject* mover = GameObject::Find("Holder")->scene()->CreateObject("Mover");
                        mover->transform()->localPosition = {5.f, 0.f, 0.f};
                        RaycastHit first;
                        for (int i = 0; i < 2; ++i) Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.f, first);
                        b->transform()->SetParent(mover->transform(), false);
                        b->transform()->localPosition = glm::vec3(0.f);
                        EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.f, first, ~0, false));
                        mover->transform()->localPosition = glm::vec3(0.f);
                        return "Box";
                    }},
        QueryChange{"DestroyedRightAfterAWrite", [](GameObject* b, GameObject*) {
                        b->transform()->localPosition = glm::vec3(0.f);
                        Destroy(b);
                        Engine::Get().Frame(0.f);
                        return "";
                    }}),
    [](const ::testing::TestParamInfo<QueryChange>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ACopysFieldsSignalTheCopy) {
    GameObject* original = Sphere("Ball", {5.f, 0.f, 0.f}, 0.5f);
    world.Step();
    GameObject* copy = Instantiate(original, glm::vec3(5.f, 0.f, 0.f), glm::quat(1, 0, 0, 0));
    world.Step();
    copy->GetComponent<SphereCollider>()->radius = 6.f;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.f, hit));
    EXPECT_EQ(hit.collider, copy->GetComponent<SphereCollider>());
}

}  // namespace prowl::test
