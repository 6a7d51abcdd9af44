/*
 * Checks how two components dress models from stored selections, and which groups of cubs end up
 * shown. Skins are told apart by material name alone: a model wears "configured" until a component
 * replaces it, and a list skin is named by its prefix and position. Where a preference matters, it
 * is written before the step that starts the component, because the selection is applied there.
 * Den builds the cub and home scene for the table tests, while the remaining tests assemble
 * smaller scenes to cover direct calls and short lists.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/pref_keys.hpp"
#include "game/player/change_player_material.hpp"
#include "game/player/cheetah_child_handler.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

// The number in a name equals the position in the list, so Skins("p", 4) gives p0 to p3 and an
// expected name shows which position was used.
std::vector<MaterialPtr> Skins(const std::string& prefix, int n) {
    std::vector<MaterialPtr> v;
    for (int i = 0; i < n; ++i) v.push_back(Material::Make(prefix + std::to_string(i), Color(0.1f * i, 0.5f, 0.5f, 1.f)));
    return v;
}

GameObject* Model(Scene& s, const std::string& name, Transform* parent = nullptr) {
    GameObject* g = s.CreateObject(name, parent);
    g->AddComponent<SkinnedMeshRenderer>()->SetMaterial(Material::Make("configured", colors::white));
    return g;
}

// Used on models with a skinned renderer and on Den's home, which has a plain MeshRenderer, so
// MeshOf must find either kind.
std::string SkinOf(GameObject* g) { return MeshOf(g)->material()->name; }

// nullopt leaves the key unwritten, which is a different case from storing 0: it exercises the
// component's own default.
void Store(const keys::IntKey& k, std::optional<int> v) {
    if (v) keys::Set(k, *v);
}

}  // namespace

TEST(ChangePlayerMaterial, StoredSelectionPicksTheSkin) {
    struct Case { std::optional<int> stored; const char* skin; };
    // Five skins are supplied, so p4 exists, yet a stored 4 leaves the model alone: the upper
    // limit of 3 comes from the component, not from the list's length.
    const Case cases[] = {{std::nullopt, "p0"}, {0, "p0"}, {1, "p1"}, {2, "p2"}, {3, "p3"},
                          {4, "configured"}, {-1, "configured"}};
    for (const Case& c : cases) {
        TestWorld w;
        Store(keys::SelectedDragon, c.stored);
        GameObject* model = nullptr;
        w.Build([&](Scene& s) {
            GameObject* player = s.CreateObject("Player");
            model = Model(s, "Model", player->transform());
            auto* cpm = player->AddComponent<ChangePlayerMaterial>();
            cpm->player_1_Mesh = model;
            cpm->newMaterials_1 = Skins("p", 5);
        });
        w.Step();
        // 99 in a failure message stands for the case where nothing was stored.
        EXPECT_EQ(SkinOf(model), c.skin) << (c.stored ? *c.stored : 99);
    }
}

// The buttons count from one and the list from zero, so For_3 applies p2. They run out of order to
// show that each call replaces the skin the last one left.
TEST(ChangePlayerMaterial, ButtonsDressTheModelAndStoreNothing) {
    TestWorld w;
    GameObject* model = Model(w.scene(), "Model");
    auto* cpm = w.Add<ChangePlayerMaterial>("Player");
    cpm->player_1_Mesh = model;
    cpm->newMaterials_1 = Skins("p", 4);
    w.Step();
    cpm->For_3();
    EXPECT_EQ(SkinOf(model), "p2");
    cpm->For_1();
    EXPECT_EQ(SkinOf(model), "p0");
    cpm->For_2();
    EXPECT_EQ(SkinOf(model), "p1");
    // Looks for the key itself, since reading its value could not tell an absent key from a stored
    // default.
    EXPECT_FALSE(Prefs::HasKey(keys::SelectedDragon.name));
}

TEST(ChangePlayerMaterial, MissingSkinsOrModelAreLoggedAndSurvived) {
    TestWorld w;
    keys::Set(keys::SelectedDragon, 3);
    GameObject* model = nullptr;
    ChangePlayerMaterial* cpm = nullptr;
    w.Build([&](Scene& s) {
        model = Model(s, "Model");
        cpm = s.CreateObject("Player")->AddComponent<ChangePlayerMaterial>();
        cpm->player_1_Mesh = model;
        cpm->newMaterials_1 = Skins("p", 2);  // too few for skin 3
    });
    w.Step();
    EXPECT_EQ(SkinOf(model), "configured");
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no skin at position 3"));
    Destroy(model);
    // Lets the destruction take effect before the button is pressed, so For_1 meets a model that
    // is gone.
    w.Step();
    cpm->For_1();
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no model"));
}

namespace {

// A started scene with two groups of two cubs and a home. The constructor stores the choices,
// wires the handler and steps once, so a test can read the result straight away.
struct Den {
    TestWorld w;
    GameObject* groups[2] = {};
    GameObject* cubs[4] = {};
    GameObject* home = nullptr;
    // Groups start hidden, as the scene configures them.
    Den(std::optional<int> cub, std::optional<int> homeChoice, bool secondGroupShown = false) {
        Store(keys::SelectedCub, cub);
        Store(keys::SelectedHome, homeChoice);
        w.Build([&](Scene& s) {
            auto* h = s.CreateObject("Handler")->AddComponent<CheetahChildHandler>();
            for (int g = 0; g < 2; ++g) {
                groups[g] = s.CreateObject("Group" + std::to_string(g));
                // Cubs are numbered across the groups: group 1, cub 0 lands at 1 * 2 + 0 = 2. The
                // handler's list is filled in the same order, so positions 0 and 1 belong to the
                // first group, 2 and 3 to the second.
                for (int c = 0; c < 2; ++c) cubs[g * 2 + c] = Model(s, "Cub", groups[g]->transform());
                h->cheetahTypes.emplace_back(groups[g]);
            }
            groups[0]->SetActive(false);
            groups[1]->SetActive(secondGroupShown);
            for (GameObject* c : cubs) h->allNPC_Child.emplace_back(c);
            h->material_1 = Skins("a", 2);
            h->material_2 = Skins("b", 2);
            home = s.CreateObject("Home");
            home->AddComponent<MeshRenderer>()->SetMaterial(Material::Make("configured", colors::white));
            h->homeMesh = home;
            h->homeMaterial = Skins("h", 4);
        });
        w.Step();
    }
};

}  // namespace

TEST(CheetahChildHandler, CubTable) {
    struct Case {
        std::optional<int> stored;
        bool first, second;        // groups active afterwards
        const char* skins[4];      // cub skins afterwards
    };
    const char* cfg = "configured";
    // For 0 to 3 the group is the value divided by two and the skin is the remainder: 3 gives the
    // second group and b1. Other values show neither group and change no skin.
    const Case cases[] = {
        {std::nullopt, true, false, {"a0", "a0", cfg, cfg}},
        {0, true, false, {"a0", "a0", cfg, cfg}},
        {1, true, false, {"a1", "a1", cfg, cfg}},
        {2, false, true, {cfg, cfg, "b0", "b0"}},
        {3, false, true, {cfg, cfg, "b1", "b1"}},
        {4, false, false, {cfg, cfg, cfg, cfg}},
        {-1, false, false, {cfg, cfg, cfg, cfg}},
    };
    for (const Case& c : cases) {
        Den d(c.stored, 0);
        int v = c.stored ? *c.stored : 99;
        EXPECT_EQ(d.groups[0]->activeSelf(), c.first) << v;
        EXPECT_EQ(d.groups[1]->activeSelf(), c.second) << v;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(SkinOf(d.cubs[i]), c.skins[i]) << v << " cub " << i;
    }
}

// Choosing a cub switches its own group on but does not switch the other off, so the second group
// stays visible if the scene had it so.
TEST(CheetahChildHandler, TheOtherGroupKeepsItsConfiguredState) {
    Den d(0, 0, true);
    EXPECT_TRUE(d.groups[0]->activeSelf());
    EXPECT_TRUE(d.groups[1]->activeSelf());
}

TEST(CheetahChildHandler, HomeSkinFromTheStoredChoice) {
    struct Case { std::optional<int> stored; const char* skin; };
    // Four home skins exist, so 4 is the first position past the end and must leave the home as
    // configured.
    const Case cases[] = {{std::nullopt, "h0"}, {1, "h1"}, {3, "h3"}, {4, "configured"}, {-1, "configured"}};
    for (const Case& c : cases) {
        Den d(0, c.stored);
        EXPECT_EQ(SkinOf(d.home), c.skin) << (c.stored ? *c.stored : 99);
    }
}

TEST(CheetahChildHandler, ShortListsAreLoggedAndTheRestStillApplies) {
    TestWorld w;
    // Cub 3 needs group position 1 and cubs from position 2, but both lists are empty here. The
    // home choice must still be applied after those warnings.
    keys::Set(keys::SelectedCub, 3);
    keys::Set(keys::SelectedHome, 2);
    GameObject* home = nullptr;
    w.Build([&](Scene& s) {
        auto* h = s.CreateObject("Handler")->AddComponent<CheetahChildHandler>();
        home = Model(s, "Home");
        h->homeMesh = home;
        h->homeMaterial = Skins("h", 4);
    });
    w.Step();
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "cheetahTypes has nothing at position 1"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "allNPC_Child has nothing at position 2"));
    EXPECT_EQ(SkinOf(home), "h2");
}

}  // namespace prowl::test
