// A whole save of the game (every saved key written, flushed with its backup
// and syncs) against the least any durable write of the same bytes costs:
// write, fsync, rename, fsync of the folder. Paired in each iteration, in
// alternating order, so the disk's weather hits both alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../tests/platform/temp_dir_support.h"
#include "bench_game.h"
#include "game/save_game.h"
#include "platform/services/file_save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

void bareDurableWrite(const std::string& folder, const std::string& bytes) {
    const std::string path = folder + "/bare.json", temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0)
        throw std::runtime_error("bare write failed");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) throw std::runtime_error("folder sync failed");
}

void BM_WholeSaveOverBareWrite(benchmark::State& state) {
    const kl::test::TempDir dir;
    klbench::BenchGame b(dir.path());
    b.toCreation();
    kl::GameState& gs = b.gs();
    auto& store = static_cast<kl::FileKeyValueStore&>(b.saves().open(kl::kSaveStoreName));
    Clock::duration saveTime{}, bareTime{};
    std::int64_t round = 0;
    gs.savegame = 2;
    kl::loopsave(b.game());
    // The bytes of the latest save: this round's when the save went first, the
    // last round's (one digit apart) when the bare write goes first.
    std::string bytes = store.serialize();
    const auto save = [&] {
        const auto t0 = Clock::now();
        kl::loopsave(b.game());
        saveTime += Clock::now() - t0;
        if (gs.savegame != 1) state.SkipWithError("the save failed");
        bytes = store.serialize();
    };
    const auto bare = [&] {
        const auto t0 = Clock::now();
        bareDurableWrite(dir.path(), bytes);
        bareTime += Clock::now() - t0;
    };
    for (auto _ : state) {
        // Something new to write, as a played game always has.
        gs.namex[1] = "Kira " + std::to_string(1000000 + ++round);
        gs.savegame = 2;
        if (round % 2 == 0) {
            save();
            bare();
        } else {
            bare();
            save();
        }
    }
    const double n = static_cast<double>(state.iterations());
    const double saveUs = std::chrono::duration<double, std::micro>(saveTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["save_us"] = saveUs;
    state.counters["bare_us"] = bareUs;
    state.counters["bytes"] = static_cast<double>(store.serialize().size());
    klbench::reportRatio(state, bareUs > 0 ? saveUs / bareUs : 0, "the bare durable write");
}
BENCHMARK(BM_WholeSaveOverBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
