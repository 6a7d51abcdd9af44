// Stored settings as the game uses them: a file holding the game's keys (progress, stars,
// switches, the shop) plus a few dozen level records, in a directory on the disk the
// game would use (the settings directory's file system; /tmp may be memory).
// - FrameWithOneChange: an empty frame in which one key changes, so the end of the frame
//   writes the file (temporary file, fsync, rename, fsync of the directory).
// - Save: Prefs::Save() alone.
// - FrameWithoutChange: the same frame when nothing changed.
// Times are wall clock (fsync waits for the disk); max_ms is the slowest single one.
// Budget: a settings write never stalls a frame by more than 2 ms.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"

namespace {

using namespace prowl;
using Clock = std::chrono::steady_clock;

std::filesystem::path BenchDir() {
    std::filesystem::path base = Prefs::DefaultDirectory().parent_path();
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    if (ec) base = std::filesystem::temp_directory_path();
    return base / "prowl-bench-settings";
}

void Fill() {
    for (int i = 1; i <= 10; ++i) {
        Prefs::SetInt("Level" + std::to_string(i) + "Stars", i % 4);
        Prefs::SetInt("Level" + std::to_string(i) + "Best", 100 + i);
    }
    for (int i = 0; i < 20; ++i) Prefs::SetString("Note" + std::to_string(i), "value " + std::to_string(i));
    keys::Set(keys::TotalStars, 1200);
    keys::Set(keys::TotalLevelsUnlock, 4);
    Prefs::Save();
}

template <class Fn>
void Timed(benchmark::State& state, Fn&& fn) {
    Log::SetStderr(false);
    Engine::Get().Reset();
    Engine::Get().NewActiveScene("Bench");
    const auto dir = BenchDir();
    std::filesystem::remove_all(dir);
    Prefs::Open(dir);
    Fill();
    double worst = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fn(++n);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        worst = std::max(worst, s);
        state.SetIterationTime(s);
    }
    state.counters["max_ms"] = worst * 1e3;
    state.counters["writes"] = Prefs::writeCount();
    Prefs::Close();
    Engine::Get().Reset();
    std::filesystem::remove_all(dir);
}

void FrameWithOneChange(benchmark::State& state) {
    Timed(state, [](int n) {
        keys::Set(keys::TotalStars, n);
        Engine::Get().Frame(1.f / 60.f);
    });
}

void Save(benchmark::State& state) {
    Timed(state, [](int) { Prefs::Save(); });
}

void FrameWithoutChange(benchmark::State& state) {
    Timed(state, [](int) { Engine::Get().Frame(1.f / 60.f); });
}

}  // namespace

BENCHMARK(FrameWithOneChange)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(Save)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FrameWithoutChange)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
