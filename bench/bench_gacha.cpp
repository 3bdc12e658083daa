// A pull of ten as the pull screen's entry makes it, on the real catalogue
// and game: the cost, ten draws with their counts and tallies, the ten balls
// and the machine set up for the reveal, the handlers wired and the save
// requested. It should stay within 1% of a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_game.h"

namespace {

void BM_PullOfTen(benchmark::State& state) {
    klbench::BenchGame b;
    b.toCreation();
    kl::GameState& gs = b.gs();
    kl::Clip& main = b.stage().root();
    main.gotoAndStop("gacha");
    gs.gachapick = 2;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gs.o[1] = 45;
        // The retry's way in: every arrival builds the pull screen afresh.
        main.gotoAndStop("gacharetry");
        benchmark::DoNotOptimize(gs.catgetN[10]);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    klbench::reportOfFrame(state, spent.count() / static_cast<double>(state.iterations()));
    if (gs.savegame != 2 || gs.o[1] != 0) state.SkipWithError("the pull was not bought");
}
BENCHMARK(BM_PullOfTen);

}  // namespace

BENCHMARK_MAIN();
