// One tick of the screens players sit on, through the game itself: the
// title, the creation screen, the studio with six figures, and a redraw with
// an editor page open. Each is reported as a share of the 41.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench_game.h"

namespace {

using Clock = std::chrono::steady_clock;

void tickOf(benchmark::State& state, const std::function<void(klbench::BenchGame&)>& walk,
            const std::function<void(klbench::BenchGame&)>& beforeTick = {}) {
    klbench::BenchGame b;
    walk(b);
    Clock::duration spent{};
    for (auto _ : state) {
        if (beforeTick) beforeTick(b);
        const auto t0 = Clock::now();
        b.game().tick();
        spent += Clock::now() - t0;
    }
    klbench::reportOfFrame(state,
                           std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations()));
}

void BM_TickTitle(benchmark::State& state) {
    tickOf(state, [](klbench::BenchGame& b) { b.toTitle(); });
}
BENCHMARK(BM_TickTitle);

void BM_TickCreation(benchmark::State& state) {
    tickOf(state, [](klbench::BenchGame& b) { b.toCreation(); });
}
BENCHMARK(BM_TickCreation);

void BM_TickStudioSixFigures(benchmark::State& state) {
    tickOf(state, [](klbench::BenchGame& b) { b.toStudioWithSixFigures(); });
}
BENCHMARK(BM_TickStudioSixFigures);

// A control of the page asks for a redraw; the next tick redraws the figure and the page.
void BM_RedrawEditorPage(benchmark::State& state) {
    tickOf(
        state, [](klbench::BenchGame& b) { b.toEditorPage(); }, [](klbench::BenchGame& b) { b.gs().updatechar = 2; });
}
BENCHMARK(BM_RedrawEditorPage);

}  // namespace

BENCHMARK_MAIN();
