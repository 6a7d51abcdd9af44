/*
 * Each test gets a new TestWorld, because GoogleTest builds a new PhysicsTest object per test. Box
 * and Sphere place an object with its collider, and Body then adds a Rigidbody to what they
 * return. A ContactRecorder added to such an object logs its contact calls in arrival order, and
 * Count and FirstStep search that log afterwards.
 */
#pragma once
// Small builders for the physics tests: a fresh TestWorld plus helpers that make the
// objects a test needs at run time, and a component that records every contact call.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "support/harness.hpp"

namespace prowl::test {

// One line per contact call: "<kind> <other object>@<fixed step>".
struct ContactRecorder : Component {
    struct Call {
        std::string kind;
        std::string other;
        long step;
    };
    std::vector<Call> calls;
    Collision lastCollision;

    // Adding 0.5 before the cast rounds to the nearest step: a fixedTime of 0.0599 gives 2.995,
    // then 3.495, so step 3, where plain truncation would give 2.
    static long StepNow() { return long(Time::fixedTime / 0.02 + 0.5); }
    void Note(const char* kind, Collider& c) { calls.push_back({kind, c.gameObject()->name, StepNow()}); }
    void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c); }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c); }
    void OnCollisionEnter(Collision& c) override {
        // Holds the latest enter only; an exit leaves it unchanged.
        lastCollision = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider); }

    // An empty other matches every object, so Count("TriggerExit") totals the exits from all
    // partners.
    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (auto& c : calls)
            if (c.kind == kind && (other.empty() || c.other == other)) ++n;
        return n;
    }
    // Returns -1 when no call of that kind was recorded, which no real step can equal.
    long FirstStep(const std::string& kind) const {
        for (auto& c : calls)
            if (c.kind == kind) return c.step;
        return -1;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    TestWorld world;

    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
        GameObject* g = world.Make(name);
        g->transform()->localPosition = pos;
        auto* c = g->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return g;
    }
    GameObject* Sphere(const std::string& name, glm::vec3 pos, float radius, bool trigger = false) {
        GameObject* g = world.Make(name);
        g->transform()->localPosition = pos;
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return g;
    }
    static Rigidbody* Body(GameObject* g, bool gravity = true, float mass = 1.f) {
        auto* rb = g->AddComponent<Rigidbody>();
        rb->useGravity = gravity;
        rb->mass = mass;
        return rb;
    }
    // The slab is 1 thick, so its centre sits 0.5 below top: a top of -0.2 puts it at -0.7. Layer
    // 8 lets a mask of 1 << 8 pick out the ground alone.
    GameObject* Ground(float top = 0.f) {
        GameObject* g = Box("Ground", {0.f, top - 0.5f, 0.f}, {40.f, 1.f, 40.f});
        g->layer = 8;
        return g;
    }
    // Whole fixed steps (one per frame).
    void Steps(int n) { world.Step(n, 0.02f); }
    glm::vec3 Pos(GameObject* g) const { return g->transform()->Position(); }
};

}  // namespace prowl::test
