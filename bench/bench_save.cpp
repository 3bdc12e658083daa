// What a whole save costs (set the 759 keys, flush with backup and syncs)
// against the least any durable write of the same bytes can cost: write,
// fsync, rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug_log.h"
#include "platform/file_save_store.h"
#include "shell/saved_registry.h"

namespace {

using kl::Value;

class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kl-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Values like a played game's: small counters, nine-digit numbers, names and
// chat lines; `round` changes them so every save writes something new.
Value realisticValue(const kl::SavedKey& key, const int round) {
    switch (key.kind) {
        case kl::MemberKind::Text:
            if (key.name.rfind("chattext", 0) == 0) return "You're looking good today~ " + std::to_string(round);
            if (key.secret) return "";
            return "Kira " + std::to_string(round % 97);
        case kl::MemberKind::IntOrText:
            return key.name == "o17" ? Value("profile " + std::to_string(round)) : Value(round);
        case kl::MemberKind::Real:
            return 0.5 * round;
        case kl::MemberKind::Int:
            if (key.name == "accountx") return std::int64_t{100000000} + round;
            return static_cast<std::int64_t>((round + key.name.size()) % 40) - 1;
    }
    return round;
}

void setAll(kl::KeyValueStore& store, const int round) {
    for (const auto& key : kl::savedKeys()) store.set(key.name, realisticValue(key, round));
}

void bareWrite(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0 ||
        ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        throw std::runtime_error("bare write failed");
    }
}

void BM_WholeSave(benchmark::State& state) {
    ScratchDir dir;
    kl::RecordingLog log;
    kl::FileSaveStore saves(dir.path, log);
    kl::KeyValueStore& store = saves.open("kiraloomsave");
    int round = 0;
    for (auto _ : state) {
        setAll(store, ++round);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    state.counters["keys"] = static_cast<double>(store.keys().size());
}
BENCHMARK(BM_WholeSave)->Unit(benchmark::kMicrosecond);

void BM_BareWriteFsyncRename(benchmark::State& state) {
    ScratchDir dir;
    kl::RecordingLog log;
    kl::FileKeyValueStore store("kiraloomsave", dir.path + "/unused.json", dir.path, log);
    setAll(store, 1);
    const std::string bytes = store.serialize();
    const std::string path = dir.path + "/bare.json";
    for (auto _ : state) bareWrite(path, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMicrosecond);

// Both in the same loop, alternating, so disk weather hits them alike.
void BM_WholeSaveOverBareWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchDir dir;
    kl::RecordingLog log;
    kl::FileSaveStore saves(dir.path, log);
    kl::KeyValueStore& store = saves.open("kiraloomsave");
    const std::string barePath = dir.path + "/bare.json";
    Clock::duration saveTime{};
    Clock::duration bareTime{};
    int round = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        setAll(store, ++round);
        if (!store.flush()) state.SkipWithError("flush failed");
        const auto t1 = Clock::now();
        // The same bytes the save just wrote.
        state.PauseTiming();
        const std::string bytes = static_cast<kl::FileKeyValueStore&>(store).serialize();
        state.ResumeTiming();
        const auto t2 = Clock::now();
        bareWrite(barePath, bytes);
        const auto t3 = Clock::now();
        saveTime += t1 - t0;
        bareTime += t3 - t2;
    }
    const double n = static_cast<double>(state.iterations());
    const double saveUs = std::chrono::duration<double, std::micro>(saveTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["save_us"] = saveUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0 ? saveUs / bareUs : 0;
}
BENCHMARK(BM_WholeSaveOverBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
