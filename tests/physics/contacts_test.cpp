/*
 * Checks which trigger and collision callbacks are sent, to which components, and how often. Tests
 * attach ContactRecorder components, let objects overlap, touch or separate over fixed 0.02 s
 * steps, and then count the recorded calls by kind and by the other object's name. Recorders only
 * hear what happens after they are added, so the point at which one is attached is part of a test.
 * The cases also cover contacts that end because an object vanishes, callbacks that throw,
 * compound bodies and ignored layers.
 */
#include <functional>
#include <stdexcept>

#include "physics_fixture.hpp"

namespace prowl::test {

namespace {

// Fails inside its callback, to show that an exception is logged and does not keep later
// components from being called.
struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// How a sphere resting inside a box trigger leaves it.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject* sphere)> leave;
    // Expected TriggerExit calls: 1 when the sphere moves away, 0 when it or its collider ceases
    // to take part.
    int exits;
};

}  // namespace

TEST_F(PhysicsTest, SphereThroughTriggerEntersOnceStaysEachStepExitsOnce) {
    GameObject* zone = Box("Zone", {0, 0, 0}, glm::vec3(2.f), true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball = Sphere("Ball", {-3, 0, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    // Starting at x = -3, the ball first overlaps at -1.5, after about 15 steps, and is clear at
    // 1.5, after about 45. 100 steps take it well past the zone.
    Body(ball, false)->SetVelocity({5.f, 0.f, 0.f});
    Steps(100);

    for (auto* log : {zoneLog, ballLog}) {
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        ASSERT_EQ(log->Count("TriggerExit"), 1);
        long enter = log->FirstStep("TriggerEnter");
        long exit = log->FirstStep("TriggerExit");
        // Overlapping while |x| < 1.5: 3 m at 5 m/s is 30 steps.
        EXPECT_NEAR(double(exit - enter), 30.0, 1.0);
        // The steps of the enter and the exit send no stay: entering at step 15 and leaving at 45
        // gives 29 stays.
        EXPECT_EQ(log->Count("TriggerStay"), exit - enter - 1);
        for (auto& c : log->calls) {
            if (c.kind == "TriggerStay") {
                EXPECT_TRUE(c.step > enter && c.step < exit);
            }
        }
    }
    EXPECT_EQ(zoneLog->calls.front().other, "Ball");
    EXPECT_EQ(ballLog->calls.front().other, "Zone");
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
}

TEST_F(PhysicsTest, LeavingATriggerByVanishingReportsNoExit) {
    const LeaveCase cases[] = {
        {"destroyed", [](GameObject* s) { Destroy(s); }, 0},
        {"deactivated", [](GameObject* s) { s->SetActive(false); }, 0},
        {"collider disabled", [](GameObject* s) { s->GetComponent<SphereCollider>()->SetEnabled(false); }, 0},
        {"collider destroyed", [](GameObject* s) { Destroy(s->GetComponent<SphereCollider>()); }, 0},
        {"moved out", [](GameObject* s) { s->transform()->SetPosition({20.f, 0.f, 0.f}); }, 1},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().NewActiveScene(c.name);  // a clean scene per case
        // Taken after the scene change, so only messages logged by this case count.
        size_t logsBefore = world.logs.size();
        GameObject* zone = Box("Zone", {0, 0, 0}, glm::vec3(4.f), true);
        auto* log = zone->AddComponent<ContactRecorder>();
        GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
        // Without gravity the ball stays inside the zone until the case itself removes it.
        Body(ball, false);
        Steps(3);
        ASSERT_EQ(log->Count("TriggerEnter"), 1);
        c.leave(ball);
        Steps(5);
        EXPECT_EQ(log->Count("TriggerExit"), c.exits);
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(world.logs.size(), logsBefore);
    }
}

TEST_F(PhysicsTest, RestingBodiesEnterCollisionOnceAndNeverExit) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    // Starts 0.1 above its resting height while the upper box has a metre to fall, so the ground
    // is the first thing it touches.
    GameObject* lower = Box("Lower", {0, 0.6f, 0}, glm::vec3(1.f));
    Body(lower);
    auto* lowerLog = lower->AddComponent<ContactRecorder>();
    GameObject* upper = Box("Upper", {0, 2.5f, 0}, glm::vec3(1.f));
    Body(upper);
    auto* upperLog = upper->AddComponent<ContactRecorder>();
    Steps(200);

    EXPECT_EQ(groundLog->Count("CollisionEnter", "Lower"), 1);
    EXPECT_EQ(lowerLog->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(lowerLog->Count("CollisionEnter", "Upper"), 1);
    EXPECT_EQ(upperLog->Count("CollisionEnter", "Lower"), 1);
    EXPECT_EQ(upperLog->Count("CollisionEnter", "Ground"), 0);
    // Resting contacts can flicker as the solver settles them; that must not reach the listeners
    // as an exit.
    for (auto* log : {groundLog, lowerLog, upperLog}) EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_EQ(upperLog->lastCollision.gameObject->layer, 0);
    EXPECT_EQ(lowerLog->lastCollision.gameObject, upper);
    // The normal points from the other collider to the receiver: up for the lower box's view of the upper.
    EXPECT_NEAR(upperLog->lastCollision.normal.y, 1.f, 1e-3f);
    EXPECT_EQ(lowerLog->calls.front().other, "Ground");
}

TEST_F(PhysicsTest, GroundContactCarriesTheGroundLayerAndExitsWhenLifted) {
    Ground();
    GameObject* player = Box("Player", {0, 0.5f, 0}, glm::vec3(1.f));
    Body(player);
    auto* log = player->AddComponent<ContactRecorder>();
    Steps(5);
    ASSERT_EQ(log->Count("CollisionEnter", "Ground"), 1);
    EXPECT_EQ(log->lastCollision.gameObject->layer, 8);
    // At 6 m/s the flight lasts 2 * 6 / 9.81, about 1.2 s or 61 steps. The box is clear of the
    // ground after 10 steps and has landed again within the next 100, which makes the second
    // enter.
    player->GetComponent<Rigidbody>()->SetVelocity({0.f, 6.f, 0.f});
    Steps(10);
    EXPECT_EQ(log->Count("CollisionExit", "Ground"), 1);
    Steps(100);
    EXPECT_EQ(log->Count("CollisionEnter", "Ground"), 2);
}

TEST_F(PhysicsTest, ContactsReachEveryLiveComponentOfTheColliderAndBodyObjects) {
    Box("Zone", {0, 0, 0}, glm::vec3(4.f), true);
    GameObject* animal = world.Make("Animal");
    // The body has no collider of its own; its shape comes from the child's sphere, so a contact
    // concerns both objects.
    Body(animal, false);
    auto* bodyLog = animal->AddComponent<ContactRecorder>();
    auto* disabled = animal->AddComponent<ContactRecorder>();
    disabled->SetEnabled(false);
    animal->AddComponent<Thrower>();
    // Added after the thrower on purpose: it hears the contact only if the exception is caught for
    // each component separately.
    auto* afterThrower = animal->AddComponent<ContactRecorder>();
    GameObject* head = world.Make("Head", animal);
    head->transform()->localPosition = {0, 0, 1};
    head->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* headLog = head->AddComponent<ContactRecorder>();
    Steps(2);

    EXPECT_EQ(headLog->Count("TriggerEnter", "Zone"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerEnter", "Zone"), 1);
    EXPECT_EQ(afterThrower->Count("TriggerEnter", "Zone"), 1);
    EXPECT_TRUE(disabled->calls.empty());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Animal/Thrower.OnTriggerEnter: boom"));
}

// Objects with no contact hook are skipped; one that gains a listener mid-contact, or a
// copy of one that has it, hears the rest.
TEST_F(PhysicsTest, AListenerAddedDuringAContactOrCopiedHearsTheRest) {
    Box("Zone", {0, 0, 0}, glm::vec3(4.f), true);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Body(ball, false);
    Steps(2);
    // The enter was already sent during the two steps before, so this recorder can only expect
    // stays.
    auto* late = ball->AddComponent<ContactRecorder>();
    GameObject* copy = Instantiate(ball, glm::vec3(1.f, 0.f, 0.f), glm::quat(1, 0, 0, 0));
    Steps(2);
    EXPECT_GE(late->Count("TriggerStay", "Zone"), 1);
    // The copy's overlap with the zone is a new contact of its own, so it starts with an enter.
    EXPECT_EQ(copy->GetComponent<ContactRecorder>()->Count("TriggerEnter", "Zone"), 1);
}

TEST_F(PhysicsTest, TriggerOnAChildOfAMovingBodyTravelsWithIt) {
    GameObject* prey = Box("Prey", {0.f, 0.f, 6.f}, glm::vec3(1.f));
    GameObject* player = Box("Player", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    Body(player, false)->SetVelocity({0.f, 0.f, 2.f});
    auto* playerLog = player->AddComponent<ContactRecorder>();
    GameObject* mouth = world.Make("Mouth", player);
    mouth->transform()->localPosition = {0.f, 0.f, 1.f};
    mouth->AddComponent<SphereCollider>()->isTrigger = true;
    // 115 steps are 2.3 s, between those two moments, so only the trigger can have touched the
    // prey.
    Steps(115);  // the mouth reaches the prey after 2 s, the body itself only after 2.5 s
    EXPECT_EQ(playerLog->Count("TriggerEnter", "Prey"), 1);
    EXPECT_EQ(playerLog->Count("CollisionEnter", "Prey"), 0);
    EXPECT_GT(playerLog->Count("TriggerStay", "Prey"), 0);
    // Attached before the bodies meet: a gap of 0.4 m is left, which closes in about 10 steps.
    auto* preyLog = prey->AddComponent<ContactRecorder>();
    Steps(60);
    EXPECT_EQ(preyLog->Count("CollisionEnter", "Player"), 1);
}

TEST_F(PhysicsTest, StaticCollidersDoNotReportAgainstEachOther) {
    GameObject* zone = Box("Zone", {0, 0, 0}, glm::vec3(4.f), true);
    auto* log = zone->AddComponent<ContactRecorder>();
    Box("Rock", {0, 0, 0}, glm::vec3(1.f));
    GameObject* parked = Box("Parked", {0.5f, 0, 0}, glm::vec3(1.f));
    // Gives the box a body; the rock has none, and that is the only difference that matters to the
    // zone.
    Body(parked, false)->isKinematic = true;
    Steps(3);
    EXPECT_EQ(log->Count("TriggerEnter", "Rock"), 0);
    // A kinematic body is enough for a trigger.
    EXPECT_EQ(log->Count("TriggerEnter", "Parked"), 1);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherCollideNorReport) {
    GameObject* ground = Ground();
    ground->layer = 9;
    auto* log = ground->AddComponent<ContactRecorder>();
    GameObject* ghost = Box("Ghost", {0, 2, 0}, glm::vec3(1.f));
    ghost->layer = 10;
    Body(ghost);
    Physics::IgnoreLayerCollision(9, 10);
    // Asks with the layers swapped, since the rule holds for the pair in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Steps(60);
    // 1.2 s of free fall is about 7 m, so the ghost ends well below the ground instead of resting
    // at 0.5.
    EXPECT_LT(Pos(ghost).y, -2.f);
    EXPECT_TRUE(log->calls.empty());

    Physics::IgnoreLayerCollision(9, 10, false);
    ghost->transform()->SetPosition({0, 2, 0});
    // A transform write keeps the velocity, and after 60 steps of falling that is nearly 12 m/s
    // downwards.
    ghost->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.f));
    Steps(60);
    EXPECT_NEAR(Pos(ghost).y, 0.5f, 0.05f);
    EXPECT_EQ(log->Count("CollisionEnter", "Ghost"), 1);

    // A layer outside the valid range is reported with a warning.
    Physics::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "layers are 0 to 31"));
}

}  // namespace prowl::test
