// A pull of ten as the pull screen's entry makes it, on the real catalogue
// and game: the cost, ten draws with their counts and tallies, the ten balls
// and the machine set up for the reveal, the handlers wired and the save
// requested, as a share of one frame at 24 frames per second. It should
// stay within 1% of a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/browser.h"
#include "platform/debug_log.h"
#include "platform/fakes.h"
#include "platform/memory_save_store.h"
#include "platform/recording_audio.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 24;  // 41.7 ms

struct Bench {
    kl::RecordingLog log;
    kl::MemorySaveStore saves;
    kl::MemoryCredentials credentials;
    kl::FakeHttp http;
    kl::RecordingAudio audio;
    kl::FakeAdSdk ads;
    kl::QueuedTextInput text;
    kl::FixedOs os{kl::OsKind::Desktop};
    kl::RecordingBrowser browser;
    kl::Catalogue catalogue = kl::Catalogue::loadDirectory(kl::Catalogue::defaultDirectory() + "/catalogue");
    kl::Services services{saves, credentials, http, audio, ads, text, os, browser, log};
    std::unique_ptr<kl::Game> game;

    Bench() {
        kl::GameOptions options;
        options.seed = 1;
        options.assetsDir = kl::Catalogue::defaultDirectory();
        game = std::make_unique<kl::Game>(catalogue, services, options);
        game->start();
        for (int i = 0; i < 120 && game->state().mapx != 2; ++i) game->tick();
        game->state().tutorial = 22;
        game->stage().root().gotoAndStop("gacha");
    }
};

void BM_PullOfTen(benchmark::State& state) {
    Bench b;
    kl::GameState& gs = b.game->state();
    kl::Clip& main = b.game->stage().root();
    gs.gachapick = 2;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        gs.o[1] = 45;
        // The retry's way in: every arrival builds the pull screen afresh.
        main.gotoAndStop("gacharetry");
        benchmark::DoNotOptimize(gs.catgetN[10]);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double perPull = spent.count() / static_cast<double>(state.iterations());
    // 0.01 is 1% of the frame.
    state.counters["pull_us"] = perPull * 1e6;
    state.counters["frame_ratio"] = perPull / kFrameSeconds;
    if (gs.savegame != 2 || gs.o[1] != 0) state.SkipWithError("the pull was not bought");
}
BENCHMARK(BM_PullOfTen);

}  // namespace

BENCHMARK_MAIN();
