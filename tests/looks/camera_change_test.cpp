/*
 * Exercises the in-level switches for camera, music and weather, plus the weather and hour a level
 * takes over from the menu. Level stores those choices, builds a wired scene and steps once, so
 * each test begins after the component has started. Results are read from which objects are
 * active, which clip the loop source holds and what the audio record counted. Because that record
 * outlives a single call, tests clear it just before the action whose sounds they count.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "support/harness.hpp"
#include "support/sound_fixture.hpp"

namespace prowl::test {

namespace {

// Holds a running level and condenses its state into short values that tests can compare: a
// weather string, a camera number and a track name.
struct Level {
    TestWorld w;
    CameraChange_OnClick* cc = nullptr;
    SoundController* sound = nullptr;
    std::vector<GameObject*> cams;
    GameObject *rain = nullptr, *leaves = nullptr, *snow = nullptr;
    TimeOfDaySky* sky = nullptr;

    // `weather` and `hours`, when not negative, are stored before the level loads.
    explicit Level(int cameraCount = 3, int weather = -1, int hours = -1) {
        if (weather >= 0) keys::Set(keys::Weather, weather);
        if (hours >= 0) keys::Set(keys::Hours, hours);
        w.Build([&](Scene& s) {
            sound = AddSoundController(s);
            sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
            // Set before the first step so that the hour read back is the stored one, not one
            // moved on by passing time.
            sky->dayLengthMinutes = 0.f;
            cc = s.CreateObject("Switches")->AddComponent<CameraChange_OnClick>();
            for (int i = 0; i < cameraCount; ++i) {
                cams.push_back(s.CreateObject("Camera" + std::to_string(i + 1)));
                // Only the first camera starts active, matching the cameraNo of 1 expected after
                // the start.
                cams.back()->SetActive(i == 0);
                cc->cameras.emplace_back(cams.back());
            }
            rain = s.CreateObject("Rain");
            leaves = s.CreateObject("Leaves");
            snow = s.CreateObject("Snow");
            // Leaves stay on, so the scene begins as "-L-" and a stored choice has something
            // visible to replace.
            rain->SetActive(false);
            snow->SetActive(false);
            cc->rainAffect = rain;
            cc->leafAffect = leaves;
            cc->snowAffect = snow;
        });
        w.Step();
    }
    // One letter per effect in the order rain, leaves, snow, with a dash for one that is off:
    // "R--" is rain alone.
    std::string Weather() const {
        return std::string(rain->activeSelf() ? "R" : "-") + (leaves->activeSelf() ? "L" : "-") +
               (snow->activeSelf() ? "S" : "-");
    }
    // Gives the one-based number of the camera shown, 0 if none is active and -1 if several are,
    // so two cameras left on together cannot pass for a correct switch.
    int Shown() const {
        int shown = 0, n = 0;
        for (size_t i = 0; i < cams.size(); ++i)
            if (cams[i]->activeSelf()) shown = int(i) + 1, ++n;
        return n == 1 ? shown : n == 0 ? 0 : -1;
    }
    std::string Music() const { return sound->audioLoop->clip ? sound->audioLoop->clip->name : ""; }
};

}  // namespace

TEST(CameraChange_OnClick, StartPlaysTrackOneAndAppliesTheMenuWeather) {
    struct Case { int stored; const char* weather; int rainSounds; };
    // The scene starts with leaves falling; the menu's choice replaces that.
    for (Case c : {Case{0, "---", 0}, Case{1, "--S", 0}, Case{2, "R--", 1}, Case{7, "-L-", 0}}) {
        // Must come before Level is built, because the rain sound is played during the
        // constructor's step.
        AudioDevice::ClearRecord();
        // A value with no weather of its own, such as 7, keeps the scene's falling leaves, whereas
        // 0 turns them off.
        Level l(3, c.stored);
        EXPECT_EQ(l.Weather(), c.weather) << c.stored;
        EXPECT_EQ(PlayedCount("rainSound"), c.rainSounds) << c.stored;
        EXPECT_EQ(l.Music(), "ingameMusic");
        EXPECT_TRUE(l.sound->audioLoop->isPlaying());
        EXPECT_EQ(l.cc->cameraNo, 1);
    }
}

TEST(CameraChange_OnClick, SkyStartsAtTheStoredHour) {
    struct Case { int stored; float hour; };
    // Never chosen: 10 o'clock; a chosen 00 is midnight, as the menu showed it.
    for (Case c : {Case{-1, 10.f}, Case{0, 0.f}, Case{18, 18.f}, Case{30, 6.f}}) {
        // Hours past a day wrap round: 30 becomes 30 - 24 = 6.
        Level l(3, -1, c.stored);
        EXPECT_FLOAT_EQ(l.sky->hour(), c.hour) << c.stored;
    }
}

TEST(CameraChange_OnClick, CameraCycle) {
    Level l(3);
    AudioDevice::ClearRecord();
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        l.cc->ChangeCamera(1);
        shown.push_back(l.Shown());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(PlayedCount("btnClickSound"), 6);
}

TEST(CameraChange_OnClick, CameraCycleOfTwoAndAMissingCamera) {
    Level two(2);
    two.cc->ChangeCamera(1);
    EXPECT_EQ(two.Shown(), 2);
    two.cc->ChangeCamera(1);
    EXPECT_EQ(two.Shown(), 1);

    Level l(3);
    // The destroyed camera still takes up its turn: the first press logs the gap at position 1,
    // the second reaches the third camera.
    Destroy(l.cams[1]);
    l.w.Step();
    l.cc->ChangeCamera(1);
    EXPECT_TRUE(l.w.Logged(LogLevel::Warning, "no camera at position 1"));
    l.cc->ChangeCamera(1);
    // Asks the third camera directly, since Shown() would also go through the destroyed one.
    EXPECT_TRUE(l.cams[2]->activeSelf());
}

// The first press gives track one again, although it is already playing from the start; the second
// press is the first to move on.
TEST(CameraChange_OnClick, MusicCycle) {
    Level l;
    std::vector<std::string> tracks;
    for (int i = 0; i < 7; ++i) {
        l.cc->MusicChange();
        tracks.push_back(l.Music());
    }
    EXPECT_EQ(tracks, (std::vector<std::string>{"ingameMusic", "ingameMusic_2", "ingameMusic_3", "ingameMusic",
                                                "ingameMusic_2", "ingameMusic_3", "ingameMusic"}));
}

TEST(CameraChange_OnClick, WeatherSwitches) {
    Level l;
    struct Case { int check; const char* weather; };
    l.cc->WeatherCheck(2);
    EXPECT_EQ(l.Weather(), "R--");
    // The order matters: 5 and -1 are ignored, so they expect the weather left by the call before
    // them, rain and then snow.
    for (Case c : {Case{5, "R--"}, Case{1, "--S"}, Case{-1, "--S"}, Case{0, "---"}, Case{2, "R--"}}) {
        l.cc->WeatherCheck(c.check);
        EXPECT_EQ(l.Weather(), c.weather) << c.check;
    }
}

TEST(CameraChange_OnClick, RainWithTheSoundSwitchOffIsSilent) {
    Level l;
    // For this key 1 means sound off. The effect must still appear, with only its sound held back.
    keys::Set(keys::IsSoundOn, 1);
    AudioDevice::ClearRecord();
    l.cc->WeatherCheck(2);
    EXPECT_EQ(l.Weather(), "R--");
    EXPECT_EQ(PlayedCount("rainSound"), 0);
}

// Rain, leaves and snow last a minute each, then everything is off. The game clock reaches 59,
// 60.5, 120.5 and 180.5 seconds at the checks, so each falls clearly on one side of a change.
TEST(CameraChange_OnClick, RainSequenceTakesThreeMinutesOfGameTime) {
    Level l;
    AudioDevice::ClearRecord();
    l.cc->RainStarter();
    EXPECT_EQ(l.Weather(), "R--");
    EXPECT_EQ(PlayedCount("rainSound"), 1);
    EXPECT_TRUE(l.sound->audioPlayOneShoot->isPlaying());

    l.w.StepSeconds(59.f, 0.25f);
    EXPECT_EQ(l.Weather(), "R--");
    // These 120 seconds would carry the sequence past two changes if it ran on real time. The
    // scale has to go back to 1 or the later phases would never come.
    Time::timeScale = 0.f;
    l.w.StepSeconds(120.f, 0.25f);
    EXPECT_EQ(l.Weather(), "R--") << "a frozen game holds the rain";
    Time::timeScale = 1.f;
    l.w.StepSeconds(1.5f, 0.25f);
    EXPECT_EQ(l.Weather(), "-L-");
    EXPECT_FALSE(l.sound->audioPlayOneShoot->isPlaying()) << "the rain sound is cut";

    l.cc->WeatherCheck(1);  // snow at once; the sequence goes on at its next step
    EXPECT_EQ(l.Weather(), "--S");
    l.w.StepSeconds(60.f, 0.25f);
    EXPECT_EQ(l.Weather(), "--S");
    l.w.StepSeconds(60.f, 0.25f);
    EXPECT_EQ(l.Weather(), "---");
    // All three effects are wired, so no warning about a missing one may appear.
    EXPECT_EQ(l.w.CountLogged("effect"), 0);
}

TEST(CameraChange_OnClick, WithoutSoundControllerOrEffectsNothingBreaks) {
    TestWorld w;
    auto* cc = w.Add<CameraChange_OnClick>("Switches");
    w.Step();
    cc->ChangeCamera(1);
    cc->MusicChange();
    cc->WeatherCheck(2);
    cc->RainStarter();
    // Runs just past the three one-minute phases, so every change of the sequence happens with no
    // effects to switch.
    w.StepSeconds(181.f, 0.5f);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no rain effect"));
    EXPECT_FALSE(w.Logged(LogLevel::Error, ""));
}

}  // namespace prowl::test
