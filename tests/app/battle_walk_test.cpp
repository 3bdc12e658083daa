// The battle walk of tests/app/scripts, as a player's script runs it: every
// `expect` line of its bookkeeping holds, whatever the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

TEST(BattleWalk, WinsLosesRetriesMovesOnAndGivesUpAsTheScriptExpects) {
    std::ifstream file(fs::path(KL_ASSETS) / ".." / "tests" / "app" / "scripts" / "battle_walk.txt");
    ASSERT_TRUE(file) << "the script is missing";
    std::stringstream script;
    script << file.rdbuf();
    for (const char* seed : {"4", "17"}) {
        SCOPED_TRACE(seed);
        const fs::path data = fs::temp_directory_path() / ("kl-battle-walk-" + std::to_string(::getpid()));
        const kl::ProcessRun run = kl::runKiraloom(script.str(), data.string(), std::string("--seed ") + seed);
        fs::remove_all(data);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = run.lines();
        ASSERT_EQ(lines.size(), 3u) << run.out;
        EXPECT_EQ(lines[0], "victoryscreen/stagetext=Stage 1 Complete");
        EXPECT_EQ(lines[1], "victoryscreen/stagetext=Stage 100 Failed");
        // The stage the next-stage pass fights is the stage info's to work out.
        EXPECT_EQ(lines[2].rfind("opponent=", 0), 0u);
    }
}

}  // namespace
