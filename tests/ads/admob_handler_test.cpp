/*
 * Drives AdmobHandler against scripted ad networks and checks what it requests, shows, logs and
 * grants. A test usually scripts the fakes first, since the handler already loads ads while
 * StartOrchestrator runs, then calls the handler and reads the recorded requests and shows. The
 * setup callback given to StartOrchestrator changes the handler or its scene before those first
 * loads. The fakes, stored preferences and log belong to the fixture, so tests that loop over
 * cases reset what they count and destroy their handler before the next pass.
 */
#include "game/ads/admob_handler.hpp"

#include <optional>

#include "ads_fixture.hpp"
#include "engine/prefs.hpp"
#include "engine/scene_manager.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/adnet/facebook_interstitial.hpp"
#include "packages/adnet/facebook_native_ad.hpp"
#include "packages/adnet/facebook_native_banner.hpp"
#include "packages/adnet/facebook_rewarded_video.hpp"

namespace prowl::test {
namespace {

using adnet::AdPosition;
using adnet::AudienceFormat;
using adnet::LoadScript;
using adnet::ShowResult;
using adnet::VideoScript;

using OrchestratorTest = ScriptedAds;

TEST_F(OrchestratorTest, StartInitialisesAndLoadsInterstitialThenVideoButNoBanner) {
    // The Audience Network component has to be in the scene at startup, because the test expects
    // its interstitial to be loaded once without asking for it.
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler&, Scene& s) {
        s.CreateObject("FbInterstitial")->AddComponent<adnet::FacebookInterstitial>()->placementId = "fb-int";
    });

    EXPECT_EQ(admob->initializedWith, std::vector<std::string>{kAppId});
    // The order matters as well as the count: the checks below read the interstitial at index 0
    // and the rewarded video at index 1.
    ASSERT_EQ(admob->requests.size(), 2u);
    EXPECT_EQ(admob->requests[0].kind, "interstitial");
    EXPECT_EQ(admob->requests[0].adUnitId, kInterstitialUnit);
    EXPECT_EQ(admob->requests[1].kind, "rewarded");
    EXPECT_EQ(admob->requests[1].adUnitId, kVideoUnit);
    EXPECT_TRUE(admob->banners.empty());
    EXPECT_FALSE(h->AdBanner);

    adnet::ScriptedAudienceNetwork::Ad* fb = audience->Latest(AudienceFormat::Interstitial);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->placementId, "fb-int");
    EXPECT_EQ(fb->loads, 1);

    EXPECT_EQ(AdmobHandler::instance.get(), h);
    // Living in the persistent scene is what lets the handler outlast scene loads.
    EXPECT_EQ(h->gameObject()->scene(), Engine::Get().PersistentScene());
    EXPECT_TRUE(world.Logged("HandleAdLoaded event received"));
    EXPECT_TRUE(world.Logged("HandleRewardBasedVideoLoaded event received"));
}

TEST_F(OrchestratorTest, TestModeSwapsTheUnitsButNotTheApplication) {
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        // Emptied for each pass, so at(0) below finds this pass's request and not one left by the
        // previous mode.
        admob->requests.clear();
        admob->initializedWith.clear();
        AdmobHandler* h = StartOrchestrator(world, [&](AdmobHandler& a, Scene&) { a.TestMode = testMode; });
        // Startup requests no banner, so it is asked for here to cover all three kinds of unit.
        h->RequestBanner();

        EXPECT_EQ(admob->initializedWith, std::vector<std::string>{kAppId});
        EXPECT_EQ(admob->RequestsOf("banner").at(0).adUnitId, testMode ? AdmobHandler::kTestBannerID : kBannerUnit);
        EXPECT_EQ(admob->RequestsOf("interstitial").at(0).adUnitId,
                  testMode ? AdmobHandler::kTestInterstitialID : kInterstitialUnit);
        EXPECT_EQ(admob->RequestsOf("rewarded").at(0).adUnitId, testMode ? AdmobHandler::kTestRewardVideoID : kVideoUnit);
        Destroy(h->gameObject());
        world.Step();
    }
}

