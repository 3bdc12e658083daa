// The arena walk script through the real executable: it stops with status 1
// at the first `expect` that fails, and prints the music each arena starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string here, which the test rejects before it starts
// the program.
std::string readScript() {
    std::ifstream in(fs::path(KL_ASSETS) / ".." / "tests" / "arena" / "arena_walk.txt");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ArenaWalk, ClaimsEntersEachArenaStepsCopiesSwitchesAndFights) {
    const std::string script = readScript();
    ASSERT_FALSE(script.empty());
    // The process id keeps the save data of two test runs at the same time apart.
    const fs::path data = fs::temp_directory_path() / ("kl-arena-walk-" + std::to_string(::getpid()));
    const ProcessRun run = runKiraloom(script, data.string());
    // Removed before the status is checked, because a failing ASSERT leaves the test at once.
    fs::remove_all(data);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = run.lines();
    std::vector<std::string> music;
    // The blank after myChannel keeps the numbered channels out, and rfind from position 0 matches
    // only at the start of a line.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(music),
                 [](const std::string& l) { return l.rfind("sound myChannel ", 0) == 0; });
    // The menu's music comes back between two arenas, so the walk goes through arenas 1, 3 and 2.
    EXPECT_EQ(music, (std::vector<std::string>{"sound myChannel menux 999", "sound myChannel battle2x 999",
                                               "sound myChannel menux 999", "sound myChannel battle1x 999",
                                               "sound myChannel menux 999", "sound myChannel battle3x 999"}));
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"opponent=99", "enemyhp=17100", "enemyatk=17014"}));
}

}  // namespace
}  // namespace kl
