#include "scenes/splash_scene.hpp"

#include <algorithm>
#include <chrono>

#include "content/clips.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/play_clock.hpp"
#include "game/flow/splash_screen.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/facebook_interstitial.hpp"
#include "packages/adnet/facebook_native_ad.hpp"
#include "packages/adnet/facebook_native_banner.hpp"
#include "packages/adnet/facebook_rewarded_video.hpp"
#include "packages/adnet/house_ad_panel.hpp"
#include "render/camera.hpp"
#include "scenes/ad_video_reel.hpp"
#include "scenes/menu_layout.hpp"
#include "sound/audio_source.hpp"
#include "ui/ui_factory.hpp"

namespace prowl {

namespace {

using F = UiFactory;

// AdMob's published sample application and units: the desktop build serves house
// ads whatever the identifiers say, and a store build replaces these.
constexpr const char* kAdmobAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kAudiencePlacements[4] = {"prowl_interstitial", "prowl_rewarded_video", "prowl_native",
                                                "prowl_native_banner"};

void AssignClips(SoundController* sc) {
#define PROWL_CLIP(field) sc->field = Clips::Get(#field)
    PROWL_CLIP(menuMusic);
    PROWL_CLIP(ingameMusic);
    PROWL_CLIP(ingameMusic_2);
    PROWL_CLIP(ingameMusic_3);
    PROWL_CLIP(btnClickSound);
    PROWL_CLIP(gameOverMusic);
    PROWL_CLIP(gameComplete);
    PROWL_CLIP(cashCountSound);
    PROWL_CLIP(checkPointSound);
    PROWL_CLIP(rainSound);
    PROWL_CLIP(eatSound);
    PROWL_CLIP(coinPickSound);
    PROWL_CLIP(waterSound);
    PROWL_CLIP(wolf_Roar);
    PROWL_CLIP(playerEatingSound);
    PROWL_CLIP(enemyDemage);
    PROWL_CLIP(enemyDeath);
    PROWL_CLIP(jumpBtnSound);
    PROWL_CLIP(babyBorn);
#undef PROWL_CLIP
    sc->RestoreVolumes();
}

#ifdef __EMSCRIPTEN__
// Without threads, making every clip at once would hold the first frame for most of a
// second: a few per frame while the splash shows, then the controller gets them all.
class ClipMaker : public Behaviour {
public:
    void Update() override {
        // As many clips as fit in a few milliseconds of each frame: the splash lasts as
        // long as they take.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
        bool more = true;
        while ((more = Clips::MakeNext()) && std::chrono::steady_clock::now() < until) {
        }
        if (more) return;
        if (auto* sc = GetComponent<SoundController>()) AssignClips(sc);
        SetEnabled(false);
    }
};
#endif

void BuildSoundController(Scene& scene) {
#ifndef __EMSCRIPTEN__
    Clips::Preload();
#endif
    GameObject* g = scene.CreateObject("SoundController");
    // The settings panel finds the sources by this order: music, then effects.
    auto* music = g->AddComponent<AudioSource>();
    music->loop = true;
    auto* effects = g->AddComponent<AudioSource>();
    auto* sc = g->AddComponent<SoundController>();
    sc->audioLoop = music;
    sc->audioPlayOneShoot = effects;
#ifdef __EMSCRIPTEN__
    g->AddComponent<ClipMaker>();
#else
    AssignClips(sc);
#endif
}

void BuildAds(Scene& scene) {
    GameObject* g = scene.CreateObject("AdmobHandler");
    auto* ads = g->AddComponent<AdmobHandler>();
    ads->AdmobAndroidID = kAdmobAppId;
    ads->AdmobIosID = kAdmobAppId;
    ads->BannerID = AdmobHandler::kTestBannerID;
    ads->InterstitialID = AdmobHandler::kTestInterstitialID;
    ads->RewardVideoID = AdmobHandler::kTestRewardVideoID;
    ads->FirstScene = "MainMenu";
    // Along the bottom edge, where the menu keeps clear of it.
    ads->BannerAdPosition = adnet::AdPosition::Bottom;
    // The house ads' first-minutes grace counts the player's time, across runs.
    g->AddComponent<PlayClock>();
    adnet::AdNetworks::SetPlayClock([] { return PlayClock::Seconds(); });

    // Children of the orchestrator, so they go wherever it goes.
    auto part = [&](const char* name) { return scene.CreateObject(name, g->transform()); };
    part("FacebookInterstitial")->AddComponent<adnet::FacebookInterstitial>()->placementId = kAudiencePlacements[0];
    part("FacebookRewardedVideo")->AddComponent<adnet::FacebookRewardedVideo>()->placementId = kAudiencePlacements[1];
    part("FacebookNativeAd")->AddComponent<adnet::FacebookNativeAd>()->placementId = kAudiencePlacements[2];
    part("FacebookNativeBanner")->AddComponent<adnet::FacebookNativeBanner>()->placementId = kAudiencePlacements[3];
}

void BuildTitle(Scene& scene) {
    GameObject* root = F::MakeCanvas(scene, "Splash Canvas")->gameObject();
    auto fill = [&](const char* name, Color c) {
        Image* img = F::MakeStretched(root, name)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    };
    fill("Sky", Color32(250, 164, 72));
    // A warm glow low on the horizon, then the sun sinking behind the hills.
    F::MakeImage(root, "Glow", "circle", Color32(253, 190, 98), {0.5f, 0.f}, {1600.f, 900.f}, {0.f, 140.f});
    F::MakeImage(root, "Sun", "circle", Color32(255, 236, 170), {0.62f, 0.f}, {300.f, 300.f}, {0.f, 250.f});
    const struct {
        const char* name;
        glm::vec2 anchor, size, pos;
        Color color;
    } hills[] = {
        {"Hill Far Left", {0.15f, 0.f}, {1100.f, 520.f}, {0.f, 0.f}, Color32(196, 96, 58)},
        {"Hill Far Right", {0.85f, 0.f}, {1200.f, 560.f}, {0.f, -20.f}, Color32(186, 88, 54)},
        {"Hill Near Left", {0.f, 0.f}, {1300.f, 420.f}, {120.f, -110.f}, Color32(120, 56, 44)},
        {"Hill Near Right", {1.f, 0.f}, {1300.f, 460.f}, {-80.f, -130.f}, Color32(104, 48, 40)},
    };
    for (const auto& h : hills) F::MakeImage(root, h.name, "circle", h.color, h.anchor, h.size, h.pos);

    F::MakeImage(root, "Paw", "paw", Color(1.f, 1.f, 1.f, 0.95f), {0.5f, 0.5f}, {120.f, 120.f}, {0.f, 200.f})
        ->preserveAspect = true;
    MenuLayout::ShadowText(root, "Title", "PROWL", 170, {0.5f, 0.5f}, {1000.f, 200.f}, {0.f, 40.f});
    F::MakeImage(root, "Tagline Band", "panel_flat", Color(0.25f, 0.08f, 0.04f, 0.55f), {0.5f, 0.5f},
                 {680.f, 70.f}, {0.f, -92.f});
    Text* tagline = F::MakeText(root, "Tagline", "Hunt. Survive. Rule the wild.", 38, Color32(255, 240, 214),
                                {0.5f, 0.5f}, {660.f, 60.f}, {0.f, -90.f});
    tagline->bold = true;
    tagline->wrap = false;
    Text* hint = F::MakeText(root, "Loading", "Loading the savanna\xE2\x80\xA6", 26, Color(1.f, 1.f, 1.f, 0.85f),
                             {0.5f, 0.f}, {600.f, 40.f}, {0.f, 60.f});
    hint->wrap = false;
}

}  // namespace

void BuildPersistentServices(Scene& scene) {
    // The house rewarded video plays a scene of the game.
    adnet::HouseAdPanel::videoScene = [] { return AdVideoReel::Make(); };
    if (!SoundController::instance_) BuildSoundController(scene);
    // The orchestrator does not look for a copy of itself, so none is made while one lives.
    if (!AdmobHandler::instance) BuildAds(scene);
}

void BuildSplashScene(Scene& scene) {
    BuildPersistentServices(scene);
    // The splash is all canvas; its camera only clears the frame under it.
    auto* cam = scene.CreateObject("Splash Camera")->AddComponent<Camera>();
    cam->backgroundColor = glm::vec4(0.06f, 0.08f, 0.06f, 1.f);
    BuildTitle(scene);
    auto* splash = scene.CreateObject("SplashScreen")->AddComponent<SplashScreen>();
#ifdef __EMSCRIPTEN__
    // The browser's clips are made while the splash shows: the menu opens once they are.
    splash->ready = [] {
        const auto& names = Clips::Names();
        return std::all_of(names.begin(), names.end(), [](const std::string& n) { return Clips::Made(n); });
    };
#else
    (void)splash;
#endif
}

}  // namespace prowl
