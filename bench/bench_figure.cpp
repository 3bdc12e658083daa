// Dressing one full figure on the real catalogue and game.
#include <benchmark/benchmark.h>

#include <memory>

#include "creation/figure_renderer.h"
#include "platform/debug_log.h"
#include "platform/offline_services.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace {

struct Bench {
    kl::RecordingLog log;
    kl::OfflineServices offline{log};
    kl::Catalogue catalogue = kl::Catalogue::loadDirectory(kl::Catalogue::defaultDirectory() + "/catalogue");
    std::unique_ptr<kl::Game> game;

    Bench() {
        kl::GameOptions options;
        options.seed = 1;
        options.assetsDir = kl::Catalogue::defaultDirectory();
        game = std::make_unique<kl::Game>(catalogue, offline.services, options);
        game->start();
        for (int i = 0; i < 120 && game->state().mapx != 2; ++i) game->tick();
    }
};

void BM_DressOneFigure(benchmark::State& state) {
    Bench b;
    kl::Clip& holder = b.game->stage().root().addChild("FigureHolder", "benchfigure");
    int slot = 0;
    for (auto _ : state) {
        kl::dressFigure(*b.game, holder, kl::FigureSource::fromSlot(slot % 12 + 1), kl::FigureOptions{});
        ++slot;
    }
}
BENCHMARK(BM_DressOneFigure);

}  // namespace

BENCHMARK_MAIN();
