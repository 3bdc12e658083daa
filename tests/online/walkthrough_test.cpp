// The online walk-through script, run by the real executable against the
// real server, as a player would with `make serve`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "online_flow.h"
#include "support/kiraloom_process.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

TEST(OnlineScript, UploadResetRestoreShareImportAndRedeem) {
    std::ifstream in(std::string(KL_ASSETS) + "/../scripts/online.script");
    ASSERT_TRUE(in) << "the script is missing";
    std::stringstream script;
    script << in.rdbuf();
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);
    // Twice: the second run overwrites the account with its own password
    // and finds its first character code taken.
    for (int run = 1; run <= 2; ++run) {
        const fs::path dir =
            fs::temp_directory_path() / ("kl-online-" + std::to_string(::getpid()) + "-" + std::to_string(run));
        fs::remove_all(dir);
        const ProcessRun result = runKiraloom(script.str(), dir.string(), "--seed 21");
        EXPECT_EQ(result.status, 0) << "run " << run << "\n" << result.out << result.err << server.errors();
        EXPECT_NE(result.out.find("Your game is restored"), std::string::npos) << run;
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace kl