TEST_F(OrchestratorTest, ConsentExtraOnlyForExactlyNPA) {
    struct Case {
        std::optional<std::string> stored;
        // The match is exact: lower case, another value and a trailing space all count as no
        // match, just like a missing preference.
        bool npa;
    } cases[] = {{std::nullopt, false}, {"NPA", true}, {"npa", false}, {"PA", false}, {"NPA ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        Prefs::DeleteAll();
        // An absent value is not written at all, which leaves the key deleted rather than set to
        // an empty string.
        if (c.stored) Prefs::SetString(keys::AdTypes.name, *c.stored);
        admob->requests.clear();
        AdmobHandler* h = StartOrchestrator(world);
        h->RequestBanner();
        // The interstitial and rewarded video from startup plus the banner just requested; the
        // consent rule has to hold for all of them.
        ASSERT_EQ(admob->requests.size(), 3u);
        for (const auto& r : admob->requests) {
            SCOPED_TRACE(r.kind);
            // Compares the whole map, so an additional unexpected extra would fail too.
            if (c.npa) EXPECT_EQ(r.request.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
            else EXPECT_TRUE(r.request.extras.empty());
        }
        Destroy(h->gameObject());
        world.Step();
    }
}

TEST_F(OrchestratorTest, ConsentIsReadAfreshForEachRequest) {
    AdmobHandler* h = StartOrchestrator(world);
    // Written after startup, when the interstitial request has already gone out without the extra.
    // A handler that cached consent at startup would send the banner without it as well.
    Prefs::SetString(keys::AdTypes.name, "NPA");
    h->RequestBanner();
    EXPECT_EQ(admob->RequestsOf("banner").at(0).request.extras.count("npa"), 1u);
    EXPECT_TRUE(admob->RequestsOf("interstitial").at(0).request.extras.empty());
}

TEST_F(OrchestratorTest, BannerRequestedReplacedAndDestroyed) {
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler& a, Scene&) { a.BannerAdPosition = AdPosition::BottomLeft; });
    h->DestroyBanner();  // none yet: nothing to destroy
    EXPECT_FALSE(h->AdBanner);

    h->RequestBanner();
    ASSERT_EQ(admob->banners.size(), 1u);
    // Copied out of the vector, because the second request appends to it and could invalidate a
    // reference to the element.
    auto first = admob->banners[0];
    EXPECT_EQ(first->adUnitId, kBannerUnit);
    EXPECT_EQ(first->size, adnet::AdSize::SmartBanner);
    EXPECT_EQ(first->position, AdPosition::BottomLeft);
    EXPECT_TRUE(h->AdBanner);

    // A second request must not leave the first banner on screen.
    h->RequestBanner();
    ASSERT_EQ(admob->banners.size(), 2u);
    EXPECT_TRUE(first->destroyed);
    EXPECT_FALSE(admob->banners[1]->destroyed);

    h->DestroyBanner();
    EXPECT_TRUE(admob->banners[1]->destroyed);
    EXPECT_FALSE(h->AdBanner);

    // Destroying a banner must not prevent a later request; the count of 3 includes the two
    // destroyed ones.
    h->RequestBanner();
    EXPECT_TRUE(h->AdBanner);
    EXPECT_EQ(admob->banners.size(), 3u);
}

TEST_F(OrchestratorTest, BannerEventsWriteTheirLines) {
    // The failure is scripted before the request, so the banner reports it as soon as
    // RequestBanner runs.
    admob->bannerLoads = LoadScript::Fail;
    admob->failMessage = "Network error";
    AdmobHandler* h = StartOrchestrator(world);
    h->RequestBanner();
    EXPECT_TRUE(world.Logged("HandleFailedToReceiveAd event received with message: Network error"));
    // One click on the fake is expected to produce the opened, leaving and closed lines together.
    admob->banners.back()->Click();
    EXPECT_TRUE(world.Logged("HandleAdOpened event received"));
    EXPECT_TRUE(world.Logged("HandleAdLeavingApplication event received"));
    EXPECT_TRUE(world.Logged("HandleAdClosed event received"));
    // The single request is the one from startup. Interstitials do reload on close, so this guards
    // against the two kinds sharing that handler.
    EXPECT_EQ(admob->RequestsOf("interstitial").size(), 1u);  // a banner's close loads nothing
}

