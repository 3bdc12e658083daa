// One level pass (the player and all 120 pets: levels, stats, totals) as a
// share of one frame at 24 frames per second. The pass runs on two frames
// per request; it should stay within 1% of a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "progression/pet_stats.h"
#include "progression/pet_tier_table.h"
#include "shell/game_state.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 24;  // 41.7 ms

// A played game: every pet owned, spread over the levels and limit breaks.
kl::GameState playedGame() {
    kl::GameState gs;
    kl::applyBootDefaults(gs);
    gs.xp = 123'456'789;
    for (std::int64_t i = 1; i <= kl::kPetCount; ++i) {
        gs.xpN[i] = i * 211'111;
        gs.cN[i] = i % 50;
        gs.pethp[i] = 1 + i % 7;
        gs.petatk[i] = 1 + i % 5;
    }
    return gs;
}

void BM_LevelPass(benchmark::State& state) {
    kl::GameState gs = playedGame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gs.xp += 1;  // a fresh total each time, as after a win
        kl::recomputeLevels(gs);
        benchmark::DoNotOptimize(gs.totalhp);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double perPass = spent.count() / static_cast<double>(state.iterations());
    // 0.01 is 1% of the frame.
    state.counters["pass_us"] = perPass * 1e6;
    state.counters["frame_ratio"] = perPass / kFrameSeconds;
}
BENCHMARK(BM_LevelPass);

}  // namespace

BENCHMARK_MAIN();
