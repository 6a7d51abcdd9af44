/*
 * Feeds known frame times to FrameTimes and checks its mean, its slowest 1% and its summary line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_times.hpp"

namespace prowl {
namespace {

TEST(FrameTimes, MeanAndSlowestPercent) {
    struct Case {
        const char* name;
        std::vector<double> ms;
        double mean, slowest;
    };
    // With the hitch, the mean is (990 + 110) / 100 = 11 ms.
    std::vector<double> hundred(99, 10.0);
    hundred.push_back(110.0);  // one hitch in a hundred frames is the slowest 1%
    std::vector<double> thousand(990, 16.0);
    // These run from 40 to 49 and add up to 445, so the slowest 1% averages 44.5 ms.
    for (int i = 0; i < 10; ++i) thousand.push_back(40.0 + i);  // the ten slowest of a thousand
    const Case cases[] = {
        {"no frames", {}, 0.0, 0.0},
        {"one frame", {20.0}, 20.0, 20.0},
        {"fewer than a hundred: the slowest one", {5.0, 30.0, 10.0}, 15.0, 30.0},
        {"a hundred", hundred, 11.0, 110.0},
        {"a thousand", thousand, (990 * 16.0 + 445.0) / 1000.0, 44.5},
    };
    for (const Case& c : cases) {
        FrameTimes t;
        for (double m : c.ms) t.Add(m);
        EXPECT_NEAR(t.MeanMs(), c.mean, 1e-9) << c.name;
        EXPECT_NEAR(t.Slowest1PercentMs(), c.slowest, 1e-9) << c.name;
        // The summary is empty exactly when no frame was added.
        EXPECT_EQ(t.Summary().empty(), c.ms.empty()) << c.name;
    }
    FrameTimes t;
    t.Add(10.0);
    t.Add(30.0);
    // A mean of 20 ms is 1000 / 20 = 50 fps; of two frames, the slowest one stands for the 1%.
    EXPECT_EQ(t.Summary(), "frames 2: mean 20.0 ms (50.0 fps), slowest 1% 30.0 ms");
}

}  // namespace
}  // namespace prowl
