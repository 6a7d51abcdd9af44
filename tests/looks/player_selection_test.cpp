/*
 * Drives the character browser of the menu and checks that the camera target, the buy buttons and
 * the stored index move together. Showroom builds four models, four buttons and a follow camera,
 * and steps once so that the selection script starts. Tests press the arrows through
 * LockedSelectedPlayer and compare View() with the expected pair.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/mainmenu/player_selection_script.hpp"
#include "packages/follow_camera/follow_camera.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

struct Showroom {
    TestWorld w;
    PlayerSelection_Script* ps = nullptr;
    FollowCamera* rig = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> models, buttons;
    Showroom() {
        w.Build([&](Scene& s) {
            rig = s.CreateObject("CameraRig")->AddComponent<FollowCamera>();
            panel = s.CreateObject("PlayerPanel");
            ps = panel->AddComponent<PlayerSelection_Script>();
            for (int i = 0; i < 4; ++i) {
                models.push_back(s.CreateObject("Model" + std::to_string(i + 1)));
                // Models stand 4 units apart, model k at x = (k - 1) * 4, so the rig's x tells
                // which one it has reached.
                models.back()->transform()->localPosition = {float(i) * 4.f, 0.f, 0.f};
                buttons.push_back(s.CreateObject("Buy" + std::to_string(i + 1)));
                ps->playerforSelection.emplace_back(models.back());
                ps->buyBtns.emplace_back(buttons.back());
            }
        });
        w.Step();
    }
    // The model in view and the one buy button shown, both 1-based (0 when not one).
    std::pair<int, int> View() const {
        // `n` counts the visible buttons: with none or several shown the second number is 0, so a
        // leftover button fails the comparison.
        int model = 0, shown = 0, n = 0;
        for (size_t i = 0; i < models.size(); ++i) {
            if (rig->GetTarget() == models[i]->transform()) model = int(i) + 1;
            if (buttons[i]->activeSelf()) shown = int(i) + 1, ++n;
        }
        return {model, n == 1 ? shown : 0};
    }
};

}  // namespace

TEST(PlayerSelection_Script, EnablingShowsModelOne) {
    Showroom r;
    EXPECT_EQ(r.View(), std::make_pair(1, 1));
    EXPECT_LT(glm::distance(r.rig->transform()->Position(), r.rig->RestPosition()), 1e-3f)
        << "the rig starts at the first model";
}

TEST(PlayerSelection_Script, BrowsingWraps) {
    Showroom r;
    struct Step { int press; int model; };
    // The presses run on from one another. Going forward from 4 wraps to 1, while going back from
    // 1 stays at 1; steps of 0 and 2 leave the view alone.
    const Step steps[] = {{-1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 1}, {-1, 1}, {1, 2}, {-1, 1}, {0, 1}, {2, 1}};
    for (const Step& s : steps) {
        r.ps->LockedSelectedPlayer(s.press);
        EXPECT_EQ(r.View(), std::make_pair(s.model, s.model)) << "press " << s.press;
        EXPECT_EQ(r.ps->clickedIndex, s.model);
    }
}

TEST(PlayerSelection_Script, ReopeningStartsBrowsingAtModelOne) {
    Showroom r;
    r.ps->LockedSelectedPlayer(1);
    r.ps->LockedSelectedPlayer(1);
    ASSERT_EQ(r.View().first, 3);
    // Switching the panel off and on enables the script again. The index has to go back with the
    // view: if it stayed at 3, the next press would show model 4 instead of 2.
    r.panel->SetActive(false);
    r.panel->SetActive(true);
    EXPECT_EQ(r.View(), std::make_pair(1, 1));
    r.ps->LockedSelectedPlayer(1);
    EXPECT_EQ(r.View(), std::make_pair(2, 2)) << "the next arrow shows the next model";
}

TEST(PlayerSelection_Script, TheRigFollowsToTheModelInView) {
    Showroom r;
    r.ps->LockedSelectedPlayer(1);
    // The rig moves over time, so it gets five seconds to settle; model 2 stands at x = 4.
    r.w.StepSeconds(5.f);
    EXPECT_LT(glm::distance(r.rig->transform()->Position(), r.rig->RestPosition()), 0.05f);
    EXPECT_NEAR(r.rig->transform()->Position().x, 4.f, 0.05f);
}

TEST(PlayerSelection_Script, MissingModelOrRigIsLogged) {
    Showroom r;
    // Leaves two models for four buttons, so the second press reaches a position without a model.
    r.ps->playerforSelection.resize(2);
    r.ps->LockedSelectedPlayer(1);
    r.ps->LockedSelectedPlayer(1);
    EXPECT_TRUE(r.w.Logged(LogLevel::Warning, "no show model 3"));
    EXPECT_EQ(r.View().second, 3) << "the buttons still follow";
    // View() reads the rig, so it is not called from here on.
    Destroy(r.rig->gameObject());
    r.w.Step();
    r.ps->LockedSelectedPlayer(1);
    EXPECT_TRUE(r.w.Logged(LogLevel::Warning, "no follow camera"));
}

}  // namespace prowl::test
