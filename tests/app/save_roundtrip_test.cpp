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
#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

class SaveRoundTrip : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("kl-save-roundtrip-" + std::to_string(::getpid()));
    fs::path data = dir / "data";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    kl::ProcessRun run(const std::string& script, const int seed) {
        return kl::runKiraloom(script, data.string(), "--seed " + std::to_string(seed));
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SaveRoundTrip, ASavedGameIsThereOnTheNextRunWithoutThePasswordInTheStore) {
    // Past the splash to the title, through the tutorial, a change, a request.
    const kl::ProcessRun first =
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

    const kl::ProcessRun second =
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