TEST_F(OrchestratorTest, InterstitialShownOnlyOnceLoadedAndReloadedAfterClose) {
    // Pending holds the loads open until ResolvePending, which lets the test act while an ad is
    // still loading.
    admob->interstitialLoads = LoadScript::Pending;
    admob->rewardedLoads = LoadScript::Pending;
    AdmobHandler* h = StartOrchestrator(world);
    auto first = admob->interstitials.at(0);

    h->ShowInterstitial();  // not loaded: nothing shown, nothing queued
    // The load now succeeds, yet the earlier call must not take effect late: shows stays 0 until
    // ShowInterstitial is called again.
    admob->ResolvePending(true);
    EXPECT_EQ(first->shows, 0);
    EXPECT_EQ(admob->RequestsOf("interstitial").size(), 1u);

    h->ShowInterstitial();
    EXPECT_EQ(first->shows, 1);
    EXPECT_TRUE(world.Logged("HandleAdOpened event received"));
    h->ShowInterstitial();  // already shown: a loaded ad shows once
    EXPECT_EQ(first->shows, 1);

    // Closing is what starts the next load. It brings a second interstitial object with the same
    // unit, and the used one is not loaded again.
    first->Close();
    EXPECT_TRUE(world.Logged("HandleAdClosed event received"));
    ASSERT_EQ(admob->interstitials.size(), 2u);
    EXPECT_EQ(admob->RequestsOf("interstitial").size(), 2u);
    auto second = admob->interstitials[1];
    EXPECT_EQ(second->adUnitId, kInterstitialUnit);

    h->ShowInterstitial();  // the new one is still loading
    EXPECT_EQ(second->shows, 0);
    admob->ResolvePending(true);
    h->ShowInterstitial();
    EXPECT_EQ(second->shows, 1);
}

TEST_F(OrchestratorTest, FailedInterstitialEndsTheCycle) {
    admob->interstitialLoads = LoadScript::Fail;
    admob->failMessage = "No fill";
    AdmobHandler* h = StartOrchestrator(world);
    EXPECT_TRUE(world.Logged("HandleFailedToReceiveAd event received with message: No fill"));
    // Showing after a failed load neither shows nor retries, so the count stays at the one startup
    // request. The rewarded video differs: asking to show it starts a new load.
    h->ShowInterstitial();
    EXPECT_EQ(admob->interstitials.at(0)->shows, 0);
    EXPECT_EQ(admob->RequestsOf("interstitial").size(), 1u);
}

TEST_F(OrchestratorTest, RewardedVideoPlaysReloadsAndCallsItsHooks) {
    for (VideoScript script : {VideoScript::Finished, VideoScript::Skipped}) {
        SCOPED_TRACE(script == VideoScript::Finished ? "finished" : "skipped");
        admob->video = script;
        admob->requests.clear();
        // The rewarded video is one shared object, so its show count would otherwise carry over
        // from the previous pass.
        admob->rewarded().shows = 0;
        int rewarded = 0;
        AdmobHandler* h = StartOrchestrator(world);
        // The shared video keeps only the live orchestrator's handlers.
        EXPECT_EQ(admob->rewarded().OnAdClosed.size(), 1u);
        // Set after startup, which is early enough because the reward can only come from the
        // showing below.
        h->onRewarded = [&] { ++rewarded; };
        ASSERT_TRUE(h->RewardAvailable());

        h->ShowRewardVideoAd();
        EXPECT_EQ(admob->rewarded().shows, 1);
        // Skipping still opens, starts and closes the video; only the reward depends on watching
        // to the end.
        EXPECT_EQ(rewarded, script == VideoScript::Finished ? 1 : 0);
        EXPECT_TRUE(world.Logged("HandleRewardBasedVideoOpened event received"));
        EXPECT_TRUE(world.Logged("HandleRewardBasedVideoStarted event received"));
        EXPECT_TRUE(world.Logged("HandleRewardBasedVideoClosed event received"));
        // Closed: loading again at once.
        EXPECT_EQ(admob->RequestsOf("rewarded").size(), 2u);
        EXPECT_TRUE(h->RewardAvailable());
        Destroy(h->gameObject());
        world.Step();
    }
}

TEST_F(OrchestratorTest, FailedRewardedVideoCallsItsHookAndIsRequestedAgainOnShow) {
    admob->rewardedLoads = LoadScript::Fail;
    admob->failMessage = "Timeout";
    int failed = 0;
    AdmobHandler* h = nullptr;
    // Built by hand because the hook must be in place before startup, where the first load fails;
    // setting it afterwards would miss the call counted below.
    world.Build([&](Scene& s) {
        h = s.CreateObject("Ads")->AddComponent<AdmobHandler>();
        h->onRewardFailed = [&] { ++failed; };
    });
    world.Step();
    EXPECT_TRUE(world.Logged("HandleRewardBasedVideoFailedToLoad event received with message: Timeout"));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(h->RewardAvailable());

    // Lets the next load succeed, so the test can tell loading again from showing: the video
    // becomes available, but its show count stays 0.
    admob->rewardedLoads = LoadScript::Succeed;
    h->ShowRewardVideoAd();  // not loaded: a new load instead of a showing
    EXPECT_EQ(admob->rewarded().shows, 0);
    EXPECT_EQ(admob->RequestsOf("rewarded").size(), 2u);
    EXPECT_TRUE(h->RewardAvailable());
}

