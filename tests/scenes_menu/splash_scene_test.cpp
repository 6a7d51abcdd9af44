/*
 * Loads the splash and the menu in a MenuWorld and follows the sound controller and the ad
 * orchestrator through them. The first test checks how the splash wires the two up, the second
 * that the same objects live on in the persistent scene once the menu opens, and the third that a
 * menu started without the splash makes one of each and a reload adds none. Identity is checked by
 * comparing pointers, and duplicates by counting in both the persistent and the active scene.
 */
#include <gtest/gtest.h>

#include "content/clips.hpp"
#include "support/menu_scene_fixture.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/splash_screen.hpp"
#include "sound/audio_source.hpp"

namespace prowl {
namespace {

using test::MenuWorld;

TEST(SplashScene, BuildsCleanlyWithTheSoundControllerAndTheOrchestrator) {
    MenuWorld w;
    ASSERT_TRUE(Engine::Get().LoadNow("Splash"));
    w.Step();
    EXPECT_EQ(w.Problems(), "");
    EXPECT_NE(FindObjectOfType<SplashScreen>(), nullptr);

    GameObject* obj = GameObject::Find("SoundController");
    ASSERT_NE(obj, nullptr);
    auto sources = obj->GetComponents<AudioSource>();
    // Asserted because the lines below index both entries. The order of the components matters
    // too: the looping source has to come first and the one-shot source second.
    ASSERT_EQ(sources.size(), 2u);
    auto* sc = obj->GetComponent<SoundController>();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->audioLoop.get(), sources[0]);
    EXPECT_TRUE(sources[0]->loop);
    EXPECT_EQ(sc->audioPlayOneShoot.get(), sources[1]);
    EXPECT_FALSE(sources[1]->loop);
    // Every clip the library makes has its field, under the field's own name, but the
    // footstep loops, the missed strike's whoosh and the predators' growl at the end of the
    // list, which the level's ambience players, the player's weapon and the predators hold.
    const ClipPtr SoundController::*fields[] = {
        &SoundController::menuMusic,       &SoundController::ingameMusic,    &SoundController::ingameMusic_2,
        &SoundController::ingameMusic_3,   &SoundController::gameOverMusic,  &SoundController::gameComplete,
        &SoundController::btnClickSound,   &SoundController::cashCountSound, &SoundController::checkPointSound,
        &SoundController::rainSound,       &SoundController::eatSound,       &SoundController::coinPickSound,
        &SoundController::waterSound,      &SoundController::wolf_Roar,      &SoundController::playerEatingSound,
        &SoundController::enemyDemage,     &SoundController::enemyDeath,     &SoundController::jumpBtnSound,
        &SoundController::babyBorn,
    };
    // The 19 fields plus the 4 clips held elsewhere must give the library's 23 names, so a new
    // clip fails here until it gets a field or is counted among the others.
    ASSERT_EQ(std::size(fields) + 4, Clips::Names().size());
    // Fields and names are matched by position, so the clips without a field must stay at the end:
    // index 19 has to be the first of them.
    EXPECT_EQ(Clips::Names()[std::size(fields)], "walkSound");
    for (size_t i = 0; i < std::size(fields); ++i) {
        const ClipPtr& clip = sc->*fields[i];
        ASSERT_NE(clip, nullptr) << Clips::Names()[i];
        // Compares pointers, not samples: the field must hold the library's shared clip, and an
        // equal copy would fail.
        EXPECT_EQ(clip, Clips::Get(Clips::Names()[i]));
    }

    auto* ads = FindObjectOfType<AdmobHandler>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->FirstScene, "MainMenu");
    EXPECT_FALSE(ads->AdmobAndroidID.empty());
    EXPECT_FALSE(ads->BannerID.empty());
    EXPECT_FALSE(ads->InterstitialID.empty());
    EXPECT_FALSE(ads->RewardVideoID.empty());
    EXPECT_TRUE(ads->fb_interstitialAdScene);
    EXPECT_TRUE(ads->fb_reward_video);
    EXPECT_TRUE(ads->fb_nativeAds);
    EXPECT_TRUE(ads->fb_nativeBanner);
    // Spelling out the list's type converts each pointer to the common base; a bare braced list
    // would need them all to have one type.
    for (auto* c : std::initializer_list<adnet::AudienceAdComponent*>{
             ads->fb_interstitialAdScene.get(), ads->fb_reward_video.get(), ads->fb_nativeAds.get(),
             ads->fb_nativeBanner.get()})
        EXPECT_FALSE(c->placementId.empty());
}

TEST(SplashScene, OpensTheMenuAfterThreeSecondsAndItsServicesSurvive) {
    MenuWorld w;
    ASSERT_TRUE(Engine::Get().LoadNow("Splash"));
    // Taken while the splash is still active, to be compared with what is found after the switch.
    SoundController* sc = FindObjectOfType<SoundController>();
    AdmobHandler* ads = FindObjectOfType<AdmobHandler>();
    auto* banner = ads->gameObject()->GetComponentInChildren<adnet::FacebookNativeBanner>();
    // 2.9 s falls just short of the switch and 0.2 s more makes 3.1 s, just past it, so both an
    // early and a late change fail.
    w.StepSeconds(2.9f);
    EXPECT_EQ(w.Active(), "Splash");
    w.StepSeconds(0.2f);
    w.Step();
    ASSERT_EQ(w.Active(), "MainMenu");
    EXPECT_EQ(w.Problems(), "");

    // One of each, the very objects the splash made, with the Audience Network parts.
    EXPECT_EQ(test::AllOf<SoundController>(*Engine::Get().PersistentScene()).size(), 1u);
    EXPECT_EQ(FindObjectOfType<SoundController>(), sc);
    EXPECT_EQ(FindObjectOfType<AdmobHandler>(), ads);
    EXPECT_EQ(FindObjectOfType<adnet::FacebookNativeBanner>(), banner);
    // A lookup returns a single object and could hide a second one, so the menu's own scene is
    // counted as well.
    EXPECT_EQ(test::AllOf<SoundController>(w.scene()).size(), 0u);
    EXPECT_EQ(test::AllOf<AdmobHandler>(w.scene()).size(), 0u);
    // The menu's start-up switched to its own track.
    EXPECT_EQ(sc->audioLoop->clip, sc->menuMusic);
    // The pointer dates from the splash, so this shows the menu's music running on the
    // carried-over controller.
    EXPECT_TRUE(sc->audioLoop->isPlaying());
}

TEST(SplashScene, TheMenuStartedDirectlyBringsItsOwnServicesOnce) {
    MenuWorld w;
    ASSERT_TRUE(Engine::Get().LoadNow("MainMenu"));
    w.Step(2);
    EXPECT_EQ(w.Problems(), "");
    ASSERT_NE(FindObjectOfType<SoundController>(), nullptr);
    ASSERT_NE(FindObjectOfType<AdmobHandler>(), nullptr);

    // Back to the menu later: the services are not made again.
    SceneManager::LoadScene("MainMenu");
    w.Step(2);
    // Summed over both scenes, since a survivor in one and a newcomer in the other would each
    // count as one but together make two.
    size_t controllers = test::AllOf<SoundController>(*Engine::Get().PersistentScene()).size() +
                         test::AllOf<SoundController>(w.scene()).size();
    size_t orchestrators = test::AllOf<AdmobHandler>(*Engine::Get().PersistentScene()).size() +
                           test::AllOf<AdmobHandler>(w.scene()).size();
    EXPECT_EQ(controllers, 1u);
    EXPECT_EQ(orchestrators, 1u);
    EXPECT_EQ(w.Problems(), "");
}

}  // namespace
}  // namespace prowl
