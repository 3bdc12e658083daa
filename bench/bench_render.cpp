// Drawing the frames players see with SDL's software renderer at 1280x720,
// as a machine without a GPU does, and the headless runner's `shot`; each
// as a share of the 41.7 ms frame: warm within 0.1, a screen's first draw
// (its art files rasterised) within 1; a warm shot also as a ratio to drawing the
// same frame. The frames are drawn at the display quality the game asks for
// there, and the creation screen at both. A warm frame's `art_made` counts
// the art pictures it still drew (a moving figure turns to new angles) and
// `redrawn` the share of frames drawn twice for them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/renderer.h"
#include "bench_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using Walk = std::function<void(klbench::BenchGame&)>;

double secondsPer(const Clock::duration spent, const benchmark::State& state) {
    return std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
}

bool pictureReady(benchmark::State& state, const kl::Offscreen& picture) {
    if (!picture.ok()) state.SkipWithError(picture.error().c_str());
    return picture.ok();
}

// A frame as the window draws it: the tick, then the picture.
void renderOf(benchmark::State& state, const Walk& walk) {
    klbench::BenchGame b;
    walk(b);
    kl::Offscreen picture;
    if (!pictureReady(state, picture)) return;
    picture.draw(b.stage());  // the screen's first draw is measured on its own
    const long long madeBefore = picture.renderer()->madeArt(), redrawnBefore = picture.renderer()->redrawnFrames();
    Clock::duration spent{};
    for (auto _ : state) {
        b.tick();
        const auto t0 = Clock::now();
        picture.draw(b.stage());
        spent += Clock::now() - t0;
    }
    klbench::reportOfFrame(state, secondsPer(spent, state));
    const auto perFrame = [&state](const long long n) { return static_cast<double>(n) / state.iterations(); };
    // Art drawn afresh on a frame, as a moving figure turns to new angles.
    state.counters["art_made"] = perFrame(picture.renderer()->madeArt() - madeBefore);
    state.counters["redrawn"] = perFrame(picture.renderer()->redrawnFrames() - redrawnBefore);
    state.counters["looks"] = static_cast<double>(picture.renderer()->cachedLooks());
    state.counters["look_Mpx"] = static_cast<double>(picture.renderer()->cachedLookPixels()) / 1e6;
    state.counters["art"] = static_cast<double>(picture.renderer()->cachedArt());
    state.counters["art_Mpx"] = static_cast<double>(picture.renderer()->cachedArtPixels()) / 1e6;
}

// A screen's first draw: a fresh renderer draws every look and rasterises
// every art file it shows, as on arriving at a screen not seen before.
void firstDrawOf(benchmark::State& state, const Walk& walk) {
    klbench::BenchGame b;
    walk(b);
    Clock::duration spent{};
    for (auto _ : state) {
        kl::Offscreen picture;
        if (!pictureReady(state, picture)) return;
        const auto t0 = Clock::now();
        picture.draw(b.stage());
        spent += Clock::now() - t0;
    }
    klbench::reportOfFrame(state, secondsPer(spent, state));
}

void BM_RenderTitle(benchmark::State& state) {
    renderOf(state, [](klbench::BenchGame& b) { b.toTitle(); });
}
BENCHMARK(BM_RenderTitle)->Unit(benchmark::kMillisecond);

void BM_RenderCreation(benchmark::State& state) {
    renderOf(state, [](klbench::BenchGame& b) { b.toCreation(); });
}
BENCHMARK(BM_RenderCreation)->Unit(benchmark::kMillisecond);

// As after the hide-all blocker: the cheaper path.
void BM_RenderCreationLowQuality(benchmark::State& state) {
    renderOf(state, [](klbench::BenchGame& b) {
        b.toCreation();
        b.stage().requests.quality = "low";
    });
}
BENCHMARK(BM_RenderCreationLowQuality)->Unit(benchmark::kMillisecond);

void BM_RenderStudioSixFigures(benchmark::State& state) {
    renderOf(state, [](klbench::BenchGame& b) { b.toStudioWithSixFigures(); });
}
BENCHMARK(BM_RenderStudioSixFigures)->Unit(benchmark::kMillisecond);