TEST_F(OrchestratorTest, OnlyAFinishedPlacementGivesExtraTime) {
    // The last case scripts Finished for a placement that is not ready, so a grant there would
    // mean the result was used without an ad being shown.
    struct Case {
        const char* name;
        bool ready;
        ShowResult result;
        const char* line;
        bool granted;
    } cases[] = {
        {"finished", true, ShowResult::Finished, "The ad was successfully shown.", true},
        {"skipped", true, ShowResult::Skipped, "The ad was skipped before reaching the end.", false},
        {"failed", true, ShowResult::Failed, "The ad failed to be shown.", false},
        {"not ready", false, ShowResult::Finished, "Ads not ready for placement 'rewardedVideo'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a line logged by an earlier case could satisfy the check for this one.
        world.logs.clear();
        AdmobHandler* h = StartOrchestrator(world);
        // The level is frozen before the ad is asked for, so a time scale that is still 0
        // afterwards shows that the game was not resumed.
        GameController* gc = FrozenLevel(world);
        placements->readyPlacements.clear();
        if (c.ready) placements->readyPlacements.insert("rewardedVideo");
        placements->result = c.result;
        placements->shows.clear();

        h->Show_Placement_RewardedAd();

        EXPECT_EQ(placements->shows.size(), c.ready ? 1u : 0u);
        EXPECT_TRUE(world.Logged(c.line));
        EXPECT_EQ(ExtraTimeGranted(*gc), c.granted);
        if (!c.granted) {
            EXPECT_EQ(Time::timeScale, 0.f);
        }
        // A failed showing has to be logged as an error, not merely logged.
        if (c.result == ShowResult::Failed) {
            EXPECT_TRUE(world.Logged(LogLevel::Error, c.line));
        }
        // The level goes too, so the next case starts with a controller that has not been granted
        // time.
        Destroy(gc->gameObject());
        Destroy(h->gameObject());
        world.Step();
    }
}

TEST_F(OrchestratorTest, RewardedPlacementIdIsConfigurable) {
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler& a, Scene&) { a.RewardedPlacementId = "bonus"; });
    h->Show_Placement_RewardedAd();
    // The message names the configured placement, which shows that the setting is used for the
    // readiness check as well as for the showing further down.
    EXPECT_TRUE(world.Logged("Ads not ready for placement 'bonus'"));
    placements->readyPlacements = {"bonus"};
    h->Show_Placement_RewardedAd();
    EXPECT_EQ(placements->shows, std::vector<std::string>{"bonus"});
}

TEST_F(OrchestratorTest, FinishedPlacementWithoutALevelIsSurvived) {
    placements->readyPlacements = {"rewardedVideo"};
    AdmobHandler* h = StartOrchestrator(world);
    // No level was built, so the finished result has no controller to give time to. It must end in
    // a warning and not a crash.
    h->Show_Placement_RewardedAd();
    EXPECT_TRUE(world.Logged("The ad was successfully shown."));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no level is running"));
}

TEST_F(OrchestratorTest, ResultAfterTheOrchestratorIsGoneIsDropped) {
    placements->readyPlacements = {"rewardedVideo"};
    // Holds the result back until Finish is called, which opens a gap in which the handler can be
    // destroyed.
    placements->holdShows = true;
    AdmobHandler* h = StartOrchestrator(world);
    h->Show_Placement_RewardedAd();
    Destroy(h->gameObject());
    world.Step();
    // The result now arrives for a handler that no longer exists. The callback must notice this
    // and do nothing, hence no success line.
    placements->Finish(ShowResult::Finished);
    EXPECT_FALSE(world.Logged("The ad was successfully shown."));
}

TEST_F(OrchestratorTest, DefaultPlacementShownWhenReady) {
    AdmobHandler* h = StartOrchestrator(world);
    // Nothing is ready yet, so the call only logs; the same call goes through once defaultReady is
    // set.
    h->ShowDefaultAd();
    EXPECT_TRUE(world.Logged("Ads not ready for default placement"));
    EXPECT_TRUE(placements->shows.empty());
    placements->defaultReady = true;
    h->ShowDefaultAd();
    EXPECT_EQ(placements->shows, std::vector<std::string>{""});
}

