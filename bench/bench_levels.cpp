// The level loop's pass (the player and all 120 pets: levels, stats,
// totals) as a share of one frame at 24 frames per second. A request gives
// a pass on each of two frames; each pass should stay within 1% of a frame
// (frame_ratio at most 0.01).
#include <benchmark/benchmark.h>

#include <chrono>

#include "rules/game_state.h"
#include "rules/level_table.h"
#include "rules/pet_stats.h"
#include "rules/pet_tier_table.h"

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

// The longest searches: every total at the top of its scale.
kl::GameState finishedGame() {
    kl::GameState gs = playedGame();
    gs.xp = kl::kPlayerXpCap;
    for (std::int64_t i = 1; i <= kl::kPetCount; ++i) {
        gs.xpN[i] = kl::PetTierTable::ofPet(i).xpCap;
        gs.cN[i] = kl::PetTierTable::ofPet(i).limitBreakCap;
    }
    return gs;
}

void reportShareOfFrame(benchmark::State& state, const std::chrono::steady_clock::time_point start) {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double perPass = spent.count() / static_cast<double>(state.iterations());
    state.counters["pass_us"] = perPass * 1e6;
    state.counters["frame_ratio"] = perPass / kFrameSeconds;
}

void BM_LevelPass(benchmark::State& state) {
    kl::GameState gs = playedGame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gs.xp += 1;  // a fresh total each time, as after a win
        kl::recomputeLevels(gs);
        benchmark::DoNotOptimize(gs.totalhp);
    }
    reportShareOfFrame(state, start);
}
BENCHMARK(BM_LevelPass);

// One frame of `levelloop` with a pass pending, as the running game makes it.
void BM_LevelLoopFrame(benchmark::State& state) {
    kl::GameState gs = finishedGame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gs.updatelevel = 2;
        benchmark::DoNotOptimize(kl::serveLevelRequest(gs));
        benchmark::DoNotOptimize(gs.totalatk);
    }
    reportShareOfFrame(state, start);
}
BENCHMARK(BM_LevelLoopFrame);

}  // namespace

BENCHMARK_MAIN();
