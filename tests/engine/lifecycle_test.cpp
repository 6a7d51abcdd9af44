/*
 * Checks when the engine calls a component's hooks: at creation, per frame, on activation, on
 * destruction and after an error. Recorder writes each hook it receives into the list behind
 * gCalls, which the fixture points at its own vector for the length of one test. Tests make
 * objects through TestWorld, run frames with Step and compare the whole list, so a missing, extra
 * or misplaced call shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Does not own the list. It is null outside a running test, and Say then records nothing.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Behaviour {
public:
    std::string tagName = "r";
    void Say(const char* what) { if (gCalls) gCalls->push_back(tagName + "." + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// The name is set in the constructor because AddComponent on an active object calls Awake at once,
// before the caller could change it.
class LateRecorder : public Recorder {
public:
    LateRecorder() { tagName = "late"; }
};

// Makes another object from inside its first Update.
class Spawner : public Behaviour {
public:
    // Limits the spawning to one object, since a second one in the next frame would add its own
    // calls to the list.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        CreateGameObject("late")->AddComponent<LateRecorder>();
    }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    // Runs before the fixture's members are destroyed, so hooks called while the world is torn
    // down find a null pointer and leave the list alone.
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    test::TestWorld world;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
    world.Add<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    world.Add<Spawner>("spawner");
    // The new object wakes inside the spawner's Update, but its Start, Update and LateUpdate wait
    // for the following frame.
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                               "late.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoCalls) {
    GameObject* g = world.Make("off");
    // Switched off before the component is added, so even Awake is held back until the object is
    // activated.
    g->SetActive(false);
    g->AddComponent<Recorder>();
    auto* c = world.Add<Counter>("disabled");
    c->SetEnabled(false);
    world.Step(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(c->updates, 0);

    g->SetActive(true);
    c->SetEnabled(true);
    world.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    EXPECT_EQ(c->updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
    GameObject* parent = world.Make("parent");
    GameObject* child = world.Make("child", parent);
    auto* c = child->AddComponent<Counter>();
    world.Step();
    parent->SetActive(false);
    // The child's own flag is untouched by its parent; activeInHierarchy takes the parents into
    // account, and updates follow that.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Step(2);
    EXPECT_EQ(c->updates, 1);
    EXPECT_FALSE(c->isActiveAndEnabled());
}

TEST_F(Lifecycle, BuiltSceneWakesAfterTheBuilderConfiguredIt) {
    std::string seenInAwake;
    world.Build([&](Scene& s) {
        auto* r = s.CreateObject("built")->AddComponent<Recorder>();
        EXPECT_TRUE(calls.empty());  // nothing wakes while building
        // Awake has not run yet, so the name set here is already in place when it does. The first
        // recorded call proves it.
        r->tagName = "configured";
    });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "configured.Awake");
}

TEST_F(Lifecycle, DestroyCallsOnDisableThenOnDestroyAtEndOfFrame) {
    auto* r = world.Add<Recorder>("victim");
    world.Step();
    // Drops the calls from creation and the first frame, leaving those that follow Destroy. The
    // object still gets a full Update and LateUpdate in its last frame.
    calls.clear();
    Ref<Recorder> ref(r);
    Destroy(r->gameObject());
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsThatMuchGameTime) {
    GameObject* g = world.Make("later");
    Ref<GameObject> ref(g);
    Destroy(g, 2.f);
    // In steps of 0.1 s this reaches 1.9 s, short of the 2 s delay. The next wait brings it to 2.1
    // s, which leaves room for rounding in the summed steps.
    world.StepSeconds(1.9f, 0.1f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExceptionIsLoggedWithNamesAndTheFrameGoesOn) {
    // Added before the counter, so an exception that ended the frame would cost the counter its
    // updates.
    world.Add<Thrower>("bad");
    auto* c = world.Add<Counter>("good");
    world.Step(2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "bad/Thrower.Update: boom"));
}

TEST_F(Lifecycle, MissingReferenceIsLoggedNotFatal) {
    struct User : Behaviour {
        Ref<GameObject> target;
        int after = 0;
        void Update() override {
            // In the second frame the target is gone and this access leaves Update early, so the
            // increment below is not reached and after stays at 1.
            target->SetActive(false);
            ++after;
        }
    };
    auto* u = world.Add<User>("user");
    GameObject* t = world.Make("target");
    u->target = t;
    Destroy(t);
    world.Step(2);
    EXPECT_EQ(u->after, 1);  // first frame the target still existed
    EXPECT_TRUE(world.Logged(LogLevel::Error, "missing reference"));
}

TEST_F(Lifecycle, OnlyOverriddenHooksAreScheduled) {
    struct Idle : Component {};
    EXPECT_EQ(detail::HooksOf<Idle>(), 0u);
    EXPECT_EQ(detail::HooksOf<Counter>(), hook::Update);
    // Recorder overrides Awake, Start and others as well, yet the mask names just the two hooks
    // that run every frame.
    EXPECT_EQ(detail::HooksOf<Recorder>(), hook::Update | hook::LateUpdate);
}

}  // namespace
}  // namespace prowl
