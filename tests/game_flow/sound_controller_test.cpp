/*
 * Checks which clip each sound operation plays, which of the two stored switches silences it, and
 * how the music and effect sources are stopped. The SoundWorld fixture builds a scene with one
 * controller for every test and empties the play record, so the tests see only their own sounds. A
 * table of operations drives the switch test, while the other tests cover replacement of tracks, a
 * second controller arriving with a new scene, and absent sources.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/scene_manager.hpp"
#include "game/audio/sound_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"

namespace prowl {
namespace {

using test::AddSoundController;
using test::PlayedCount;

// The controller belongs to the scene, and sc is a plain pointer to it. The record is cleared
// after the build so that sounds made while the scene starts are not counted.
struct SoundWorld : ::testing::Test {
    test::TestWorld w;
    SoundController* sc = nullptr;
    void SetUp() override {
        w.Build([this](Scene& s) { sc = AddSoundController(s); });
        AudioDevice::ClearRecord();
    }
    void Switches(bool sound, bool music) {
        // The stored values are inverted: 0 means on and 1 means off. That fits the fresh-install
        // test, where music and effects play with neither key set.
        keys::Set(keys::IsSoundOn, sound ? 0 : 1);
        keys::Set(keys::IsMusicOn, music ? 0 : 1);
    }
    // A set drops repeats and order, so it tells which clips were played but not how often.
    // PlayedCount serves where the number matters.
    std::set<std::string> Played() const {
        std::set<std::string> out;
        for (auto& r : AudioDevice::played()) out.insert(r.clip);
        return out;
    }
};

enum class Gate { Sound, Music };
// One row ties an operation to the single clip it may play and the switch that governs it. A new
// operation needs a row here to be covered by the switch test.
struct Op {
    const char* name;
    void (SoundController::*call)();
    const char* clip;
    Gate gate;
};
// The gate does not always follow the kind of sound: game over, completion, checkpoint and cash
// counting are short cues but obey the music switch.
const Op kOps[] = {
    {"MenuMusicPlay", &SoundController::MenuMusicPlay, "menuMusic", Gate::Music},
    {"InGamePlay", &SoundController::InGamePlay, "ingameMusic", Gate::Music},
    {"InGamePlay_2", &SoundController::InGamePlay_2, "ingameMusic_2", Gate::Music},
    {"InGamePlay_3", &SoundController::InGamePlay_3, "ingameMusic_3", Gate::Music},
    {"ButtonClickPlay", &SoundController::ButtonClickPlay, "btnClickSound", Gate::Sound},
    {"GameOverSound", &SoundController::GameOverSound, "gameOverMusic", Gate::Music},
    {"GameComplete", &SoundController::GameComplete, "gameComplete", Gate::Music},
    {"CheckPointSound", &SoundController::CheckPointSound, "checkPointSound", Gate::Music},
    {"CashCountSound", &SoundController::CashCountSound, "cashCountSound", Gate::Music},
    {"Crocodile_EAT_Sound", &SoundController::Crocodile_EAT_Sound, "eatSound", Gate::Sound},
    {"JumpBtnSound", &SoundController::JumpBtnSound, "jumpBtnSound", Gate::Sound},
    {"WolfRoarSound", &SoundController::WolfRoarSound, "wolf_Roar", Gate::Sound},
    {"RainSound", &SoundController::RainSound, "rainSound", Gate::Sound},
    {"CoinPickSound", &SoundController::CoinPickSound, "coinPickSound", Gate::Sound},
    {"WaterSound", &SoundController::WaterSound, "waterSound", Gate::Sound},
    {"PlayerEating_Sound", &SoundController::PlayerEating_Sound, "playerEatingSound", Gate::Sound},
    {"EnemyDemage", &SoundController::EnemyDemage, "enemyDemage", Gate::Sound},
    {"EnemyDeath", &SoundController::EnemyDeath, "enemyDeath", Gate::Sound},
    {"BabyBorn", &SoundController::BabyBorn, "babyBorn", Gate::Sound},
};

TEST_F(SoundWorld, EachOperationFollowsItsSwitch) {
    SoundController* controller = sc;
    for (bool sound : {true, false}) {
        for (bool music : {true, false}) {
            Switches(sound, music);
            for (const Op& op : kOps) {
                // Cleared before each operation, so the counts below belong to that one call.
                AudioDevice::ClearRecord();
                (controller->*op.call)();
                bool expected = op.gate == Gate::Sound ? sound : music;
                EXPECT_EQ(PlayedCount(op.clip), expected ? 1 : 0)
                    << op.name << " with sound " << sound << " music " << music;
                // The total is checked as well, which catches an operation that plays a second
                // clip besides its own.
                EXPECT_EQ(AudioDevice::played().size(), expected ? 1u : 0u) << op.name;
            }
        }
    }
}

TEST_F(SoundWorld, FreshInstallPlaysMusicAndEffects) {
    sc->MenuMusicPlay();
    sc->ButtonClickPlay();
    EXPECT_EQ(Played(), (std::set<std::string>{"menuMusic", "btnClickSound"}));
    EXPECT_TRUE(sc->audioLoop->isPlaying());
}

TEST_F(SoundWorld, MusicOffLevelStartsSilentAndMenuTrackIsLeftAlone) {
    sc->MenuMusicPlay();
    // Music is switched off while the menu track is already playing. Asking for the menu track
    // again then changes nothing, whereas asking for an in-game track stops the source even though
    // it starts nothing new.
    Switches(true, false);
    sc->MenuMusicPlay();
    EXPECT_TRUE(sc->audioLoop->isPlaying()) << "menu track left as it was";
    EXPECT_EQ(sc->audioLoop->clip, sc->menuMusic);
    sc->InGamePlay();
    EXPECT_FALSE(sc->audioLoop->isPlaying()) << "the in-game track still stops the menu music";
}

TEST_F(SoundWorld, InGameTracksReplaceEachOther) {
    sc->InGamePlay();
    sc->InGamePlay_2();
    sc->InGamePlay_3();
    // The three calls share the one looping source, so the last one decides its clip.
    EXPECT_EQ(sc->audioLoop->clip, sc->ingameMusic_3);
    EXPECT_TRUE(sc->audioLoop->isPlaying());
    // One voice on the music source: stopping it once silences it.
    sc->audioLoop->Stop();
    EXPECT_FALSE(sc->audioLoop->isPlaying());
}

TEST_F(SoundWorld, StopSoundPlayCutsEffectsButNotMusic) {
    sc->InGamePlay();
    sc->RainSound();
    sc->ButtonClickPlay();
    // Confirms that effects are sounding first, since otherwise the check after the stop would
    // pass without proving anything.
    ASSERT_TRUE(sc->audioPlayOneShoot->isPlaying());
    sc->StopSoundPlay();
    EXPECT_FALSE(sc->audioPlayOneShoot->isPlaying());
    EXPECT_TRUE(sc->audioLoop->isPlaying());
    sc->StopMusicPlay();
    EXPECT_FALSE(sc->audioLoop->isPlaying());
}

TEST_F(SoundWorld, SecondControllerRemovesItselfAndFirstKeepsPlaying) {
    ASSERT_EQ(SoundController::instance_.get(), sc);
    sc->MenuMusicPlay();
    // Only assigned and not read through later, because the object it points to is removed once
    // the second controller finds the first in place.
    SoundController* second = nullptr;
    w.Build([&](Scene& s) { second = AddSoundController(s); }, "Level");
    // The copy is looked for after a frame has run, by which time it must have removed itself.
    w.Step();
    EXPECT_EQ(SoundController::instance_.get(), sc);
    EXPECT_EQ(FindObjectsOfType<SoundController>(true).size(), 1u) << "the copy is gone";
    EXPECT_EQ(FindObjectOfType<SoundController>(), sc);
    EXPECT_TRUE(sc->audioLoop->isPlaying()) << "music carries across the load";
    EXPECT_EQ(sc->audioLoop->clip, sc->menuMusic);
    // The record was last cleared in SetUp, so a restart by the second controller would raise this
    // count to 2.
    EXPECT_EQ(PlayedCount("menuMusic"), 1) << "nothing restarted it";
    (void)second;
}

TEST_F(SoundWorld, MissingSourcesAreLoggedAndSkipped) {
    // With both sources null, each call must return without playing and log a warning that names
    // the source it lacked.
    sc->audioLoop = nullptr;
    sc->audioPlayOneShoot = nullptr;
    sc->InGamePlay();
    sc->ButtonClickPlay();
    sc->StopSoundPlay();
    EXPECT_TRUE(AudioDevice::played().empty());
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "audioLoop"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "audioPlayOneShoot"));
}

}  // namespace
}  // namespace prowl
