// The house rewarded video plays a scene of the game: while it runs its camera is the
// one drawn and the game's canvases stand aside; closed, the screen is the game's again.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "packages/adnet/house_ad_panel.hpp"
#include "render/camera.hpp"
#include "scenes/ad_video_reel.hpp"
#include "support/harness.hpp"
#include "ui/canvas.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {
namespace {

TEST(AdVideoReel, TakesTheScreenWhileItPlaysAndGivesItBack) {
    test::TestWorld w;
    Camera* game = w.scene().CreateObject("Game Camera")->AddComponent<Camera>();
    game->gameObject()->tag = "MainCamera";
    Canvas* hud = UiFactory::MakeCanvas(w.scene(), "HUD");
    adnet::HouseAdPanel::videoScene = [] { return AdVideoReel::Make(); };
    adnet::HousePanelContent content;
    content.kind = adnet::HousePanelKind::RewardedVideo;
    content.videoSeconds = 3.f;
    bool rewarded = false;
    Time::timeScale = 0.f;  // over a frozen level
    adnet::HouseAdPanel* panel = adnet::HouseAdPanel::Open(content);
    panel->onRewarded = [&] { rewarded = true; };
    w.Step();

    auto* reel = FindObjectOfType<AdVideoReel>();
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(Camera::main(), reel->camera.get());
    EXPECT_FALSE(game->enabled());
    EXPECT_FALSE(hud->enabled());
    EXPECT_EQ(panel->countdown()->text, "Reward in 3 s");
    // The chase runs in real time although the game stands still.
    glm::vec3 before = reel->hunter->transform()->Position();
    w.StepSeconds(1.f);
    EXPECT_GT(glm::length(reel->hunter->transform()->Position() - before), 1.f);
    // A canvas that comes alive under the video waits too.
    Canvas* late = UiFactory::MakeCanvas(w.scene(), "Late");
    w.Step();
    EXPECT_FALSE(late->enabled());

    w.StepSeconds(2.5f);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(panel->countdown()->text, "Reward earned");
    panel->Close();
    w.Step();
    EXPECT_EQ(FindObjectOfType<AdVideoReel>(), nullptr);
    EXPECT_TRUE(game->enabled());
    EXPECT_TRUE(hud->enabled());
    EXPECT_TRUE(late->enabled());
    EXPECT_EQ(Camera::main(), game);
    adnet::HouseAdPanel::videoScene = nullptr;
    Time::timeScale = 1.f;
}

}  // namespace
}  // namespace prowl
