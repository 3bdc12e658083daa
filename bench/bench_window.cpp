// The real game in its window, drawn with SDL's software renderer on the X
// server of the run (`make bench` starts one with xvfb-run): the process's CPU
// time per second of play on a still title and creation screen (to stay under
// 0.10 of one core) and on the studio with six figures (under 0.15), and the
// time and peak memory from start to the first frame shown (150 ms, 80 MiB).
// Each is reported as a ratio to its target. The screens are reached as a
// player does, with the pointer, on a data folder a headless run prepared.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_game.h"

// Last: Xlib defines words such as None as macros, which the game's headers use.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
// clang-format on

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double startTargetMs = 150, startTargetMiB = 80;
constexpr double stillTarget = 0.10, studioTarget = 0.15;
constexpr auto measured = 3s;  // of play per screen
constexpr auto settling = 4s;  // for a screen's entry and fade to end

// Runs a program with these arguments and environment; returns its pid.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& errFile) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The highest resident size the process has had, in MiB.
double peakMiB(const pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The CPU time of every thread of the process so far.
double cpuSeconds(const pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0)
        throw std::runtime_error("cannot read the game's CPU time");
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Where a player clicks for each step, taken from the same game walked there
// in this process.
struct Clicks {
    kl::Box touchx, studiobt;
    Clicks() {
        klbench::BenchGame bench;
        bench.toTitle();
        touchx = box(bench, "touchx");
        bench.toCreation();
        studiobt = box(bench, "bottombar/studiobt");
    }
    static kl::Box box(klbench::BenchGame& bench, const std::string& path) {
        kl::Clip* c = bench.stage().root().tryFind(path);
        if (!c) throw std::runtime_error("no clip at " + path);
        return c->stageBox();
    }
};

// One game in its window on a fresh data folder.
class WindowGame {
public:
    // `prepare` is a headless script run on the folder first.
    explicit WindowGame(const std::string& prepare = "") : dir_(fs::temp_directory_path() / folderName()) {
        fs::create_directories(dir_);
        if (!prepare.empty()) {
            std::ofstream(dir_ / "prepare.txt") << prepare;
            const pid_t p = spawn({KL_KIRALOOM, "--headless", "--script", (dir_ / "prepare.txt").string(), "--data-dir",
                                   (dir_ / "data").string()},
                                  {}, (dir_ / "prepare.err").string());
            if (exitStatus(p) != 0) throw std::runtime_error("the headless preparation failed");
        }
        const auto t0 = Clock::now();
        pid_ = spawn({KL_KIRALOOM, "--debug", "--data-dir", (dir_ / "data").string()}, {"SDL_RENDER_DRIVER=software"},
                     (dir_ / "window.err").string());
        // The window says in the debug log when it shows its first frame.
        while (slurp(dir_ / "window.err").find("window: first frame shown") == std::string::npos) {
            if (Clock::now() - t0 > 20s || waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the window showed no frame: " + slurp(dir_ / "window.err"));
            }
            std::this_thread::sleep_for(200us);
        }
        startMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        startMiB = peakMiB(pid_);
        display_ = XOpenDisplay(nullptr);
        if (!display_) throw std::runtime_error("no X display");
    }

    ~WindowGame() {
        if (display_) XCloseDisplay(display_);
        // The window's close: SDL turns the signal into a quit.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            exitStatus(pid_);
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The process's share of one core over `span` of play.
    double cpuShare(const Clock::duration span) const {
        const double c0 = cpuSeconds(pid_);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(span);
        const double c1 = cpuSeconds(pid_);
        return (c1 - c0) / std::chrono::duration<double>(Clock::now() - t0).count();
    }

    // A click at the centre of a stage box; the window fills a 1280x720
    // screen or sits at its centre.
    void click(const kl::Box& b) {
        const int screen = DefaultScreen(display_);
        const int left = (DisplayWidth(display_, screen) - 1280) / 2;
        const int top = (DisplayHeight(display_, screen) - 720) / 2;
        XTestFakeMotionEvent(display_, screen, left + static_cast<int>(b.x + b.w / 2),
                             top + static_cast<int>(b.y + b.h / 2), 0);
        XFlush(display_);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XFlush(display_);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(display_, 1, False, 0);
        XFlush(display_);
    }

    fs::file_time_type savedAt() const {
        std::error_code ec;
        return fs::last_write_time(dir_ / "data" / "kiraloomsave.json", ec);
    }

    double startMs = 0, startMiB = 0;

private:
    static std::string folderName() {
        static int n = 0;
        return "kl-bench-window-" + std::to_string(getpid()) + "-" + std::to_string(++n);
    }
    static int exitStatus(const pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no X display: run under xvfb-run (make bench does)");
    return false;
}

void reportShare(benchmark::State& state, const char* screen, const double share, const double target) {
    state.counters["core_share"] = share;
    state.counters["of_target"] = share / target;
    char label[128];
    std::snprintf(label, sizeof label, "%s: %.1f%% of a core, %.2fx the %.0f%% target", screen, share * 100,
                  share / target, target * 100);
    state.SetLabel(label);
}

// A fresh start each time: from the process starting to its first frame shown.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    double ms = 0, mib = 0;
    for (auto _ : state) {
        const WindowGame game;
        ms += game.startMs;
        mib = std::max(mib, game.startMiB);
        state.SetIterationTime(game.startMs / 1000);
    }
    ms /= static_cast<double>(state.iterations());
    state.counters["start_ms"] = ms;
    state.counters["of_ms_target"] = ms / startTargetMs;
    state.counters["peak_MiB"] = mib;
    state.counters["of_MiB_target"] = mib / startTargetMiB;
    char label[112];
    std::snprintf(label, sizeof label, "%.0f ms (%.2fx the %.0f ms target), %.0f MiB (%.2fx the %.0f MiB target)", ms,
                  ms / startTargetMs, startTargetMs, mib, mib / startTargetMiB, startTargetMiB);
    state.SetLabel(label);
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The tutorial done and six figures in the studio, saved, so that the window
// gets there with two clicks.
constexpr const char* studioOfSix =
    "tick 80\ntap touchx\ntick 80\nset tutorial 22\ntick 30\ntap bottombar/studiobt\ntick 80\n"
    "tap topbar/scenebt\ntick 5\ntap scenex/amountbt66666\ntick 80\nexpect studioamount 6\n";

// A screen reached in a fresh window, then left alone.
void BM_WindowStill(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    const Clicks clicks;
    WindowGame game(studioOfSix);
    struct Step {
        const char* name;
        const kl::Box* click;
        double target;
    };
    const Step steps[] = {{"title", nullptr, stillTarget},
                          {"creation", &clicks.touchx, stillTarget},
                          {"studio with six figures", &clicks.studiobt, studioTarget}};
    const Step& step = steps[state.range(0)];
    for (int i = 0; i <= state.range(0); ++i) {
        const auto saved = game.savedAt();
        if (steps[i].click) game.click(*steps[i].click);
        std::this_thread::sleep_for(settling);
        // Both screens save on entry: an unchanged save is a click that missed.
        if (steps[i].click && game.savedAt() == saved) {
            state.SkipWithError((std::string("the window never showed the ") + steps[i].name).c_str());
            return;
        }
    }
    double share = 0;
    for (auto _ : state) {
        share = game.cpuShare(measured);
        state.SetIterationTime(std::chrono::duration<double>(measured).count());
    }
    reportShare(state, step.name, share, step.target);
}
// The title, the creation screen, the studio.
BENCHMARK(BM_WindowStill)->DenseRange(0, 2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
