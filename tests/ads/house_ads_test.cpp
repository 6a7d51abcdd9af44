// The desktop's house ads end to end: the orchestrator over the house clients, their
// panels on the surviving canvas, played in real time while the game is frozen.
#include <string>

#include "ads_fixture.hpp"
#include "engine/application.hpp"
#include "game/flow/constant.hpp"
#include "game/flow/play_clock.hpp"
#include "game/flow/pref_keys.hpp"
#include "engine/input.hpp"
#include "engine/scene_manager.hpp"
#include "engine/time.hpp"
#include "packages/adnet/facebook_native_banner.hpp"
#include "packages/adnet/house_ad_host.hpp"
#include "packages/adnet/house_ad_pacing.hpp"
#include "packages/adnet/house_ad_panel.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {
namespace {

using adnet::HouseAdPanel;
using adnet::HousePanelKind;

class HouseAds : public ::testing::Test {
protected:
    // Installs the clients before the test body starts the orchestrator. Loading takes 1 s, which
    // is why the tests step 1.1 s to get past a load, and a video runs 3 s.
    explicit HouseAds(bool enabled = true) {
        adnet::HouseAdOptions o;
        o.enabled = enabled;
        o.loadSeconds = 1.f;
        o.videoSeconds = 3.f;
        // Pacing has its own table below; here every ad may come at once.
        o.firstFullScreenAfter = 0.f;
        o.fullScreenGap = 0.f;
        adnet::AdNetworks::InstallHouseAds(o);
    }
    // The installed networks are global, so the default house ads are put back for whatever test
    // runs next.
    ~HouseAds() override { adnet::AdNetworks::InstallHouseAds(); }

    HouseAdPanel* OpenPanel() { return FindObjectOfType<HouseAdPanel>(); }
    // What the player sees on the panel's one button.
    std::string ButtonText() {
        HouseAdPanel* p = OpenPanel();
        return p && p->buttonLabel() ? p->buttonLabel()->text : "";
    }
    // The player clicks the panel's button: a pointer down and up on its centre.
    void Press() {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on to its own checks.
        HouseAdPanel* p = OpenPanel();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->button(), nullptr);
        glm::vec2 c = p->button()->GetComponent<RectTransform>()->CanvasRect().center();
        // Canvas y and pointer y count from opposite edges, hence the flip: on a screen 600 high,
        // a centre at y 150 is pressed at 450.
        glm::vec2 px{c.x, float(Screen::height) - c.y};
        Input::PointerInput({PointerEvent::Type::Down, 0, px});
        // Down and up go into separate frames, as a real click would.
        world.Step();
        Input::PointerInput({PointerEvent::Type::Up, 0, px});
        world.Step();
    }

    TestWorld world;
};

// Follows one interstitial through a full cycle: asked for too early, loaded, shown, closed and
// loaded again. The orchestrator starts the first load itself, so the test doesn't request one.
TEST_F(HouseAds, InterstitialLoadsInRealTimeShowsAndClosesIntoANewLoad) {
    AdmobHandler* h = StartOrchestrator(world);
    Time::timeScale = 0.f;  // under a frozen game
    h->ShowInterstitial();
    EXPECT_EQ(OpenPanel(), nullptr);  // still loading

    world.StepSeconds(1.1f);
    EXPECT_TRUE(world.Logged("HandleAdLoaded event received"));
    h->ShowInterstitial();
    world.Step();
    HouseAdPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind(), HousePanelKind::Interstitial);
    // The panel belongs to the scene that survives loads, and its parent carries the Canvas it is
    // drawn on.
    EXPECT_EQ(panel->gameObject()->scene(), Engine::Get().PersistentScene());
    EXPECT_NE(panel->gameObject()->transform()->parent()->gameObject()->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(ButtonText(), "Close");
    EXPECT_TRUE(world.Logged("HandleAdOpened event received"));

    Press();
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_TRUE(world.Logged("HandleAdClosed event received"));
    // Closing starts the next load but doesn't finish it: the count is still 1 here and reaches 2
    // after another 1.1 s.
    EXPECT_EQ(world.CountLogged("HandleAdLoaded event received"), 1);
    world.StepSeconds(1.1f);
    EXPECT_EQ(world.CountLogged("HandleAdLoaded event received"), 2);
    h->ShowInterstitial();
    world.Step();
    EXPECT_NE(OpenPanel(), nullptr);
}

