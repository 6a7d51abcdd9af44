// The shop as a player sees it: the name over the model, the model the rig looks at, the
// info line and the cards tell the same story after every choice and purchase, and the
// rig never rests inside a crown or with a rock between it and the model.
#include <string>

#include <gtest/gtest.h>

#include "game/flow/constant.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/player_selection_script.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "packages/follow_camera/camera_obstacles.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "render/camera.hpp"
#include "support/menu_scene_fixture.hpp"

namespace prowl {
namespace {

using test::MenuWorld;
using test::Named;
using test::Press;

// The first object named `name` at or under `t`.
Transform* Deep(Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t;
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* f = Deep(t->GetChild(i), name)) return f;
    return nullptr;
}

const char* const kNames[] = {"Savanna cheetah", "Snow cheetah", "Shadow cheetah", "King cheetah"};

UI_Controller* Ui() { return FindObjectOfType<UI_Controller>(); }
FollowCamera* Rig() { return Named("Shop Camera")->GetComponent<FollowCamera>(); }

// The animal whose name tag shows, or 0 when none or more than one does.
int TitleShown() {
    int shown = 0;
    for (int k = 1; k <= 4; ++k)
        if (Named("Model Tag " + std::to_string(k))->activeInHierarchy()) shown = shown ? -1 : k;
    return shown < 0 ? 0 : shown;
}

int ModelInView() {
    Transform* t = Rig()->target.get();
    for (int k = 1; k <= 4; ++k)
        if (t && t->gameObject() == Named("Shop Animal " + std::to_string(k))) return k;
    return 0;
}

// What the card of animal k shows under its name.
std::string CardShows(int k) {
    const std::string n = std::to_string(k);
    std::string out;
    if (GameObject* b = Named("Buy " + n); b && b->activeInHierarchy()) out += "price";
    if (Named("In Use " + n)->activeInHierarchy()) out += "in use";
    if (Named("Owned " + n)->activeInHierarchy()) out += "use";
    return out;
}

void ExpectAgree(int k, const std::string& line, const std::string& why) {
    EXPECT_EQ(TitleShown(), k) << why;
    EXPECT_EQ(ModelInView(), k) << why;
    EXPECT_EQ(Ui()->purchaseInfo_txt->text.rfind(kNames[k - 1], 0), 0u) << why << ": " << Ui()->purchaseInfo_txt->text;
    EXPECT_NE(Ui()->purchaseInfo_txt->text.find(line), std::string::npos) << why << ": " << Ui()->purchaseInfo_txt->text;
}

void OpenShop(MenuWorld& w) {
    Press("Animals Button");
    w.StepSeconds(1.2f);
    Press("Animals Card");
    w.StepSeconds(1.2f);
}

TEST(ShopView, TitleModelLineAndCardsAgreeAfterEveryChoiceAndPurchase) {
    MenuWorld w;
    Constant::SetTotalStars(20000);
    w.ToMenuPastFirstRun();
    OpenShop(w);
    ExpectAgree(1, "in use", "the shop opens on the first animal");

    // Bought from the model in view of another: the bought one comes into view.
    Press("Buy 2");
    Press("PurchaseConfirm Buy");
    w.Step();
    ExpectAgree(2, "bought", "after buying SNOW");
    EXPECT_EQ(CardShows(2), "use") << "an owned card says what a tap does";

    struct Case { const char* press; int k; const char* line; const char* card; };
    const Case cases[] = {
        {"Character 2", 2, "in use", "in use"},
        {"Shop Next", 3, "unlock it", "price"},
        {"Character 1", 1, "in use", "in use"},
        {"Character 2", 2, "in use", "in use"},
        {"Shop Previous", 1, "yours", "use"},
    };
    for (const Case& c : cases) {
        Press(c.press);
        w.Step();
        ExpectAgree(c.k, c.line, c.press);
        EXPECT_EQ(CardShows(c.k), c.card) << c.press;
    }
    EXPECT_EQ(keys::Get(keys::SelectedDragon), 1);
    EXPECT_EQ(CardShows(1), "use");
    EXPECT_EQ(CardShows(2), "in use");
}

TEST(ShopView, TheRigRestsClearOfCrownsAndRocksInFrontOfEveryModel) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    OpenShop(w);
    // Every instanced tree, rock and bush, low ones too: a low rock can hide a lying model.
    CameraObstacles solids;
    solids.AddInstancesUnder(GameObject::Find("World")->transform(), 0.3f);
    ASSERT_GT(solids.count(), 50u);
    for (int k = 1; k <= 4; ++k) {
        if (k > 1) Press("Shop Next");
        w.StepSeconds(5.f);
        ASSERT_EQ(ModelInView(), k);
        const glm::vec3 eye = Rig()->transform()->Position();
        const glm::vec3 chest = Named("Shop Animal " + std::to_string(k))->transform()->Position() + glm::vec3(0, 0.6f, 0);
        EXPECT_FALSE(solids.Overlaps(eye, 0.3f)) << "model " << k << ": the rig is inside a crown or rock at " << eye.x << "," << eye.y << "," << eye.z << " chest " << chest.x << "," << chest.z;
        float hit = 0.f;
        const glm::vec3 to = chest - eye;
        EXPECT_FALSE(solids.SphereCast(eye, 0.1f, glm::normalize(to), glm::length(to) - 0.6f, hit))
            << "model " << k << ": something stands " << hit << " m in front of the rig";
    }
}

TEST(ShopView, TheCubsScreenShowsTheMotherWholeAtEveryWindowShape) {
    MenuWorld w;
    w.ToMenuPastFirstRun();
    Press("Animals Button");
    w.StepSeconds(1.2f);
    Press("Cubs Card");
    w.StepSeconds(1.5f);
    Camera* cam = Named("Menu Camera")->GetComponent<Camera>();
    GameObject* mother = Named("Menu Animal");
    for (float aspect : {5.f / 3.f, 16.f / 9.f, 20.f / 9.f})
        for (const char* part : {"Head", "EarL", "EarR"}) {
            Transform* t = Deep(mother->transform(), part);
            ASSERT_NE(t, nullptr) << part;
            glm::vec3 v = cam->WorldToViewportPoint(t->Position() + glm::vec3(0, 0.08f, 0), aspect);
            EXPECT_GT(v.z, 0.f) << part;
            EXPECT_TRUE(v.x > 0.03f && v.x < 0.97f && v.y < 0.92f) << part << " at " << v.x << ", " << v.y
                                                                   << " of a " << aspect << " view";
        }
}

}  // namespace
}  // namespace prowl
