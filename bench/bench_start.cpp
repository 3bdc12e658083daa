// The game as a player starts it, run as its own process through the
// headless runner: from start to the first frame drawn (a `shot` at once),
// against the same start with the art files away, so every look falls back
// to its shape as before the art came (within 2x); and the peak memory over
// a long walk through the screens with 120 shots (within 120 MiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the game headless on `script` in `dir`, with `assets` when given.
Run runGame(const fs::path& dir, const std::string& script, const std::string& assets = "") {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> args = {KL_KIRALOOM, "--headless", "--data-dir", data.string(), "--script", file.string()};
    if (!assets.empty()) args.insert(args.end(), {"--assets", assets});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return run;
}

struct WorkDir {
    fs::path path = fs::temp_directory_path() / ("kl_bench_start_" + std::to_string(::getpid()));
    WorkDir() { fs::create_directories(path); }
    ~WorkDir() { fs::remove_all(path); }
};

// The assets with an empty art folder: every file missing, every look its shape.
fs::path assetsWithoutArt(const fs::path& under) {
    const fs::path assets = under / "assets";
    fs::create_directories(assets / "art");
    for (const auto& entry : fs::directory_iterator(kl::Catalogue::defaultDirectory()))
        if (entry.path().filename() != "art")
            fs::create_symlink(fs::absolute(entry.path()), assets / entry.path().filename());
    return assets;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const WorkDir work;
    const fs::path shapes = assetsWithoutArt(work.path);
    const std::string script = "shot first.png\nquit\n";
    double art = 0, bare = 0;
    for (auto _ : state) {
        const Run a = runGame(work.path, script), b = runGame(work.path, script, shapes.string());
        if (!a.ok || !b.ok) {
            state.SkipWithError("the game did not run its script");
            return;
        }
        art += a.seconds;
        bare += b.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = art / n * 1e3;
    state.counters["shapes_ms"] = bare / n * 1e3;
    klbench::reportRatio(state, bare > 0 ? art / bare : 0, "the start with shapes (at most 2x)");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Creation and its pages, the studio with six figures, the pet screen, the
// gacha page, the arena and a stage, round and round: 120 shots.
std::string longWalk() {
    std::string s = "tick 150\nset tutorial 22\ntap touchx\ntick 90\n";
    const char* const round[] = {"shot c.png",
                                 "tap rightbar/hairbt",
                                 "tick 20",
                                 "shot h.png",
                                 "tap rightbar/clothesbt",
                                 "tick 20",
                                 "shot cl.png",
                                 "tap rightbar/petbt",
                                 "tick 20",
                                 "shot p.png",
                                 "tap char/backbt",
                                 "tick 20",
                                 "tap bottombar/studiobt",
                                 "tick 90",
                                 "tap topbar/scenebt",
                                 "tick 5",
                                 "tap scenex/amountbt66666",
                                 "tick 90",
                                 "shot s.png",
                                 "tap topbar/backbt",
                                 "tick 90",
                                 "shot b.png",
                                 "tap bottombar/petsbt",
                                 "tick 90",
                                 "shot pe.png",
                                 "tap leftside/gachabt",
                                 "tick 90",
                                 "shot g.png",
                                 "tap leftside/arenabt",
                                 "tick 90",
                                 "shot a.png",
                                 "tap arenabt1",
                                 "tick 90",
                                 "shot ar.png",
                                 "tap leftside/homebt",
                                 "tick 90"};
    for (int k = 0; k < 12; ++k)
        for (const char* line : round) (s += line) += '\n';
    return s + "quit\n";
}

void BM_PeakMemoryOverALongWalk(benchmark::State& state) {
    const WorkDir work;
    const std::string script = longWalk();
    Run run;
    for (auto _ : state) run = runGame(work.path, script);
    if (!run.ok) {
        state.SkipWithError("the game did not run its walk");
        return;
    }
    state.counters["peak_MiB"] = run.peakMiB;
    state.counters["walk_s"] = run.seconds;
    klbench::reportRatio(state, run.peakMiB / 120.0, "120 MiB");
}
BENCHMARK(BM_PeakMemoryOverALongWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