// The level starts at time scale 0 with 1 s on its timer and game over set, so the checks on extra
// time can pass only if the reward changes all three.
TEST_F(HouseAds, RewardedPlacementWatchedToTheEndGivesTheFrozenLevelExtraTime) {
    AdmobHandler* h = StartOrchestrator(world);
    GameController* gc = FrozenLevel(world);
    h->Show_Placement_RewardedAd();
    EXPECT_TRUE(world.Logged("Ads not ready for placement 'rewardedVideo'"));

    world.StepSeconds(1.1f);
    h->Show_Placement_RewardedAd();
    world.Step();
    HouseAdPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind(), HousePanelKind::RewardedVideo);
    EXPECT_EQ(ButtonText(), "Skip");

    world.StepSeconds(1.5f);  // halfway, at time scale 0
    // 1.5 s of the 3 s video is a fill of 0.5; the tolerance of 0.05 allows 0.15 s of frame
    // rounding. The 1.5 s still to go is shown rounded up, as 2.
    EXPECT_NEAR(panel->progress()->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(panel->countdown()->text, "Reward in 2 s");
    // Brings the total to 3.1 s, just past the end of the video, where the button turns from Skip
    // to Close.
    world.StepSeconds(1.6f);
    EXPECT_TRUE(panel->rewarded());
    EXPECT_EQ(ButtonText(), "Close");
    EXPECT_EQ(panel->countdown()->text, "Reward earned");
    EXPECT_FALSE(ExtraTimeGranted(*gc));  // only once the player closes it

    Press();
    EXPECT_TRUE(world.Logged("The ad was successfully shown."));
    EXPECT_TRUE(ExtraTimeGranted(*gc));
    // The next one loads after the showing.
    h->Show_Placement_RewardedAd();
    // The first of the two messages came from the call made before anything had loaded; the second
    // shows that the ad just watched is used up and its successor isn't ready yet.
    EXPECT_EQ(world.CountLogged("Ads not ready for placement 'rewardedVideo'"), 2);
}

TEST_F(HouseAds, RewardedPlacementSkippedGivesNothing) {
    AdmobHandler* h = StartOrchestrator(world);
    GameController* gc = FrozenLevel(world);
    world.StepSeconds(1.1f);
    h->Show_Placement_RewardedAd();
    // 2 s of 3 is well into the video but short of its end, so the button must still offer Skip.
    world.StepSeconds(2.f);
    EXPECT_EQ(ButtonText(), "Skip");
    Press();
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_TRUE(world.Logged("The ad was skipped before reaching the end."));
    EXPECT_FALSE(ExtraTimeGranted(*gc));
    // The level has to stay frozen too: a skipped ad may not set the game running again.
    EXPECT_EQ(Time::timeScale, 0.f);
}

// Here the reward arrives when the video ends, while the panel is still open, unlike the placement
// ad above, which pays out on closing. The counter tells a missing reward from a doubled one.
TEST_F(HouseAds, AdMobRewardedVideoRewardsOnlyWhenWatched) {
    int rewarded = 0;
    AdmobHandler* h = StartOrchestrator(world, [&](AdmobHandler& a, Scene&) { a.onRewarded = [&] { ++rewarded; }; });
    EXPECT_FALSE(h->RewardAvailable());
    world.StepSeconds(1.1f);
    ASSERT_TRUE(h->RewardAvailable());

    h->ShowRewardVideoAd();
    world.StepSeconds(1.f);
    Press();  // skipped
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(world.Logged("HandleRewardBasedVideoClosed event received"));

    world.StepSeconds(1.1f);  // reloaded after the close
    ASSERT_TRUE(h->RewardAvailable());
    h->ShowRewardVideoAd();
    world.StepSeconds(3.1f);
    EXPECT_EQ(rewarded, 1);
    Press();
    // Closing after the reward must not pay a second time.
    EXPECT_EQ(rewarded, 1);
}

