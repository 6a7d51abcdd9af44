// The transform change signal: every kind of write bumps the version and lists the
// transform once in each open journal; reads and detached copies do not; destroyed
// transforms leave the lists.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/transform_journal.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Taking also empties the journal, so a second call returns just what was written in between.
std::vector<Transform*> Taken(TransformJournal& j) {
    std::vector<Transform*> out;
    j.Take(out);
    return out;
}

TEST(TransformSignal, EveryWriteIsCountedAndListedOnce) {
    struct Write {
        // Shown by SCOPED_TRACE, since a failure inside the loop would otherwise not tell which
        // kind of write broke.
        const char* name;
        // The second transform serves the SetParent rows as a parent to move under; the other rows
        // ignore it.
        std::function<void(Transform&, Transform& other)> apply;
    };
    const Write writes[] = {
        {"assign position", [](Transform& t, Transform&) { t.localPosition = {1, 2, 3}; }},
        {"add to position", [](Transform& t, Transform&) { t.localPosition += glm::vec3(0, 1, 0); }},
        {"scale position", [](Transform& t, Transform&) { t.localPosition *= 2.f; }},
        {"assign rotation", [](Transform& t, Transform&) { t.localRotation = glm::quat(glm::vec3(0, 1, 0)); }},
        {"compose rotation", [](Transform& t, Transform&) { t.localRotation *= glm::quat(glm::vec3(0, 1, 0)); }},
        {"assign scale", [](Transform& t, Transform&) { t.localScale = glm::vec3(2.f); }},
        {"SetPosition", [](Transform& t, Transform&) { t.SetPosition({4, 0, 0}); }},
        {"SetRotation", [](Transform& t, Transform&) { t.SetRotation(glm::quat(glm::vec3(0.3f, 0, 0))); }},
        {"SetEulerAngles", [](Transform& t, Transform&) { t.SetEulerAngles({0, 90, 0}); }},
        {"Translate", [](Transform& t, Transform&) { t.Translate({0, 0, 1}); }},
        {"Rotate", [](Transform& t, Transform&) { t.Rotate({0, 1, 0}, 30.f); }},
        {"LookAt", [](Transform& t, Transform&) { t.LookAt(glm::vec3(5, 0, 5)); }},
        // Each call moves it (under the other one, then back to the root).
        {"SetParent keeping the world pose", [](Transform& t, Transform& o) { t.SetParent(t.parent() ? nullptr : &o); }},
        {"SetParent keeping the local values",
         [](Transform& t, Transform& o) { t.SetParent(t.parent() ? nullptr : &o, false); }},
        {"layer", [](Transform& t, Transform&) { t.gameObject()->layer = 5; }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        // A fresh world for each row keeps one write's parent, version and listing from reaching
        // the next.
        test::TestWorld world;
        Transform& t = *world.Make("t")->transform();
        Transform& other = *world.Make("other")->transform();
        // The offset makes the two SetParent forms differ, as keeping the world pose under this
        // parent needs new local values. It is written before the journal opens, so it is not
        // listed.
        other.localPosition = {0, 3, 0};
        TransformJournal journal;
        const uint64_t before = t.version();
        w.apply(t, other);
        w.apply(t, other);  // a second write lists it no second time
        // Asks for an increase and not an exact count, so a call may write several fields and bump
        // the version more than once.
        EXPECT_GT(t.version(), before);
        // In the SetParent rows this also shows that the new parent is not listed, just the
        // transform that moved.
        EXPECT_EQ(Taken(journal), std::vector<Transform*>{&t});
        EXPECT_TRUE(Taken(journal).empty());
        // Rows such as "assign position" store the same value again here, so a write is signalled
        // even when it changes nothing.
        w.apply(t, other);  // after a take, the next write lists it again
        EXPECT_EQ(Taken(journal), std::vector<Transform*>{&t});
    }
}

TEST(TransformSignal, ReadsAndDetachedCopiesAreNoWrites) {
    test::TestWorld world;
    Transform& parent = *world.Make("parent")->transform();
    Transform& t = *world.Make("t", parent.gameObject())->transform();
    TransformJournal journal;
    const uint64_t before = t.version();
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.LocalToWorldMatrix();
    // The field reports its own writes, so it cannot be a bare glm::vec3, and auto copies its
    // type. A copy must lose the link to its transform, or the next line would count as a write to
    // t.
    auto copy = t.localPosition;  // a plain value now
    copy = glm::vec3(9.f);
    glm::vec3 plain(1.f);
    plain *= t.localScale;
    EXPECT_EQ(t.version(), before);
    EXPECT_EQ(t.localPosition, glm::vec3(0.f));
    // The default scale is one, so multiplying by it leaves plain unchanged; the field is just
    // read as an operand.
    EXPECT_EQ(plain, glm::vec3(1.f));
    EXPECT_TRUE(Taken(journal).empty());
    // A parent's write lists the parent only: readers walk down from what was written.
    parent.localPosition = {1, 0, 0};
    EXPECT_EQ(Taken(journal), std::vector<Transform*>{&parent});
    // t has moved in the world while its own version stayed the same. Code that caches a world
    // pose must therefore watch the ancestors as well.
    EXPECT_EQ(t.version(), before);
}

TEST(TransformSignal, JournalsListWhatWasWrittenWhileTheyWereOpenAndForgetTheDestroyed) {
    test::TestWorld world;
    GameObject* a = world.Make("a");
    GameObject* b = world.Make("b");
    // Held by pointer so that it can be closed in the middle of the test, while late stays open.
    auto early = std::make_unique<TransformJournal>();
    a->transform()->localPosition = {1, 0, 0};
    TransformJournal late;
    b->transform()->localPosition = {2, 0, 0};
    a->transform()->localPosition = {3, 0, 0};
    // late missed the first write to a but saw the second, so it lists both b and a.
    EXPECT_EQ(late.size(), 2u);
    // b is already in both lists at this point. After the step it must be gone from them, or Take
    // would hand out a pointer to a destroyed transform.
    Destroy(b);
    world.Step();
    EXPECT_EQ(Taken(*early), std::vector<Transform*>{a->transform()});
    EXPECT_EQ(Taken(late), std::vector<Transform*>{a->transform()});
    // A closed journal's slot serves a new one that starts empty.
    early.reset();
    TransformJournal next;
    // Shows that the new journal did get a slot; a full one would be empty as well, but for the
    // wrong reason.
    EXPECT_FALSE(next.full());
    EXPECT_EQ(next.size(), 0u);
    a->transform()->localScale = glm::vec3(2.f);
    EXPECT_EQ(Taken(next), std::vector<Transform*>{a->transform()});
}

TEST(TransformSignal, AJournalPastTheSlotsListsNothingAndSaysSo) {
    test::TestWorld world;
    Transform& t = *world.Make("t")->transform();
    std::vector<std::unique_ptr<TransformJournal>> open;
    // Takes up all the slots, so the journal opened next finds none left.
    for (int i = 0; i < Transform::kJournalSlots; ++i) open.push_back(std::make_unique<TransformJournal>());
    TransformJournal extra;
    EXPECT_TRUE(extra.full());
    t.localPosition = {1, 1, 1};
    // Taking from a journal without a slot is allowed and gives an empty list. A reader must ask
    // full() first, or it would mistake that for "nothing changed".
    EXPECT_TRUE(Taken(extra).empty());
    for (auto& j : open) EXPECT_EQ(Taken(*j), std::vector<Transform*>{&t});
}

// A narrowed journal lists only what it watches, until it is told to list everything.
TEST(TransformSignal, ANarrowedJournalListsOnlyWhatItWatches) {
    test::TestWorld world;
    Transform& watched = *world.Make("watched")->transform();
    Transform& other = *world.Make("other")->transform();
    TransformJournal journal;
    // Its address is the tag handed back by Watched; the value is never read.
    int note = 0;
    // From here on the journal lists watched transforms alone, so both objects are written below
    // and one is expected.
    journal.BeginWatches();
    journal.Watch(&watched, &note);
    EXPECT_EQ(journal.Watched(&watched), &note);
    EXPECT_EQ(journal.Watched(&other), nullptr);
    watched.localPosition = {1, 0, 0};
    other.localPosition = {1, 0, 0};
    EXPECT_EQ(Taken(journal), std::vector<Transform*>{&watched});
    journal.BeginWatches();  // forgets the old watch
    EXPECT_EQ(journal.Watched(&watched), nullptr);
    // The note may be left out; the transform is listed all the same.
    journal.Watch(&other);
    watched.localPosition = {2, 0, 0};
    other.localPosition = {2, 0, 0};
    EXPECT_EQ(Taken(journal), std::vector<Transform*>{&other});
    journal.ListAll();
    watched.localPosition = {3, 0, 0};
    other.localPosition = {3, 0, 0};
    // Listed in the order they were written, which the comparison relies on.
    EXPECT_EQ(Taken(journal), (std::vector<Transform*>{&watched, &other}));
}

}  // namespace
}  // namespace prowl
