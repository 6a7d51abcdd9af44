// Time to make clips by code: what the first use of each costs at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "content/clip_recipes.hpp"
#include "content/clips.hpp"
#include "sound/synth.hpp"

namespace {

prowl::ClipPtr Make(const std::string& name) {
    prowl::synth::DenormalGuard guard;
    if (auto c = prowl::ComposeMusic(name)) return c;
    return prowl::MakeEffect(name);
}

void BM_MakeClip(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(Make(name));
}
BENCHMARK_CAPTURE(BM_MakeClip, menuMusic, "menuMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, ingameMusic, "ingameMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, gameComplete, "gameComplete")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, rainSound, "rainSound")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, wolf_Roar, "wolf_Roar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeClip, btnClickSound, "btnClickSound")->Unit(benchmark::kMillisecond);

// Every clip the game names, as Clips::Preload makes them.
void BM_MakeAllClips(benchmark::State& state) {
    for (auto _ : state)
        for (auto& n : prowl::Clips::Names()) benchmark::DoNotOptimize(Make(n));
}
BENCHMARK(BM_MakeAllClips)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