// Covers the life of a banner: it appears once loaded, a second request replaces it instead of
// stacking another, it survives a scene change, and DestroyBanner removes it.
TEST_F(HouseAds, BannerStripAtItsPositionReplacedAndRemoved) {
    AdmobHandler* h = StartOrchestrator(world, [](AdmobHandler& a, Scene&) { a.BannerAdPosition = adnet::AdPosition::Bottom; });
    h->RequestBanner();
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
    world.StepSeconds(1.1f);
    GameObject* strip = GameObject::Find("HouseBanner");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetComponent<RectTransform>();
    // Anchors from (0, 0) to (1, 0) stretch the strip across the full width along the bottom edge.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.f, 0.f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.f, 0.f));
    EXPECT_NE(strip->GetComponentInChildren<Text>(), nullptr);

    h->RequestBanner();
    world.StepSeconds(1.1f);
    // Find would return one strip even if two existed, so they are counted by hand, passing over
    // objects already marked as destroyed.
    int strips = 0;
    for (GameObject* g : AllLoadedObjects())
        if (g->name == "HouseBanner" && !g->destroyed()) ++strips;
    EXPECT_EQ(strips, 1);

    // It stays over the next scene, until destroyed.
    SceneManager::Register("GamePlay", [](Scene&) {});
    SceneManager::LoadScene("GamePlay");
    world.Step(2);
    EXPECT_NE(GameObject::Find("HouseBanner"), nullptr);
    h->DestroyBanner();
    world.Step();
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
}

// The banner is destroyed while its 1 s load is still running; stepping past the moment it would
// have finished shows that the late result is dropped.
TEST_F(HouseAds, DestroyedWhileLoadingNeverAppears) {
    AdmobHandler* h = StartOrchestrator(world);
    h->RequestBanner();
    h->DestroyBanner();
    world.StepSeconds(1.1f);
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
    EXPECT_EQ(world.CountLogged("HandleAdLoaded event received"), 1);  // the interstitial's only
}

// The native banner is a component placed in the scene with the orchestrator, and the ad's texts
// go into that component's own views rather than into a HouseBanner object.
TEST_F(HouseAds, NativeBannerFillsItsOwnStrip) {
    StartOrchestrator(world, [](AdmobHandler&, Scene& s) {
        s.CreateObject("Audience")->AddComponent<adnet::FacebookNativeBanner>()->placementId = "nb";
    });
    FindObjectOfType<AdmobHandler>()->Show_Facebook_Banner();
    world.StepSeconds(1.1f);
    auto* banner = FindObjectOfType<adnet::FacebookNativeBanner>();
    ASSERT_NE(banner->views.panel.get(), nullptr);
    EXPECT_TRUE(banner->views.panel->activeInHierarchy());
    EXPECT_EQ(banner->views.titleText->text, adnet::house_promo::kTitle);
    EXPECT_EQ(banner->views.callToActionText->text, "Play now");
}

// Runs the same fixture with the house ads disabled, through the flag of the base constructor.
class HouseAdsOff : public HouseAds {
protected:
    HouseAdsOff() : HouseAds(false) {}
};

