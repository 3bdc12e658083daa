// A saved game across two runs of the real executable on one data
// directory, and what the files on disk hold afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/debug_log.h"
#include "platform/file_save_store.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

class SaveRoundTrip : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("kl-save-roundtrip-" + std::to_string(::getpid()));
    fs::path data = dir / "data";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run(const std::string& script, const int seed) {
        const fs::path in = dir / "script.txt", err = dir / "err.txt";
        std::ofstream(in) << script;
        const std::string cmd = std::string(KL_BINARY) + " --headless --seed " + std::to_string(seed) +
                                " --script - --data-dir " + data.string() + " < " + in.string() + " 2> " + err.string();
        FILE* pipe = ::popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        while (const size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        const int raw = ::pclose(pipe);
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out, read(err)};
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SaveRoundTrip, ASavedGameIsThereOnTheNextRunWithoutThePasswordInTheStore) {
    // Past the splash to the title, through the tutorial, a change, a request.
    const RunResult first =
        run("tick 150\n"
            "expect mapx 2\n"
            "set tutorial 22\n"
            "set o1 1234\n"
            "set passx secret1\n"
            "set savegame 2\n"
            "tick 2\n"
            "expect savegame 1\n"
            "get accountx\n"
            "quit\n",
            3);
    ASSERT_EQ(first.status, 0) << first.err;

    const RunResult second =
        run("tick 150\n"
            "get o1\n"
            "get passx\n"
            "get tutorial\n"
            "get firsttime\n"
            "get accountx\n"
            "quit\n",
            4);  // another seed, so the account number can only come from the store
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string account = first.out;  // "accountx=N\n"
    EXPECT_EQ(second.out, "o1=1234\npassx=secret1\ntutorial=22\nfirsttime=2\n" + account);

    kl::RecordingLog log;
    const kl::FileSaveStore saves(data.string(), log);
    const fs::path store = saves.pathFor("kiraloomsave");
    ASSERT_TRUE(fs::exists(store));
    EXPECT_NE(read(store).find("\"o1\""), std::string::npos);
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() == "credentials.json") continue;
        EXPECT_EQ(read(entry.path()).find("secret1"), std::string::npos) << entry.path();
    }
}

}  // namespace
