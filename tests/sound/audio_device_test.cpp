/*
 * Opens real output devices, one that does not exist and the machine's default, and checks that
 * audio sources play either way. When opening fails, the silent backend takes over and a log line
 * says so.
 */
#include <gtest/gtest.h>

#include "sound/audio_source.hpp"
#include "sound/openal_backend.hpp"
#include "sound_probe.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

TEST(AudioDevice, NoDeviceMeansSilentPlayAndALogLine) {
    test::TestWorld world;
    EXPECT_FALSE(AudioDevice::Open("prowl: no such output"));
    EXPECT_STREQ(AudioDevice::Backend().name(), "silent");
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no audio device"));

    // The game goes on: sources play on the silent device, in game time.
    auto* source = world.Add<AudioSource>("Music");
    source->PlayOneShot(test::ToneClip(440, 0.5f));
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioDevice, OpenDefaultUsesWhateverTheMachineHas) {
    test::TestWorld world;
    // The result depends on the machine, so it selects the expectations below and both outcomes
    // pass.
    bool real = AudioDevice::OpenDefault();
    EXPECT_STREQ(AudioDevice::Backend().name(), real ? "openal" : "silent");
    EXPECT_TRUE(world.Logged(real ? "playing through" : "no audio device"));
    auto* source = world.Add<AudioSource>("Music");
    source->clip = test::ToneClip(440, 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The device is shared by the whole process; later tests must not inherit a real output.
    AudioDevice::UseSilent();
}

}  // namespace
}  // namespace prowl
