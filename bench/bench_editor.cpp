// One editor page redraw with its twenty thumbnails dressed, as a share of
// one frame (the target: at most 0.02 of it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_game.h"
#include "editor/editor_panel.h"
#include "platform/runtime/clip.h"

namespace {

void pageRedraw(benchmark::State& state, const std::int64_t custompage) {
    klbench::BenchGame b;
    b.toTitle();
    kl::Game& game = b.game();
    game.stage().root().gotoAndStop("play");
    const kl::PageSpec* const page = kl::findEditorPage(custompage);
    kl::Clip& panel = game.stage().root().child("char");
    panel.gotoAndStop(page->panelFrame);
    kl::GameState& gs = game.state();
    gs.custompage = custompage;
    std::int64_t n = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Another value each time, so that every pass really moves the clips.
        gs.haircolor[gs.slot] = n % 12 + 1;
        gs.presetpage = n % 2 + 1;
        kl::runPageDraw(game, panel, custompage);
        ++n;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // The time of one redraw over the time of one frame.
    const auto passes = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    klbench::reportOfFrame(state, spent.count() / passes);
}

void BM_HairPageRedraw(benchmark::State& state) { pageRedraw(state, 7); }
void BM_PresetsPageRedraw(benchmark::State& state) { pageRedraw(state, 5); }
BENCHMARK(BM_HairPageRedraw);
BENCHMARK(BM_PresetsPageRedraw);

}  // namespace

BENCHMARK_MAIN();
