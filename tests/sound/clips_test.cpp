#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/clips.hpp"
#include "support/harness.hpp"
#include "sound/loudness.hpp"
#include "sound/synth.hpp"

namespace prowl {
namespace {

enum class Kind { Music, Jingle, Ambience, Effect };

const std::map<std::string, Kind>& Expected() {
    static const std::map<std::string, Kind> m = {
        {"menuMusic", Kind::Music},          {"ingameMusic", Kind::Music},
        {"ingameMusic_2", Kind::Music},      {"ingameMusic_3", Kind::Music},
        {"gameOverMusic", Kind::Jingle},     {"gameComplete", Kind::Jingle},
        {"rainSound", Kind::Ambience},       {"waterSound", Kind::Ambience},
        {"walkSound", Kind::Ambience},       {"runSound", Kind::Ambience},
        {"btnClickSound", Kind::Effect},     {"cashCountSound", Kind::Effect},
        {"checkPointSound", Kind::Effect},   {"eatSound", Kind::Effect},
        {"coinPickSound", Kind::Effect},     {"wolf_Roar", Kind::Effect},
        {"playerEatingSound", Kind::Effect}, {"enemyDemage", Kind::Effect},
        {"enemyDeath", Kind::Effect},        {"jumpBtnSound", Kind::Effect},
        {"babyBorn", Kind::Effect},          {"strikeMiss", Kind::Effect},
        {"predatorGrowl", Kind::Effect},
    };
    return m;
}

std::vector<float> Channel(const AudioClip& c, int ch) {
    std::vector<float> out;
    for (size_t i = size_t(ch); i < c.samples.size(); i += size_t(c.channels)) out.push_back(c.samples[i] / 32768.f);
    return out;
}

float Rms(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += double(v) * v;
    return float(std::sqrt(s / double(std::max<size_t>(1, x.size()))));
}

TEST(Clips, EveryClipTheGameNamesIsMadeAndAudible) {
    test::TestWorld world;
    for (auto& [name, kind] : Expected()) {
        SCOPED_TRACE(name);
        ClipPtr c = Clips::Get(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_TRUE(c->channels == 1 || c->channels == 2);
        EXPECT_EQ(c->samples.size() % size_t(c->channels), 0u);

        float len = c->length();
        switch (kind) {
            case Kind::Music: EXPECT_GE(len, 20.f); EXPECT_LE(len, 90.f); break;
            case Kind::Jingle: EXPECT_GE(len, 1.5f); EXPECT_LE(len, 8.f); break;
            case Kind::Ambience: EXPECT_GE(len, 3.f); break;
            case Kind::Effect: EXPECT_GE(len, 0.03f); EXPECT_LE(len, 4.f); break;
        }
        auto left = Channel(*c, 0);
        EXPECT_GT(Rms(left), 0.02f) << "audible";
        size_t clipped = size_t(std::count_if(c->samples.begin(), c->samples.end(),
                                              [](int16_t s) { return s >= 32767 || s <= -32767; }));
        EXPECT_LT(clipped, c->samples.size() / 1000 + 1) << "not clipped";
    }
    EXPECT_EQ(Clips::Names().size(), Expected().size());
    EXPECT_EQ(Clips::Get("menuMusic"), Clips::Get("menuMusic")) << "made once and shared";
}

// Roughness of the signal around frame `at` of a loop: the largest second difference.
float Roughness(const std::vector<float>& x, size_t at) {
    size_t n = x.size();
    float r = 0;
    for (size_t k = 0; k < 5; ++k) {
        size_t i = (at + n - 2 + k) % n;
        r = std::max(r, std::fabs(x[i] - 2 * x[(i + n - 1) % n] + x[(i + n - 2) % n]));
    }
    return r;
}

// Played as a loop, the join must not be heard: an ambience is no rougher there than
// anywhere else; a music loop (whose bar line may carry a drum hit) no rougher than at
// its other section starts, a quarter, half and three quarters in.
TEST(Clips, LoopsJoinWithoutASeam) {
    test::TestWorld world;
    for (auto& [name, kind] : Expected()) {
        if (kind != Kind::Music && kind != Kind::Ambience) continue;
        SCOPED_TRACE(name);
        ClipPtr c = Clips::Get(name);
        for (int ch = 0; ch < c->channels; ++ch) {
            auto x = Channel(*c, ch);
            size_t n = x.size();
            if (kind == Kind::Ambience) {
                double rough = 0;
                for (size_t i = 2; i < n; ++i) rough += std::pow(x[i] - 2 * x[i - 1] + x[i - 2], 2);
                EXPECT_LT(Roughness(x, 0), 6 * std::sqrt(rough / double(n)));
            } else {
                float sections = std::max({Roughness(x, n / 4), Roughness(x, n / 2), Roughness(x, 3 * n / 4)});
                EXPECT_LT(Roughness(x, 0), 1.5f * sections);
            }
            // And no fade to silence around the join, which would be heard as a gap.
            std::vector<float> head(x.begin(), x.begin() + 4410), tail(x.end() - 4410, x.end());
            EXPECT_GT(Rms(head), 0.1f * Rms(x));
            EXPECT_GT(Rms(tail), 0.1f * Rms(x));
        }
    }
}

// Features that tell clips apart: length, loudness shape and brightness.
struct Features {
    float length, crest, crossings;
};

Features Measure(const AudioClip& c) {
    auto x = Channel(c, 0);
    float peak = 0;
    size_t zc = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        peak = std::max(peak, std::fabs(x[i]));
        if (i && (x[i] >= 0) != (x[i - 1] >= 0)) ++zc;
    }
    return {c.length(), peak / std::max(1e-6f, Rms(x)), float(zc) / std::max(1e-6f, c.length())};
}

TEST(Clips, EachClipIsClearlyDifferentFromTheOthers) {
    test::TestWorld world;
    auto differ = [](float a, float b) { return std::fabs(a - b) > 0.15f * std::max(a, b); };
    auto& names = Clips::Names();
    std::vector<Features> f;
    for (auto& n : names) f.push_back(Measure(*Clips::Get(n)));
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_TRUE(differ(f[i].length, f[j].length) || differ(f[i].crest, f[j].crest) ||
                        differ(f[i].crossings, f[j].crossings))
                << names[i] << " and " << names[j] << " sound alike";
}

// The browser build makes one clip per splash frame: the calls must end with every clip made.
TEST(Clips, MakeNextMakesEveryClipThenStops) {
    test::TestWorld world;
    size_t calls = 0;
    while (Clips::MakeNext()) ASSERT_LE(++calls, Clips::Names().size());
    for (const auto& name : Clips::Names()) EXPECT_TRUE(Clips::Made(name)) << name;
    EXPECT_FALSE(Clips::MakeNext());
}

// The mix by meter: every loop as loud as the others, effects a little above the
// music, ambience under it, and no clip's true peak above -1 dBTP.
TEST(Clips, EachClipMeetsItsLoudnessTarget) {
    test::TestWorld world;
    const struct {
        const char* group;
        std::vector<std::string> names;
        double lo, hi;  // integrated LUFS
    } targets[] = {
        {"music loops", {"menuMusic", "ingameMusic", "ingameMusic_2", "ingameMusic_3"}, -18.5, -17.5},
        {"jingles", {"gameOverMusic", "gameComplete"}, -17.0, -14.0},
        {"one-shot effects",
         {"cashCountSound", "checkPointSound", "eatSound", "coinPickSound", "wolf_Roar", "playerEatingSound",
          "enemyDemage", "enemyDeath", "jumpBtnSound", "babyBorn", "strikeMiss",
          "predatorGrowl"},
         -17.0, -11.0},
        {"button click", {"btnClickSound"}, -24.0, -14.0},
        {"rain and water", {"rainSound", "waterSound"}, -21.0, -19.0},
    };
    size_t covered = 2;  // the footsteps, measured against the music in a level
    for (auto& t : targets) {
        double quietest = 0, loudest = -100;
        for (auto& name : t.names) {
            SCOPED_TRACE(name);
            ++covered;
            ClipPtr c = Clips::Get(name);
            ASSERT_NE(c, nullptr);
            Loudness l = MeasureLoudness(*c, Expected().at(name) == Kind::Music);
            EXPECT_GE(l.integrated, t.lo) << t.group;
            EXPECT_LE(l.integrated, t.hi) << t.group;
            quietest = std::min(quietest, l.integrated);
            loudest = std::max(loudest, l.integrated);
        }
        if (std::string(t.group) == "music loops") {
            EXPECT_LE(loudest - quietest, 1.0) << "loops within 1 dB";
        }
    }
    EXPECT_EQ(covered, Clips::Names().size());
    for (auto& name : Clips::Names()) {
        SCOPED_TRACE(name);
        EXPECT_LE(MeasureLoudness(*Clips::Get(name), Expected().at(name) != Kind::Effect).truePeak, -1.0);
    }
}

// No DC in any clip (it wastes headroom and thumps when a clip starts or stops), and a
// one-shot starts and ends at zero, so firing it over silence does not click.
TEST(Clips, NoDcAndOneShotsStartAndEndAtZero) {
    test::TestWorld world;
    for (auto& [name, kind] : Expected()) {
        SCOPED_TRACE(name);
        ClipPtr c = Clips::Get(name);
        for (int ch = 0; ch < c->channels; ++ch) {
            auto x = Channel(*c, ch);
            double mean = 0;
            for (float v : x) mean += v;
            EXPECT_LT(std::fabs(mean / double(x.size())), 0.001) << "DC, channel " << ch;
            if (kind == Kind::Music || kind == Kind::Ambience) continue;
            EXPECT_LT(std::fabs(x.front()), 0.002f) << "first sample";
            EXPECT_LT(std::fabs(x.back()), 0.002f) << "last sample";
            float onset = 0;
            for (size_t i = 0; i < 11; ++i) onset = std::max(onset, std::fabs(x[i]));
            EXPECT_LT(onset, 0.05f) << "rises from zero over the first quarter millisecond";
        }
    }
}

// Share of a clip's energy below `low` Hz or above `high` Hz (fourth-order filters).
float Share(const AudioClip& c, float hz, bool below) {
    auto x = Channel(c, 0);
    synth::Biquad a, b;
    if (below) a.Lowpass(hz, 0.707f), b.Lowpass(hz, 0.707f);
    else a.Highpass(hz, 0.707f), b.Highpass(hz, 0.707f);
    double all = 0, part = 0;
    for (float v : x) {
        float y = b.Run(a.Run(v));
        all += double(v) * v;
        part += double(y) * y;
    }
    return all > 0 ? float(part / all) : 0.f;
}

// A big cat's roar carries its weight low; the swish and the score ticks are not hiss.
TEST(Clips, RoarHasBodyAndSwishesDoNotHiss) {
    test::TestWorld world;
    EXPECT_GT(Share(*Clips::Get("wolf_Roar"), 250.f, true), 0.25f) << "roar energy below 250 Hz";
    for (const char* name : {"jumpBtnSound", "cashCountSound"})
        EXPECT_LT(Share(*Clips::Get(name), 4000.f, false), 0.1f) << name << " energy above 4 kHz";
}

TEST(Clips, UnknownNameWarnsAndGivesNothing) {
    test::TestWorld world;
    EXPECT_EQ(Clips::Get("lionRoar"), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "lionRoar"));
    EXPECT_FALSE(Clips::Made("lionRoar"));
}

}  // namespace
}  // namespace prowl
