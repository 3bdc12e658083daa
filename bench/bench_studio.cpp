// The studio with a full scene: six figures with bubbles over a backdrop.
// Its per-frame loop with a redraw, and the drawing of that scene into a
// 1280x720 picture, each as a share of one 24 fps frame (41.7 ms): the loop
// is to stay under 0.01 of it and the picture under 0.10.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/renderer.h"
#include "bench_game.h"
#include "rules/game_state.h"
#include "studio/studio_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
// Six characters with flips, bubbles and a backdrop, in the six-place layout.
struct Studio {
    klbench::BenchGame bench;
    kl::Game* game = &bench.game();

    Studio() {
        bench.toTitle();
        kl::GameState& gs = bench.gs();
        gs.tutorial = 22;
        gs.studioscene = 28;
        gs.studioamount = 6;
        gs.studiobg = 40;
        for (std::int64_t p = 1; p <= 6; ++p) {
            gs.studioslot[p] = p + 3;
            gs.charflip[p] = p % 2 + 1;
            gs.chattext[p] = "A line for place " + std::to_string(p) + ", long enough to wrap in its bubble";
        }
        bench.stage().root().gotoAndStop("studiogo");
        bench.tick(30);
    }
};

// The loop as it runs on the studio, with a redraw requested every frame.
void BM_StudioLoopWithRedraw(benchmark::State& state) {
    Studio s;
    Clock::duration spent{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.game->state().updatechar = 2;
        kl::loopcccaa(*s.game);
        spent += Clock::now() - t0;
    }
    klbench::reportOfFrame(state,
                           std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StudioLoopWithRedraw)->Unit(benchmark::kMicrosecond);

// The scene drawn into a picture, as `shot` and the window draw it.
void BM_StudioPicture(benchmark::State& state) {
    Studio s;
    if (SDL_Init(0) != 0) state.SkipWithError("SDL_Init failed");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* soft = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!soft) {
        state.SkipWithError("no software renderer");
        return;
    }
    Clock::duration spent{};
    {
        kl::Renderer renderer(soft);
        for (auto _ : state) {
            const auto t0 = Clock::now();
            renderer.draw(s.game->stage());
            SDL_RenderFlush(soft);
            spent += Clock::now() - t0;
        }
    }
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(surface);
    klbench::reportOfFrame(state,
                           std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StudioPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
