// A player's walk over the hub, through the real executable from a cold start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

// The scratch directory is named by process id, so parallel runs stay apart, and it is removed
// both before and after the run, so the executable starts without saved data and leaves none
// behind. Error text is appended as the last line: a failed status check can then print it, and
// unexpected error output breaks the exact line count below.
std::vector<std::string> runScript(const std::string& script, int& status) {
    const fs::path data = fs::temp_directory_path() / ("kl-hub-walk-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const kl::ProcessRun run = kl::runKiraloom(script, data.string(), "--seed 3");
    fs::remove_all(data);
    status = run.status;
    std::vector<std::string> lines = run.lines();
    if (!run.err.empty()) lines.push_back(run.err);
    return lines;
}

TEST(HubWalk, SlotTabsZoomHideAndOnToTheStudio) {
    std::string script =
        "tick 120\n"
        "tap touchx\n"
        "tick 40\n"
        "expect mapx 3\n"
        "set tutorial 22\n"
        "tick 1\n"
        "tap leftbar/slotbt3\n"
        "tick 1\n"
        "expect slot 3\n"
        "get hair3\n"
        "frame char/char/char/head/hair\n"
        "get armor3\n"
        "frame char/char/char/body\n";
    // Each tab adds one frame line to the output, so the order of names here fixes the order of
    // the expected pages further down.
    for (const char* tab :
         {"presetsbt", "bodybt", "hairbt", "facebt", "clothesbt", "hatsbt", "weaponbt", "capebt", "petbt", "profilebt"})
        script += std::string("tap rightbar/") + tab + "\ntick 1\nframe char\n";
    script +=
        "tap char/backbt\n"
        "tick 1\n"
        "frame char\n"
        "tap topbar/zoombt\n"
        "tick 1\n"
        "frame char\n"
        "tap topbar/hidebt\n"
        "tick 1\n"
        "frame topbar\n"
        "tapat 640 360\n"
        "tick 1\n"
        "frame topbar\n"
        "tap bottombar/studiobt\n"
        "tick 40\n"
        "expect mapx 4\n";
    int status = 0;
    const std::vector<std::string> out = runScript(script, status);
    ASSERT_EQ(status, 0) << (out.empty() ? "" : out.back());
    // Only the get and frame commands print when all goes well: four lines for slot 3, ten for the
    // tabs, then two for the panel and two for the top bar.
    ASSERT_EQ(out.size(), 18u);
    // The figure wears slot 3.
    const std::string hair = out[0].substr(out[0].find('=') + 1), armor = out[2].substr(out[2].find('=') + 1);
    // The expected frame is the text after the equals sign of the matching get line, so the stored
    // value and the drawn figure are compared without fixing either number here.
    EXPECT_EQ(out[1], "char/char/char/head/hair frame=" + hair + " label=- visible=1");
    EXPECT_EQ(out[3], "char/char/char/body frame=" + armor + " label=- visible=1");
    const char* pages[] = {"5 label=presets", "6 label=body",     "8 label=hair",   "9 label=eyes", "13 label=clothes",
                           "14 label=hats",   "15 label=weapons", "16 label=capes", "17 label=pet", "18 label=profile"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out[4 + i], std::string("char frame=") + pages[i] + " visible=1");
    EXPECT_EQ(out[14], "char frame=1 label=zoom1 visible=1");
    EXPECT_EQ(out[15], "char frame=2 label=zoom2 visible=1");
    // Hiding changes only the visibility: the bar stays on frame 1, and the tap on the bare stage
    // at 640, 360 brings it back.
    EXPECT_EQ(out[16], "topbar frame=1 label=- visible=0");
    EXPECT_EQ(out[17], "topbar frame=1 label=- visible=1");
}

}  // namespace