// With ads disabled, loads must end in a reported "No fill" rather than hang, and each kind of
// show or request must then leave the screen empty and the level frozen.
TEST_F(HouseAdsOff, NothingEverLoads) {
    AdmobHandler* h = StartOrchestrator(world);
    GameController* gc = FrozenLevel(world);
    world.StepSeconds(2.f);
    EXPECT_TRUE(world.Logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(world.Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    h->ShowInterstitial();
    h->ShowRewardVideoAd();
    h->Show_Placement_RewardedAd();
    h->RequestBanner();
    // Longer than the 1 s load, so a banner that was wrongly granted would have had time to
    // appear.
    world.StepSeconds(2.f);
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_EQ(GameObject::Find("HouseBanner"), nullptr);
    EXPECT_TRUE(world.Logged("Ads not ready for placement 'rewardedVideo'"));
    EXPECT_FALSE(ExtraTimeGranted(*gc));
}

TEST(HouseAdPacing, FullScreenAdsComeAtAPaceAPlayerAccepts) {
    // The player played 200 s in earlier runs: five minutes of play go by 100 s into this
    // one; then three minutes from the end of one full-screen ad to the next; none while
    // the game holds them (right after a first loss); a rewarded video the player asks
    // for is served and counts as the last one.
    enum Kind { Interstitial, Rewarded, Close, Hold, Release };
    struct Step { double at; Kind kind; bool opens; const char* why; };
    // The times sit on both sides of each limit. Play time is 200 + 99.9 = 299.9 at the second
    // step, refused, and exactly 300 at the third, allowed. The close at 110 plus 180 gives 290,
    // so the refusals at 295 and 296 can come only from the hold. The close at 305 would free 485,
    // so the refusal at 500 shows that the video closed at 355 counts; 355 + 180 gives 535.
    const Step steps[] = {
        {5.0, Interstitial, false, "right after the start"},
        {99.9, Interstitial, false, "still in the first five minutes of play, counted over both runs"},
        {100.0, Interstitial, true, "five minutes of play"},
        {101.0, Interstitial, false, "one is already open"},
        {110.0, Close, false, ""},
        {120.0, Interstitial, false, "back to the menu, then LEVELS: two in a row"},
        {289.9, Interstitial, false, "less than 3 minutes since the last closed"},
        {290.0, Hold, false, ""},
        {295.0, Interstitial, false, "held: the level was just lost for the first time"},
        {296.0, Interstitial, false, "held: retry after that loss"},
        {300.0, Release, false, ""},
        {301.0, Interstitial, true, "released by the next scene, 3 minutes after the last"},
        {305.0, Close, false, ""},
        {350.0, Rewarded, true, "the player asked for it"},
        {355.0, Close, false, ""},
        {500.0, Interstitial, false, "the video was a full-screen ad too"},
        {535.0, Interstitial, true, "3 minutes after the video"},
    };
    double runClock = 0.0;
    // The play clock is read through a lambda that holds runClock by reference, so setting
    // runClock in the loop moves play time and run time together.
    adnet::HouseAdPacing pacing(300.0, 180.0, 0.0, [&] { return 200.0 + runClock; });
    for (const Step& s : steps) {
        runClock = s.at;
        if (s.kind == Close) pacing.Closed(s.at);
        if (s.kind == Hold || s.kind == Release) pacing.Hold(s.kind == Hold);
        if (s.kind != Interstitial && s.kind != Rewarded) continue;
        // A rewarded video skips the MayShow question but is still reported through Opened below,
        // which is how it comes to delay the next interstitial.
        bool opens = s.kind == Rewarded || pacing.MayShow(s.at);
        EXPECT_EQ(opens, s.opens) << s.at << ": " << s.why;
        if (opens) pacing.Opened(s.at);
    }
}

TEST_F(HouseAds, EveryHouseAdIsMarkedAndNeverAdvertisesTheGameItself) {
    AdmobHandler* h = StartOrchestrator(world);
    h->RequestBanner();
    // One wait covers both ads, as the interstitial has been loading since the orchestrator
    // started.
    world.StepSeconds(1.1f);
    h->ShowInterstitial();
    world.Step();
    ASSERT_NE(OpenPanel(), nullptr);
    ASSERT_NE(GameObject::Find("HouseBanner"), nullptr);
    // Every text of the banner and of the panel: no "Prowl", and an "AD" badge on each.
    for (const char* root : {"HouseBanner", "HouseInterstitial"}) {
        GameObject* g = GameObject::Find(root);
        ASSERT_NE(g, nullptr) << root;
        int marks = 0;
        for (Text* t : g->GetComponentsInChildren<Text>()) {
            EXPECT_EQ(t->text.find("Prowl"), std::string::npos) << root << ": " << t->text;
            if (t->text == adnet::house_promo::kMark) ++marks;
        }
        // Exactly one badge per ad: zero would leave it unmarked, and two would mean it was built
        // twice over.
        EXPECT_EQ(marks, 1) << root;
    }
}

TEST_F(HouseAds, NoFullScreenAdRightAfterALevelsFirstLoss) {
    AdmobHandler* h = StartOrchestrator(world);
    world.StepSeconds(1.1f);
    struct Case { int level; bool firstLoss; bool shows; const char* why; };
    // The fixture sets both pacing times to 0, so a refusal here comes from the first-loss hold
    // and not from the caps. The rows build on each other: the second depends on level 3 having
    // been noted by the first.
    const Case cases[] = {
        {3, true, false, "level 3 lost the first time: neither at time over nor at retry"},
        {3, false, true, "level 3 lost again"},
        {4, true, false, "another level's first loss"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Constant::NoteLevelLost(c.level), c.firstLoss) << c.why;
        h->ShowInterstitial();  // time over
        h->ShowInterstitial();  // retry on the game-over panel
        world.Step();
        EXPECT_EQ(OpenPanel() != nullptr, c.shows) << c.why;
        // Closes a panel that did open, so that the 1.1 s below loads a fresh ad and the next row
        // doesn't see this one.
        if (HouseAdPanel* p = OpenPanel()) p->Close();
        Constant::SceneStarted();  // the retried level starts
        world.StepSeconds(1.1f);
    }
    h->ShowInterstitial();
    world.Step();
    EXPECT_NE(OpenPanel(), nullptr) << "the next scene's start released the hold";
    // Level n is kept as bit n - 1: levels 3 and 4 set bits 2 and 3, which makes 0b1100. Losing
    // level 3 twice leaves its bit as it was.
    EXPECT_EQ(keys::Get(keys::LevelsLost), 0b1100) << "stored, so a restart remembers";
}

// Starts from 250 stored seconds and plays 12 more at time scale 0, so a clock driven by game time
// would stay at 250 instead of reaching 262.
TEST(PlayClock, CountsThePlayersRealTimeAcrossRunsFrozenLevelsIncluded) {
    TestWorld w;
    keys::Set(keys::PlaySeconds, 250);
    GameObject* g = w.scene().CreateObject("Clock");
    g->AddComponent<PlayClock>();
    Time::timeScale = 0.f;
    w.StepSeconds(12.f, 0.1f);
    EXPECT_NEAR(PlayClock::Seconds(), 262.0, 0.15);
    // At least 10 of the 12 new seconds must be stored while the clock is still running, which
    // limits what a crash could lose to about 2 s.
    EXPECT_GE(keys::Get(keys::PlaySeconds), 260) << "written every few seconds, not only at the end";
    Destroy(g);
    w.Step();
    // Destroying the clock writes out the rest, so the stored value catches up with the running
    // one.
    EXPECT_NEAR(keys::Get(keys::PlaySeconds), 262, 1);
    w.RestartPrefs();
    // After the restart the time comes from the stored value alone, hence the wider tolerance.
    EXPECT_NEAR(PlayClock::Seconds(), 262.0, 1.1);
    Time::timeScale = 1.f;
}

// The base constructor has already installed ads without caps; this second install replaces them
// and leaves both pacing fields at their defaults. The base destructor cleans up for both.
class PacedHouseAds : public HouseAds {
protected:
    PacedHouseAds() {
        adnet::HouseAdOptions o;
        o.loadSeconds = 1.f;
        o.videoSeconds = 3.f;
        adnet::AdNetworks::InstallHouseAds(o);  // the shipped caps
    }
};

TEST_F(PacedHouseAds, ACappedInterstitialStaysLoadedAndTheBannerStaysUnderIt) {
    AdmobHandler* h = StartOrchestrator(world);
    h->RequestBanner();
    world.StepSeconds(1.1f);
    h->ShowInterstitial();
    world.Step();
    EXPECT_EQ(OpenPanel(), nullptr) << "no interstitial in the first five minutes";
    // A refusal must not use up the ad: the one loaded here is still there to be shown once the
    // five minutes are over.
    EXPECT_TRUE(h->interstitial->IsLoaded());

    world.StepSeconds(300.f);
    h->ShowInterstitial();
    world.Step();
    HouseAdPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The banner, loaded first or later, draws below the panel.
    h->RequestBanner();
    world.StepSeconds(1.1f);
    GameObject* banner = GameObject::Find("HouseBanner");
    ASSERT_NE(banner, nullptr);
    // The banner sits one level deeper than the panel, so it is the banner's parent that is
    // compared with the panel. A lower sibling index is drawn first and so ends up underneath,
    // even though this banner was requested after the panel opened.
    EXPECT_LT(banner->transform()->parent()->GetSiblingIndex(), panel->transform()->GetSiblingIndex());
    // Sibling indices can be compared only under a common parent, which this confirms.
    EXPECT_EQ(banner->transform()->parent()->parent(), panel->transform()->parent());
}

}  // namespace
}  // namespace prowl::test