TEST_F(OrchestratorTest, AudienceNetworkForwardsReachTheirComponents) {
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler&, Scene& s) {
        GameObject* fb = s.CreateObject("Audience");
        fb->AddComponent<adnet::FacebookInterstitial>()->placementId = "int";
        fb->AddComponent<adnet::FacebookRewardedVideo>()->placementId = "rv";
        fb->AddComponent<adnet::FacebookNativeAd>()->placementId = "native";
        fb->AddComponent<adnet::FacebookNativeBanner>()->placementId = "nb";
    });
    // Already loaded during startup, so it can be shown without a Load call. The rewarded video
    // further down has no ad until it is loaded explicitly.
    auto* inter = audience->Latest(AudienceFormat::Interstitial);
    ASSERT_NE(inter, nullptr);
    h->Show_Facebook_Interstitial();
    EXPECT_EQ(inter->shows, 1);
    inter->Close();
    // Released once shown and closed: the next showing needs a new load.
    h->Show_Facebook_Interstitial();
    // Still one ad in total: the second Show only logged and did not start a load by itself.
    EXPECT_EQ(audience->ads.size(), 1u);
    EXPECT_TRUE(world.Logged("Facebook interstitial not loaded yet"));
    h->Load_Facebook_Interstitial();
    h->Show_Facebook_Interstitial();
    EXPECT_EQ(audience->Latest(AudienceFormat::Interstitial)->shows, 1);

    h->Show_Facebook_Rewarded_Video();  // nothing loaded yet
    EXPECT_EQ(audience->Latest(AudienceFormat::RewardedVideo), nullptr);
    h->Load_Facebook_Rewarded_Video();
    h->Show_Facebook_Rewarded_Video();
    auto* rv = audience->Latest(AudienceFormat::RewardedVideo);
    ASSERT_NE(rv, nullptr);
    EXPECT_EQ(rv->placementId, "rv");
    EXPECT_EQ(rv->shows, 1);

    // The native formats have no separate load step here; one Show call each is enough to create
    // their ads.
    h->Show_Facebook_NativeAds();
    h->Show_Facebook_Banner();
    ASSERT_NE(audience->Latest(AudienceFormat::Native), nullptr);
    EXPECT_EQ(audience->Latest(AudienceFormat::Native)->placementId, "native");
    ASSERT_NE(audience->Latest(AudienceFormat::NativeBanner), nullptr);
    EXPECT_EQ(audience->Latest(AudienceFormat::NativeBanner)->placementId, "nb");
}

// Calls the forwards in a scene without any Audience Network component. Each has to cope with
// finding none, and none may create an ad.
TEST_F(OrchestratorTest, MissingAudienceComponentsMakeTheForwardsDoNothing) {
    AdmobHandler* h = StartOrchestrator(world);
    h->Load_Facebook_Interstitial();
    h->Show_Facebook_Interstitial();
    h->Show_Facebook_Banner();
    h->Show_Facebook_NativeAds();
    h->Load_Facebook_Rewarded_Video();
    h->Show_Facebook_Rewarded_Video();
    EXPECT_TRUE(audience->ads.empty());
}

TEST_F(OrchestratorTest, AutomaticBannerComesOnceWithTheFirstScene) {
    SceneManager::Register("MainMenu", [](Scene&) {});
    SceneManager::Register("GamePlay", [](Scene&) {});
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler& a, Scene&) { a.FirstScene = "MainMenu"; });
    // Steps the world after requesting the load, so the new scene is in place before the checks
    // run.
    auto load = [&](const char* name) {
        SceneManager::LoadScene(name);
        world.Step(2);
    };
    load("GamePlay");
    EXPECT_TRUE(admob->banners.empty());
    // A different scene leaves the flag armed; only the configured first scene uses it up.
    EXPECT_TRUE(h->AutoStartBanner);
    load("MainMenu");
    EXPECT_EQ(admob->banners.size(), 1u);
    EXPECT_FALSE(h->AutoStartBanner);
    // Returning to the first scene must not add a banner, because the flag was cleared on the
    // first visit.
    load("GamePlay");
    load("MainMenu");
    EXPECT_EQ(admob->banners.size(), 1u);
    // It survived every load.
    EXPECT_EQ(FindObjectOfType<AdmobHandler>(), h);
}

TEST_F(OrchestratorTest, DisarmedAutomaticBannerNeverComes) {
    SceneManager::Register("Home", [](Scene&) {});
    // Switched off in the setup callback, before any scene load could act on it.
    StartOrchestrator(world, [](AdmobHandler& a, Scene&) { a.AutoStartBanner = false; });
    SceneManager::LoadScene("Home");
    world.Step(2);
    EXPECT_TRUE(admob->banners.empty());
}

}  // namespace
}  // namespace prowl::test
