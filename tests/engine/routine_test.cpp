/*
 * Runs coroutine routines, Invoke timers and FixedUpdate on small Behaviour types while a
 * TestWorld advances time in frames of a chosen length. An object is usually given one step after
 * it is added, and the test then starts a routine or changes Time::timeScale, which is shared
 * static state. Expected values come from comparing scaled game time with the real time stepped
 * through.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

class Waiter : public Behaviour {
public:
    float wait = 0.2f;
    bool done = false;
    // Read from the unscaled clock, because the wait itself runs on scaled time and the test
    // compares the two; -1 means not finished.
    double doneAtReal = -1;
    int steps = 0;
    Routine Run() {
        ++steps;
        co_await WaitForSeconds{wait};
        done = true;
        doneAtReal = Time::unscaledTime;
    }
    // Never finishes by itself, so steps keeps counting resumptions until something stops the
    // routine.
    Routine Frames() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
};

struct WaitCase {
    float timeScale;
    float realSeconds;  // how long to run
    bool expectDone;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << " for " << c.realSeconds << " s, done " << c.expectDone;
}

// Parameter names: digits and letters only ("0.01" -> "0_01").
std::string Decimal(float v) {
    std::ostringstream s;
    // Default stream formatting gives six significant digits, so 1/60 becomes 0.0166667 and then
    // 0_0166667. A negative value would keep its minus sign, which a test name may not contain.
    s << v;
    std::string n = s.str();
    for (char& c : n)
        if (c == '.') c = '_';
    return n;
}

class WaitTable : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTable, WaitCountsScaledTime) {
    test::TestWorld world;
    auto* w = world.Add<Waiter>("w");
    world.Step();
    Time::timeScale = GetParam().timeScale;
    double start = Time::unscaledTime;
    w->StartRoutine(w->Run());
    EXPECT_EQ(w->steps, 1);  // ran at once up to the first wait
    world.StepSeconds(GetParam().realSeconds, 0.05f);
    EXPECT_EQ(w->done, GetParam().expectDone);
    if (GetParam().expectDone) {
        // Done within one frame of the scaled duration.
        double took = w->doneAtReal - start;
        // 0.2 is Waiter's default wait and 0.051 is one 0.05 s frame plus rounding slack. The
        // scale-0 case expects no finish, so the division never sees zero.
        EXPECT_NEAR(took, 0.2 / GetParam().timeScale, 0.051);
    }
}

// A 0.2 s wait lasts 0.2 s at scale 1, between the runs of 0.15 and 0.3 s. At scale 0.01 it lasts
// 0.2 / 0.01 = 20 s, between 19 and 21.
INSTANTIATE_TEST_SUITE_P(Scales, WaitTable,
                         ::testing::Values(WaitCase{1.f, 0.15f, false}, WaitCase{1.f, 0.3f, true},
                                           WaitCase{0.01f, 19.f, false}, WaitCase{0.01f, 21.f, true},
                                           WaitCase{0.f, 100.f, false}),
                         [](const auto& info) {
                             return "Scale" + Decimal(info.param.timeScale) + "For" + Decimal(info.param.realSeconds) + "s";
                         });

TEST(Routine, NextFrameResumesOncePerFrame) {
    test::TestWorld world;
    auto* w = world.Add<Waiter>("w");
    world.Step();
    w->StartRoutine(w->Frames());
    // StartRoutine runs the body up to its first co_await, so one count comes before any frame;
    // three steps then make 4.
    EXPECT_EQ(w->steps, 1);
    world.Step(3);
    EXPECT_EQ(w->steps, 4);
}

TEST(Routine, DeactivationStopsRoutinesAndCallsOnDisable) {
    struct Watch : Waiter {
        int disabled = 0;
        void OnDisable() override { ++disabled; }
    };
    test::TestWorld world;
    auto* w = world.Add<Watch>("w");
    world.Step();
    w->StartRoutine(w->Frames());
    world.Step(2);
    w->gameObject()->SetActive(false);
    // No step lies between, so OnDisable must have run before SetActive returned.
    EXPECT_EQ(w->disabled, 1);
    int before = w->steps;
    w->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_EQ(w->steps, before);  // not resumed by reactivation
}

TEST(Routine, StopRoutineFromInsideItself) {
    struct SelfStop : Behaviour {
        RoutineId id = 0;
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            // The body being stopped is the one running: it carries on to the next co_await and
            // must not be resumed from there, or after would be raised.
            StopRoutine(id);
            co_await NextFrame{};
            ++after;
        }
    };
    test::TestWorld world;
    auto* s = world.Add<SelfStop>("s");
    world.Step();
    // The id is known once StartRoutine returns. That is early enough because Run suspends before
    // it reads id.
    s->id = s->StartRoutine(s->Run());
    world.Step(4);
    EXPECT_EQ(s->after, 0);
}

TEST(Routine, ExceptionInsideRoutineIsLogged) {
    struct Bad : Behaviour {
        Routine Run() {
            // Suspending first makes the throw happen inside world.Step and not inside
            // StartRoutine; the step must log it and return normally.
            co_await NextFrame{};
            throw std::runtime_error("routine failed");
        }
    };
    test::TestWorld world;
    auto* b = world.Add<Bad>("b");
    world.Step();
    b->StartRoutine(b->Run());
    world.Step(2);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "routine failed"));
}

class Repeater : public Behaviour {
public:
    std::vector<double> fires;
    void Start() override {
        // The callback captures this, so a pending timer must not outlive its owner.
        InvokeRepeating("Tick", [this] { fires.push_back(Time::time); }, 1.f, 5.f);
    }
};

TEST(Invoke, RepeatingFiresAfterDelayThenEveryPeriod) {
    test::TestWorld world;
    auto* r = world.Add<Repeater>("r");
    // Firings are due at 1, 6 and 11 s, the next at 16. The tolerance of 0.11 is one 0.1 s frame
    // plus slack.
    world.StepSeconds(12.f, 0.1f);
    ASSERT_EQ(r->fires.size(), 3u);
    EXPECT_NEAR(r->fires[0], 1.0, 0.11);
    EXPECT_NEAR(r->fires[1], 6.0, 0.11);
    EXPECT_NEAR(r->fires[2], 11.0, 0.11);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    r->CancelInvoke("Tick");
    // Six more seconds reach 18 s, past the firing due at 16, so an uncancelled timer would show
    // up as a fourth entry.
    world.StepSeconds(6.f, 0.1f);
    EXPECT_EQ(r->fires.size(), 3u);
}

TEST(Invoke, StandsStillAtTimeScaleZero) {
    test::TestWorld world;
    auto* r = world.Add<Repeater>("r");
    world.Step();
    Time::timeScale = 0.f;
    world.StepSeconds(30.f, 0.1f);
    EXPECT_TRUE(r->fires.empty());
    Time::timeScale = 1.f;
    world.StepSeconds(1.1f, 0.1f);
    EXPECT_EQ(r->fires.size(), 1u);
}

TEST(Invoke, OnceAndDestroyedOwnerCancels) {
    struct Once : Behaviour {
        int n = 0;
        void Start() override { Invoke([this] { ++n; }, 0.5f); }
    };
    test::TestWorld world;
    auto* o = world.Add<Once>("o");
    // Four times the 0.5 s delay, long enough for a timer that wrongly repeats to count more than
    // once.
    world.StepSeconds(2.f, 0.1f);
    EXPECT_EQ(o->n, 1);

    auto* r = world.Add<Repeater>("r");
    // Lets Start schedule the timer, so it is pending when the owner is destroyed; the 3 s that
    // follow pass its 1 s delay.
    world.Step();
    Destroy(r->gameObject());
    world.StepSeconds(3.f, 0.1f);  // no call into the destroyed owner (a crash under ASan)
}

struct FixedCase {
    float frame;
    float scale;
    int frames;
    int expectedSteps;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.frame << " s at scale " << c.scale << " -> " << c.expectedSteps << " steps";
}

class FixedTable : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTable, StepsFollowTheAccumulator) {
    struct Fixed : Behaviour {
        int n = 0;
        // Inside FixedUpdate, Time::deltaTime must read the fixed 0.02 s step and not the length
        // of the frame.
        float dtSeen = 0;
        void FixedUpdate() override { ++n; dtSeen = Time::deltaTime; }
    };
    test::TestWorld world;
    auto* f = world.Add<Fixed>("f");
    world.Step(1, 0.02f);  // Start, and one whole step: the accumulator is empty again
    f->n = 0;
    Time::timeScale = GetParam().scale;
    world.Step(GetParam().frames, GetParam().frame);
    EXPECT_EQ(f->n, GetParam().expectedSteps);
    // With no steps dtSeen was never set by FixedUpdate, so there is nothing to compare.
    if (f->n) {
        EXPECT_FLOAT_EQ(f->dtSeen, 0.02f);
    }
}

// The expected count is the number of whole 0.02 s steps in the scaled time. 250 frames of 1/60 s
// at scale 0.01 add up to about 0.0417 s, hence 2; a 1 s frame is cut to 1/3 s, and 0.333 / 0.02 =
// 16.7 leaves 16.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedTable,
    ::testing::Values(FixedCase{0.02f, 1.f, 10, 10},       // one per frame
                      FixedCase{1.f / 60, 1.f, 60, 50},   // 60 fps: 50 per second
                      FixedCase{0.05f, 1.f, 4, 10},       // 2.5 per frame on average
                      FixedCase{1.f, 1.f, 1, 16},         // clamped to maximumDeltaTime (1/3 s)
                      FixedCase{1.f / 60, 0.01f, 250, 2}, // paused menu: one every 2 s of real time
                      FixedCase{1.f / 60, 0.f, 100, 0}),
    [](const auto& info) {
        return std::to_string(info.param.frames) + "FramesOf" + Decimal(info.param.frame) + "sAtScale" +
               Decimal(info.param.scale);
    });

}  // namespace
}  // namespace prowl