void BM_RenderEditorPage(benchmark::State& state) {
    renderOf(state, [](klbench::BenchGame& b) { b.toEditorPage(); });
}
BENCHMARK(BM_RenderEditorPage)->Unit(benchmark::kMillisecond);

void toPetScreen(klbench::BenchGame& b) { b.toPetScreen(); }
void toGachaReveal(klbench::BenchGame& b) { b.toGachaReveal(); }
void toBattle(klbench::BenchGame& b) { b.toBattle(); }
void toTitle(klbench::BenchGame& b) { b.toTitle(); }
void toCreation(klbench::BenchGame& b) { b.toCreation(); }
void toStudioWithSixFigures(klbench::BenchGame& b) { b.toStudioWithSixFigures(); }
void toEditor(klbench::BenchGame& b) { b.toEditorPage(); }

// The screens drawn from art files, warm: each within a tenth of a frame.
BENCHMARK_CAPTURE(renderOf, PetScreen, toPetScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderOf, GachaReveal, toGachaReveal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderOf, Battle, toBattle)->Unit(benchmark::kMillisecond);

// Each screen's first draw within one frame.
BENCHMARK_CAPTURE(firstDrawOf, Title, toTitle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, Creation, toCreation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, EditorPage, toEditor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, StudioSixFigures, toStudioWithSixFigures)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, PetScreen, toPetScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, GachaReveal, toGachaReveal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstDrawOf, Battle, toBattle)->Unit(benchmark::kMillisecond);

// `shot` on the busiest screen: the runner keeps one picture for the run
// ("warm"); the first shot of a run draws every look afresh ("cold").
void shotOf(benchmark::State& state, const bool warm) {
    klbench::BenchGame b;
    b.toStudioWithSixFigures();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kl_bench_shot_" + std::to_string(::getpid()) + ".png")).string();
    kl::Offscreen kept;
    Clock::duration spent{};
    for (auto _ : state) {
        b.tick();
        std::string error;
        const auto t0 = Clock::now();
        const bool saved = warm ? kept.save(b.stage(), path, &error) : kl::saveScreenshot(b.stage(), path, &error);
        spent += Clock::now() - t0;
        if (!saved) state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    klbench::reportOfFrame(state, secondsPer(spent, state));
}

void BM_ShotWarm(benchmark::State& state) { shotOf(state, true); }
BENCHMARK(BM_ShotWarm)->Unit(benchmark::kMillisecond);

void BM_ShotCold(benchmark::State& state) { shotOf(state, false); }
BENCHMARK(BM_ShotCold)->Unit(benchmark::kMillisecond);

// A warm `shot` against drawing the same frame, paired in each iteration in
// alternating order so that load and caches fall on both alike.
void BM_ShotOverRender(benchmark::State& state, const Walk& walk) {
    klbench::BenchGame b;
    walk(b);
    kl::Offscreen picture;
    if (!pictureReady(state, picture)) return;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kl_bench_shot_pair_" + std::to_string(::getpid()) + ".png"))
            .string();
    std::string error;
    if (!picture.save(b.stage(), path, &error)) {  // the looks drawn, the file made
        state.SkipWithError(error.c_str());
        return;
    }
    Clock::duration shotTime{}, renderTime{};
    bool shotFirst = true;
    const auto shoot = [&] {
        const auto t0 = Clock::now();
        if (!picture.save(b.stage(), path, &error)) state.SkipWithError(error.c_str());
        shotTime += Clock::now() - t0;
    };
    const auto render = [&] {
        const auto t0 = Clock::now();
        picture.draw(b.stage());
        renderTime += Clock::now() - t0;
    };
    for (auto _ : state) {
        b.tick();
        if (shotFirst) {
            shoot();
            render();
        } else {
            render();
            shoot();
        }
        shotFirst = !shotFirst;
    }
    std::filesystem::remove(path);
    const double shotS = secondsPer(shotTime, state), renderS = secondsPer(renderTime, state);
    state.counters["shot_ms"] = shotS * 1e3;
    state.counters["render_ms"] = renderS * 1e3;
    klbench::reportRatio(state, renderS > 0 ? shotS / renderS : 0, "the render of the frame");
}

BENCHMARK_CAPTURE(BM_ShotOverRender, Creation, toCreation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShotOverRender, StudioSixFigures, toStudioWithSixFigures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
