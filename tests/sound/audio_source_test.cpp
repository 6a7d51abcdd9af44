/*
 * Checks audio sources at two levels. The parameterized cases run the same promises about playing
 * and stopping on the silent and the loopback device, while the LoopbackMix cases take the mixed
 * samples and measure how loud given tones are in them. Playback advances with the world's game
 * time, so stepping the world is what makes clips end and sound appear. Each fixture picks its
 * device in SetUp and goes back to the silent one in TearDown, as the device is shared by all
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "sound/audio_source.hpp"
#include "sound/loopback_backend.hpp"
#include "sound_probe.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

using test::Left;
using test::Peak;
using test::Rms;
using test::ToneClip;
using test::ToneLevel;

// What a source promises holds on the silent device and on a real OpenAL mix alike.
class AudioSourceOn : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "loopback") ASSERT_NE(AudioDevice::UseLoopback(), nullptr);
        else AudioDevice::UseSilent();
        // The record of played clips is shared too; emptied here, its first entry is the first
        // clip this test plays.
        AudioDevice::ClearRecord();
        source = world.Add<AudioSource>("Effects");
    }
    void TearDown() override { AudioDevice::UseSilent(); }
    test::TestWorld world;
    AudioSource* source = nullptr;
};

TEST_P(AudioSourceOn, OneShotsOverlapAndIsPlayingLastsUntilTheLongestEnds) {
    source->PlayOneShot(ToneClip(440, 0.5f, "short"));
    world.StepSeconds(0.2f);
    source->PlayOneShot(ToneClip(660, 1.0f, "long"));
    ASSERT_EQ(AudioDevice::played().size(), 2u);
    EXPECT_EQ(AudioDevice::played()[1].clip, "long");

    world.StepSeconds(0.5f);  // the short one has ended, the long one has not
    EXPECT_TRUE(source->isPlaying());
    // The long clip began at 0.2 s and ends at 1.2 s; the clock is now at 1.3 s.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceOn, StopCutsTheClipAndEveryOneShot) {
    source->clip = ToneClip(220, 1.0f, "music");
    source->loop = true;
    source->Play();
    source->PlayOneShot(ToneClip(440, 2.f));
    source->PlayOneShot(ToneClip(880, 2.f));
    world.StepSeconds(1.5f);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip outlasts its length";

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Asks again a little later, since a looping clip that was not really stopped could start
    // over.
    world.StepSeconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceOn, DeactivatingTheObjectStopsIt) {
    source->clip = ToneClip(220, 3.f);
    source->Play();
    source->PlayOneShot(ToneClip(440, 3.f));
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceOn, NothingToPlayIsNotAnError) {
    // Three kinds of nothing: a source with no clip, a null clip and a clip without samples.
    source->Play();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<AudioClip>());
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceOn, ::testing::Values("silent", "loopback"),
                         [](const auto& info) { return std::string(info.param); });

// What the loopback device's mix holds.
class LoopbackMix : public ::testing::Test {
protected:
    void SetUp() override {
        device = AudioDevice::UseLoopback();
        ASSERT_NE(device, nullptr);
        source = world.Add<AudioSource>("Effects");
    }
    void TearDown() override { AudioDevice::UseSilent(); }
    // The mix of the next `seconds` of game time.
    std::vector<float> Listen(float seconds) {
        // Throws away what was mixed before the call, so the samples returned belong to this
        // stretch alone.
        device->TakeMix();
        world.StepSeconds(seconds);
        return Left(device->TakeMix());
    }
    test::TestWorld world;
    LoopbackBackend* device = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(LoopbackMix, PlayedClipIsHeardAndStoppedClipIsSilent) {
    EXPECT_EQ(Peak(Listen(0.1f)), 0.f) << "nothing plays yet";
    source->clip = ToneClip(440, 1.f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(ToneClip(880, 5.f));
    auto playing = Listen(0.5f);
    EXPECT_GT(Rms(playing), 0.05f);
    // Nothing plays at 620 Hz, so its level serves as the floor that a real tone must clearly
    // exceed.
    EXPECT_GT(ToneLevel(playing, 440), 5 * ToneLevel(playing, 620));
    EXPECT_GT(ToneLevel(playing, 880), 5 * ToneLevel(playing, 620));

    source->Stop();
    auto stopped = Listen(0.3f);
    EXPECT_EQ(Peak(stopped), 0.f);
}

TEST_F(LoopbackMix, OneShotsOnOneSourceSoundTogether) {
    source->PlayOneShot(ToneClip(440, 1.f));
    source->PlayOneShot(ToneClip(660, 1.f));
    auto mix = Listen(0.5f);
    float off = ToneLevel(mix, 550);
    EXPECT_GT(ToneLevel(mix, 440), 10 * off);
    EXPECT_GT(ToneLevel(mix, 660), 10 * off);
}

TEST_F(LoopbackMix, VolumeMuteAndApplyVolumeReachTheVoices) {
    source->clip = ToneClip(440, 1.f);
    source->loop = true;
    source->Play();
    // The one-shot's scale of 0.5 is multiplied by the source's volume, so halving the volume
    // takes it to 0.25, a ratio of 0.5. Had the scale been lost, it would stay at 0.5 and the
    // ratio would be 1.
    source->PlayOneShot(ToneClip(660, 5.f), 0.5f);
    auto full = Listen(0.3f);

    source->volume = 0.5f;
    source->ApplyVolume();
    auto half = Listen(0.3f);
    EXPECT_NEAR(ToneLevel(half, 440) / ToneLevel(full, 440), 0.5f, 0.05f);
    EXPECT_NEAR(ToneLevel(half, 660) / ToneLevel(full, 660), 0.5f, 0.05f) << "a one-shot keeps its own scale";

    source->mute = true;
    source->ApplyVolume();
    // Leaves out the first moments after muting, where the change may still be working its way
    // through the mix.
    Listen(0.05f);
    EXPECT_EQ(Peak(Listen(0.2f)), 0.f);
    EXPECT_TRUE(source->isPlaying()) << "muted is still playing";
}

TEST_F(LoopbackMix, DestroyedSourceLeavesNothingSounding) {
    source->clip = ToneClip(440, 1.f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(ToneClip(660, 5.f));
    Destroy(source->gameObject());
    // Destruction takes effect as the frame runs, so the voices are counted after it.
    world.Step();
    EXPECT_EQ(device->voiceCount(), 0);
    EXPECT_EQ(Peak(Listen(0.2f)), 0.f);
}

TEST_F(LoopbackMix, FinishedVoicesAndUnusedBuffersAreReused) {
    // Far more one-shots than OpenAL has sources, each a clip of its own.
    for (int i = 0; i < 400; ++i) {
        source->PlayOneShot(ToneClip(300.f + float(i), 0.01f));
        // Frames for the 0.01 s clip to end, so that its voice and buffer can serve the next one.
        world.Step(2);
    }
    EXPECT_FALSE(world.Logged("no free voice"));
    // After 400 different clips, hardly anything may be held: at most one voice and two buffers,
    // where a leak would grow with each round.
    EXPECT_LE(device->voiceCount(), 1);
    EXPECT_LE(device->bufferCount(), 2);
}

TEST_F(LoopbackMix, AVoiceOfAReplacedDeviceCannotStopANewOne) {
    auto* old = world.Add<AudioSource>("Old");
    AudioDevice::UseSilent();
    old->clip = ToneClip(220, 5.f);
    old->Play();
    device = AudioDevice::UseLoopback();
    ASSERT_NE(device, nullptr);
    source->clip = ToneClip(440, 5.f);
    source->Play();

    // This source still remembers a voice from the silent device. Were it taken for a voice of the
    // new device, stopping it could silence the other source.
    old->Stop();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Rms(Listen(0.2f)), 0.05f);
}

TEST_F(LoopbackMix, StereoClipsPlayAndOddChannelCountsAreRefused) {
    auto stereo = std::make_shared<AudioClip>();
    stereo->channels = 2;
    // Samples are interleaved, left then right: the tone goes into the left channel, the one
    // measured below, and the right stays silent.
    for (int i = 0; i < 44100; ++i) {
        stereo->samples.push_back(int16_t(10000 * std::sin(2 * M_PI * 440 * i / 44100.0)));
        stereo->samples.push_back(0);
    }
    source->PlayOneShot(stereo);
    device->TakeMix();
    world.StepSeconds(0.3f);
    auto mix = device->TakeMix();
    EXPECT_GT(Rms(Left(mix)), 0.05f);

    auto odd = std::make_shared<AudioClip>(*stereo);
    odd->channels = 3;
    odd->name = "surround";
    // The stereo clip has played for only 0.3 s; unless it is stopped, isPlaying would be true
    // because of it and hide the refusal.
    source->Stop();
    source->PlayOneShot(odd);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "surround"));
}

}  // namespace
}  // namespace prowl
