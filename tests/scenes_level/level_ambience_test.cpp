// The player's walking, running and water ambience players have their clips and play
// while the animation handler switches them on.
#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "game/flow/pref_keys.hpp"
#include "sound/audio_source.hpp"
#include "sound/clips.hpp"
#include "sound/loudness.hpp"
#include "support/level_scene_fixture.hpp"

namespace prowl::test {
namespace {

AudioSource* Ambience(const LevelScene& scene, const char* name) {
    GameObject* player = scene.Find(level_names::kPlayer);
    Transform* t = player ? player->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<AudioSource>() : nullptr;
}

TEST(LevelAmbience, WalkingAndRunningPlayTheirFootstepLoops) {
    LevelScene scene(1);
    const struct {
        const char* object;
        const char* clip;
    } players[] = {{"WalkSound", "walkSound"}, {"RunSound", "runSound"}, {"WaterSound", "waterSound"}};
    for (auto& p : players) {
        AudioSource* s = Ambience(scene, p.object);
        ASSERT_NE(s, nullptr) << p.object;
        ASSERT_NE(s->clip, nullptr) << p.object;
        EXPECT_EQ(s->clip->name, p.clip);
        EXPECT_TRUE(s->loop) << p.object;
    }
    scene.Tap("ObjectivePlayBtn");
    Input::SetKeyboardAxes(false);
    Input::SetAxis("Vertical", "bot", 1.f);
    scene.world.Step(30, 0.02f);
    AudioSource* walk = Ambience(scene, "WalkSound");
    AudioSource* run = Ambience(scene, "RunSound");
    EXPECT_TRUE(walk->gameObject()->activeInHierarchy() && walk->isPlaying());
    EXPECT_FALSE(run->gameObject()->activeInHierarchy());

    scene.Tap("RunBtn");
    scene.world.Step(30, 0.02f);
    EXPECT_TRUE(run->gameObject()->activeInHierarchy() && run->isPlaying());
    EXPECT_FALSE(walk->gameObject()->activeInHierarchy());
    Input::SetAxis("Vertical", "bot", 0.f);
}

// Footsteps are heard over the level music: each loop, at the volume its player has in
// the level, reads louder than the loudest level track on the music source (volume 1).
TEST(LevelAmbience, FootstepsAreLouderThanTheLevelMusic) {
    LevelScene scene(1);
    double music = -70;
    for (const char* track : {"ingameMusic", "ingameMusic_2", "ingameMusic_3"})
        music = std::max(music, MeasureLoudness(*Clips::Get(track), true).integrated);
    for (const char* object : {"WalkSound", "RunSound"}) {
        AudioSource* s = Ambience(scene, object);
        ASSERT_NE(s, nullptr) << object;
        double heard = MeasureLoudness(*s->clip, true).integrated + 20.0 * std::log10(std::max(1e-3f, s->volume));
        EXPECT_GT(heard, music + 1.0) << object;
    }
}

// The footstep loop follows the settings' sound switch and effects volume, as the
// one-shots do: switched off, it is silent.
TEST(LevelAmbience, FootstepsFollowTheSoundSwitchAndEffectsVolume) {
    const struct {
        int isSoundOn;  // stored inverted: 0 = on
        int effectsVolume;
        float heard;
    } rows[] = {{0, 100, 1.f}, {0, 40, 0.4f}, {1, 100, 0.f}, {0, 0, 0.f}};
    for (const auto& row : rows) {
        LevelScene scene(1);
        keys::Set(keys::IsSoundOn, row.isSoundOn);
        keys::Set(keys::EffectsVolume, row.effectsVolume);
        scene.Tap("ObjectivePlayBtn");
        Input::SetKeyboardAxes(false);
        Input::SetAxis("Vertical", "bot", 1.f);
        scene.world.Step(30, 0.02f);
        AudioSource* walk = Ambience(scene, "WalkSound");
        ASSERT_NE(walk, nullptr);
        EXPECT_TRUE(walk->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(walk->volume, row.heard) << row.isSoundOn << " " << row.effectsVolume;
        Input::SetAxis("Vertical", "bot", 0.f);
    }
}

}  // namespace
}  // namespace prowl::test
