// Dressing one full figure on the real catalogue and game.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "figure/figure_renderer.h"

namespace {

void BM_DressOneFigure(benchmark::State& state) {
    klbench::BenchGame b;
    b.toTitle();
    kl::Clip& holder = b.game().stage().root().addChild("FigureHolder", "benchfigure");
    int slot = 0;
    for (auto _ : state) {
        kl::dressFigure(b.game(), holder, kl::FigureSource::fromSlot(slot % 12 + 1), kl::FigureOptions{});
        ++slot;
    }
}
BENCHMARK(BM_DressOneFigure);

}  // namespace

BENCHMARK_MAIN();
