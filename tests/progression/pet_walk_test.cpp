// The pet walk script on the real executable: levels, stats and totals as
// the checker values give them, equip, the gem track and the level bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/kiraloom_process.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

TEST(PetWalk, TheScriptSeesTheCheckerValues) {
    // The script lives beside this test in the source tree.
    const fs::path path = fs::path(KL_ASSETS).parent_path() / "tests" / "progression" / "pet_walk.script";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream script;
    script << in.rdbuf();
    const fs::path data = fs::temp_directory_path() / ("kl-petwalk-" + std::to_string(::getpid()));
    const ProcessRun run = runKiraloom(script.str(), data.string());
    fs::remove_all(data);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{
                               "petshow/levelx=Lv.2/400",
                               "petshow/lbx=LB.0/600",
                               "petshow/bonusx=Bonus +0%",
                               "petshow/xpx=XP:0/15",
                               "petshow/hpx=6",
                               "petshow/atkx=4",
                               "petshow/totalhpx=33",
                               "petshow/totalatkx=27",
                               "equippetbt frame=1 label=- visible=1",
                               "equippetbt frame=2 label=- visible=1",
                               "petshow/lbx=LB.10/600",
                               "petshow/bonusx=Bonus +3%",
                               "topbar/xpbar/lvlx=Lv.10",
                           }));
}

}  // namespace
}  // namespace kl
