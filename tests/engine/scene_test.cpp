/*
 * Covers scene loading, cloning, object lookup and transform parenting, using objects built
 * directly in a TestWorld. Scenes are registered under a name as a builder function or as a
 * function returning a list of steps; loading is requested next and takes effect as the world
 * steps. Tests look objects up by name before and after those steps to see which scene is live.
 * Failed requests are checked through the log as well as the returned value.
 */
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Holds a plain value and references pointing in three directions, so one Instantiate call shows
// which are copied as they are and which are redirected into the copy.
class Marker : public Behaviour {
public:
    int value = 0;
    Ref<GameObject> child;    // inside the template
    Ref<GameObject> outside;  // outside it
    Ref<Marker> self;
};

TEST(SceneManager, SyncLoadReplacesAtEndOfFrame) {
    test::TestWorld world;
    SceneManager::Register("A", [](Scene& s) { s.CreateObject("inA"); });
    world.Make("old");
    SceneManager::LoadScene("A");
    EXPECT_NE(GameObject::Find("old"), nullptr);  // not before the frame ends
    world.Step();
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("inA"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST(SceneManager, UnknownNameLogsAndStays) {
    test::TestWorld world;
    world.Make("here");
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    world.Step(3);
    EXPECT_NE(GameObject::Find("here"), nullptr);
    EXPECT_TRUE(op->failed());
    // A failed load is not a finished one: a loop waiting on isDone alone would not end for an
    // unknown name, so callers need failed too.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "no scene named 'Nowhere'"));
}

TEST(SceneManager, AsyncProgressRunsToPointNineThenDone) {
    test::TestWorld world;
    SceneManager::Register("Big", [] {
        std::vector<SceneStep> steps;
        // Each lambda captures i by value because the steps run in later frames, when this loop is
        // over.
        for (int i = 0; i < 4; ++i)
            steps.push_back([i](Scene& s) { s.CreateObject("part" + std::to_string(i)); });
        return steps;
    });
    world.Make("old");
    auto op = SceneManager::LoadSceneAsync("Big");
    std::vector<float> seen;
    // The cap of 20 frames turns a load that never finishes into a failed assertion instead of a
    // hang.
    while (!op->isDone() && seen.size() < 20) {
        world.Step();
        seen.push_back(op->progress());
        // The old scene has to stay in place while the new one is being built.
        if (!op->isDone()) {
            EXPECT_NE(GameObject::Find("old"), nullptr);
        }
    }
    ASSERT_TRUE(op->isDone());
    // Four build steps share the first 0.9, one per frame, so each adds 0.9 / 4 = 0.225. A fifth
    // frame swaps the scenes and reports 1.
    std::vector<float> want{0.225f, 0.45f, 0.675f, 0.9f, 1.f};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-5) << i;
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("part3"), nullptr);
}

TEST(SceneManager, DontDestroyOnLoadSurvivesAndLoadedNotificationFires) {
    test::TestWorld world;
    SceneManager::Register("B", [](Scene& s) { s.CreateObject("inB"); });
    GameObject* keep = world.Make("keeper");
    world.Make("child", keep);
    // Marking the parent is enough: its child is found after the load without being marked itself.
    DontDestroyOnLoad(keep);
    std::string loaded;
    SceneManager::AddSceneLoaded([&](Scene& s) { loaded = s.name(); });
    SceneManager::LoadScene("B");
    world.Step();
    EXPECT_EQ(loaded, "B");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("keeper/child"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST(Instantiate, CopiesFieldsAndRemapsInternalReferences) {
    test::TestWorld world;
    GameObject* outside = world.Make("outside");
    GameObject* tmpl = world.Make("Template");
    GameObject* kid = world.Make("Kid", tmpl);
    // A local offset, to be copied unchanged and then added to wherever the copy is placed.
    kid->transform()->localPosition = {0, 2, 0};
    auto* m = tmpl->AddComponent<Marker>();
    m->value = 42;
    m->child = kid;
    m->outside = outside;
    m->self = m;
    tmpl->tag = "Respawn";

    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* copy = Instantiate(tmpl, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* mc = copy->GetComponent<Marker>();
    ASSERT_NE(mc, nullptr);
    EXPECT_NE(mc, m);
    EXPECT_EQ(mc->value, 42);
    EXPECT_EQ(copy->tag, "Respawn");
    EXPECT_EQ(copy->name, "Template(Clone)");
    EXPECT_EQ(mc->outside.get(), outside);          // outside: kept
    EXPECT_EQ(mc->self.get(), mc);                  // itself: remapped
    ASSERT_NE(mc->child.get(), nullptr);
    EXPECT_NE(mc->child.get(), kid);                // inside: the copy's child
    // Being different from kid is not enough; the new child must also hang under the new root.
    EXPECT_EQ(mc->child->transform()->parent(), copy->transform());
    // The copy stands at (10, 0, 0) and the child's local (0, 2, 0) was kept, which gives (10, 2,
    // 0) in the world.
    EXPECT_FLOAT_EQ(mc->child->transform()->Position().x, 10.f);
    EXPECT_FLOAT_EQ(mc->child->transform()->Position().y, 2.f);
}

TEST(Instantiate, MissingTemplateIsLogged) {
    test::TestWorld world;
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "missing template"));
}

TEST(Find, ByNameTagAndType) {
    test::TestWorld world;
    auto* m = world.Add<Marker>("Player");
    m->gameObject()->tag = "Player";
    GameObject* off = world.Make("Hidden");
    off->SetActive(false);
    EXPECT_EQ(GameObject::Find("Player"), m->gameObject());
    // The object exists, but Find passes over inactive ones.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), m->gameObject());
    EXPECT_EQ(FindObjectOfType<Marker>(), m);
}

TEST(Transform, ParentingKeepsWorldPoseAndLookAtFacesTarget) {
    test::TestWorld world;
    GameObject* a = world.Make("a");
    GameObject* b = world.Make("b");
    a->transform()->SetPosition({5, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    b->transform()->SetPosition({5, 0, 3});
    // Keeping the world pose means recomputing the local one: with a turned 90 degrees about y,
    // b's offset of (0, 0, 3) becomes a local position of (-3, 0, 0).
    b->transform()->SetParent(a->transform(), true);
    glm::vec3 p = b->transform()->Position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    a->transform()->Translate({0, 0, 1});  // along a's forward, which is +x after the turn
    EXPECT_NEAR(a->transform()->Position().x, 6, 1e-4);

    GameObject* c = world.Make("c");
    // The target lies straight behind the default +z forward, so this takes a full half turn.
    c->transform()->LookAt(glm::vec3(0, 0, -10));
    glm::vec3 f = c->transform()->Forward();
    EXPECT_NEAR(f.z, -1, 1e-4);
    // a has the single child b, so index 7 must give null and a log entry.
    EXPECT_EQ(a->transform()->GetChild(7), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "out of range"));
}

}  // namespace
}  // namespace prowl
