#pragma once
// An orchestrator over scripted or house ad clients, and a level to reward.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/level_controller.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/scripted_admob.hpp"
#include "packages/adnet/scripted_audience_network.hpp"
#include "packages/adnet/scripted_placement_network.hpp"
#include "support/harness.hpp"

namespace prowl::test {

inline constexpr const char* kAppId = "ca-app-pub-0000000000000000~1111111111";
inline constexpr const char* kBannerUnit = "banner-unit";
inline constexpr const char* kInterstitialUnit = "interstitial-unit";
inline constexpr const char* kVideoUnit = "video-unit";

// Builds the scene holding the orchestrator (Awake after the build) and runs its Start.
inline AdmobHandler* StartOrchestrator(TestWorld& world, const std::function<void(AdmobHandler&, Scene&)>& configure = {},
                                       const std::string& sceneName = "Splash") {
    AdmobHandler* handler = nullptr;
    world.Build(
        [&](Scene& s) {
            handler = s.CreateObject("AdmobHandler")->AddComponent<AdmobHandler>();
            handler->AdmobAndroidID = kAppId;
            handler->BannerID = kBannerUnit;
            handler->InterstitialID = kInterstitialUnit;
            handler->RewardVideoID = kVideoUnit;
            // Runs after the default ids and before Awake, so a caller can override an id or add
            // more objects to the same scene.
            if (configure) configure(*handler, s);
        },
        sceneName);
    world.Step();
    return handler;
}

// A level that has ended in time over: game over, frozen.
inline GameController* FrozenLevel(TestWorld& world) {
    LevelController::SelectedLevel = 1;
    auto* gc = world.Add<GameController>("GameController");
    gc->levelTimer = 90.f;
    gc->levelTarget = 3;
    world.Step();
    gc->levelTimer = 1.f;
    gc->isgameOver = true;
    Time::timeScale = 0.f;
    return gc;
}

// Running again from 40 s (a frame of it may have passed).
inline bool ExtraTimeGranted(const GameController& gc) {
    float left = gc.levelTimer;
    return Time::timeScale == 1.f && left > 39.9f && left <= 40.f && !gc.isgameOver;
}

class ScriptedAds : public ::testing::Test {
protected:
    // The member initialisers below run before this body, so the clients already exist here.
    ScriptedAds() { adnet::AdNetworks::Install(admob, audience, placements); }
    // The networks outlive the fixture, so the house ads are put back for whichever test comes
    // next.
    ~ScriptedAds() override { adnet::AdNetworks::InstallHouseAds(); }

    TestWorld world;
    std::shared_ptr<adnet::ScriptedAdMob> admob = std::make_shared<adnet::ScriptedAdMob>();
    std::shared_ptr<adnet::ScriptedAudienceNetwork> audience = std::make_shared<adnet::ScriptedAudienceNetwork>();
    std::shared_ptr<adnet::ScriptedPlacementNetwork> placements = std::make_shared<adnet::ScriptedPlacementNetwork>();
};

}  // namespace prowl::test
