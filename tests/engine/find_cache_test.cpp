// The finds answer from their last scan while nothing that could change the answer
// happened; every such change must be seen by the very next find.
#include <functional>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// A type of its own, so that FindObjectsOfType counts nothing but what this test adds.
struct Mark : Component {};

// The hero and marks arguments arrive as "A" and 1, the answers before the change, and a case
// overwrites just those its change affects. A null hero means that no object may be found.
struct FindCase {
    const char* name;
    // Changes the world (a tagged "A" with a Mark, an untagged "B"); returns what
    // FindWithTag("Hero") and FindObjectsOfType<Mark>() must then give.
    std::function<void(GameObject* a, GameObject* b, test::TestWorld& w, const char*& hero, int& marks)> change;
};

TEST(FindCache, EveryChangeReachesTheNextFind) {
    const FindCase cases[] = {
        {"retagged", [](GameObject* a, GameObject*, test::TestWorld&, const char*& hero, int&) {
             // The Mark stays on the object, so the tag search must change its answer while the
             // type search keeps its own.
             a->tag = "Untagged";
             hero = nullptr;
         }},
        {"another tagged", [](GameObject* a, GameObject* b, test::TestWorld&, const char*& hero, int&) {
             a->tag = "Untagged";
             b->tag = "Hero";
             hero = "B";
         }},
        {"deactivated", [](GameObject* a, GameObject*, test::TestWorld&, const char*& hero, int& marks) {
             a->SetActive(false);
             hero = nullptr;
             marks = 0;
         }},
        {"parent deactivated", [](GameObject* a, GameObject* b, test::TestWorld&, const char*& hero, int& marks) {
             // A's own active flag stays on. Both finds must go by the whole parent chain, so
             // switching B off hides A too.
             a->transform()->SetParent(b->transform());
             b->SetActive(false);
             hero = nullptr;
             marks = 0;
         }},
        {"destroyed", [](GameObject* a, GameObject*, test::TestWorld& w, const char*& hero, int& marks) {
             Destroy(a);
             // Destruction takes effect at the end of a frame, so a step has to pass before the
             // finds can lose the object.
             w.Step();
             hero = nullptr;
             marks = 0;
         }},
        {"component added", [](GameObject*, GameObject* b, test::TestWorld&, const char*&, int& marks) {
             b->AddComponent<Mark>();
             marks = 2;
         }},
        {"component destroyed", [](GameObject* a, GameObject*, test::TestWorld& w, const char*&, int& marks) {
             Destroy(a->GetComponent<Mark>());
             w.Step();
             marks = 0;
         }},
        {"object made", [](GameObject*, GameObject*, test::TestWorld& w, const char*&, int& marks) {
             w.Make("C")->AddComponent<Mark>();
             marks = 2;
         }},
        {"new scene", [](GameObject*, GameObject*, test::TestWorld&, const char*& hero, int& marks) {
             // A and B belong to the scene that was active before, so neither find may return
             // them.
             Engine::Get().NewActiveScene("Other");
             hero = nullptr;
             marks = 0;
         }},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for every case keeps one change from leaking into the next.
        test::TestWorld world;
        GameObject* a = world.Make("A");
        a->tag = "Hero";
        a->AddComponent<Mark>();
        GameObject* b = world.Make("B");
        // These finds are more than preconditions: they make the engine scan and remember its
        // answer, so the finds after the change would return stale results if the change went
        // unnoticed.
        ASSERT_EQ(GameObject::FindWithTag("Hero"), a);
        ASSERT_EQ(FindObjectsOfType<Mark>().size(), 1u);
        const char* hero = "A";
        int marks = 1;
        c.change(a, b, world, hero, marks);
        GameObject* found = GameObject::FindWithTag("Hero");
        // A std::string cannot be built from a null pointer, so a missing object and a null
        // expectation are both turned into "none".
        EXPECT_EQ(found ? found->name : std::string("none"), hero ? std::string(hero) : std::string("none"));
        EXPECT_EQ(int(FindObjectsOfType<Mark>().size()), marks);
    }
}

}  // namespace
}  // namespace prowl
