/*
 * Checks the clock of the sky and the light that follows from it. SkyWorld builds a light and a
 * sky that starts from a stored hour, with the clock standing still unless a day length is given.
 * The tests compare hours after wrapping and stepping, then the look at noon with the look at
 * midnight.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/time.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "render/light.hpp"
#include "render/render_settings.hpp"
#include "support/harness.hpp"

namespace prowl::test {

TEST(TimeOfDaySky, WrapsAnyHourIntoTheDay) {
    struct Case { float in, out; };
    // Hours wrap both ways: 30 - 24 = 6 and -25 + 48 = 23. The tiny negative is the trap: adding
    // 24 to -1e-7 rounds to exactly 24 in float, which is outside the day, so 0 is expected.
    // Values that are not finite fall back to 10.
    const Case cases[] = {{10.f, 10.f}, {0.f, 0.f}, {24.f, 0.f}, {30.f, 6.f}, {-1.f, 23.f}, {-25.f, 23.f},
                          {2147483647.f, std::fmod(2147483647.f, 24.f)}, {-1e-7f, 0.f},
                          {std::numeric_limits<float>::quiet_NaN(), 10.f},
                          {std::numeric_limits<float>::infinity(), 10.f}};
    for (const Case& c : cases) {
        float h = TimeOfDaySky::WrapHour(c.in);
        EXPECT_NEAR(h, c.out, 1e-3f) << c.in;
        EXPECT_GE(h, 0.f);
        // 24 itself is excluded; midnight is 0.
        EXPECT_LT(h, 24.f);
    }
}

struct SkyWorld {
    TestWorld w;
    Light* light = nullptr;
    TimeOfDaySky* sky = nullptr;
    explicit SkyWorld(int storedHour, float dayLength = 0.f) {
        w.Build([&](Scene& s) {
            light = s.CreateObject("Sun")->AddComponent<Light>();
            sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
            sky->dayLengthMinutes = dayLength;
            // Set during the build, before the first step starts the sky; a later test makes the
            // same call on a running one.
            sky->StartFromSetting(storedHour);
        });
        w.Step();
    }
};

TEST(TimeOfDaySky, StartsFromTheStoredHourWithZeroMeaningTen) {
    struct Case { int stored; float hour; };
    // A stored 0 gives ten o'clock instead of midnight; other values wrap, so -3 becomes 21.
    for (Case c : {Case{0, 10.f}, Case{8, 8.f}, Case{30, 6.f}, Case{-3, 21.f}}) {
        SkyWorld s(c.stored);
        EXPECT_NEAR(s.sky->hour(), c.hour, 1e-4f) << c.stored;
        // Stops here if there is no sky state, as the next line dereferences it.
        ASSERT_TRUE(s.sky->sky);
        EXPECT_NEAR(s.sky->sky->hour, c.hour, 1e-4f) << "the look follows the clock";
    }
}

TEST(TimeOfDaySky, SettingTheStartAfterStartMovesTheClock) {
    SkyWorld s(0);
    s.sky->StartFromSetting(22);
    EXPECT_FLOAT_EQ(s.sky->hour(), 22.f);
}

TEST(TimeOfDaySky, DayCycleRunsInGameTimeAndWrapsAtMidnight) {
    SkyWorld s(23, 24.f);  // a day of 24 minutes: one hour per minute
    // 90 seconds are 1.5 game hours: 23 + 1.5 = 24.5, which wraps to 0.5. The tolerance of 0.02
    // hours is 1.2 seconds, or twelve of these steps.
    s.w.StepSeconds(90.f, 0.1f);
    EXPECT_NEAR(s.sky->hour(), 0.5f, 0.02f);
    // Steps go on but game time stands still, so the clock must not move.
    Time::timeScale = 0.f;
    s.w.StepSeconds(60.f, 0.1f);
    EXPECT_NEAR(s.sky->hour(), 0.5f, 0.02f) << "a frozen game keeps the hour";
}

TEST(TimeOfDaySky, NoonIsBrightAndSunlitMidnightDarkAndMoonlit) {
    SkyWorld noon(12);
    SkyState day = noon.sky->Look();
    float dayLight = noon.light->intensity;
    Color dayAmbient = noon.w.scene().System<RenderSettings>().ambientSky;
    EXPECT_GT(noon.sky->SunDirection().y, 0.5f);
    EXPECT_FALSE(noon.sky->IsNight());

    // Midnight has to be asked for as 24, because a stored 0 means ten o'clock.
    SkyWorld night(24);
    SkyState dark = night.sky->Look();
    EXPECT_LT(night.sky->SunDirection().y, 0.f);
    EXPECT_GT(night.sky->MoonDirection().y, 0.f);
    EXPECT_TRUE(night.sky->IsNight());

    // The margins compare day with night instead of fixing exact colours, which leaves the palette
    // free to change a little.
    EXPECT_GT(day.zenith.b, dark.zenith.b + 0.3f);
    EXPECT_GT(day.zenith.b, day.zenith.r) << "a blue day sky";
    EXPECT_GT(dayLight, night.light->intensity * 2.f);
    EXPECT_GT(dayAmbient.g, night.w.scene().System<RenderSettings>().ambientSky.g);
}

}  // namespace prowl::test
