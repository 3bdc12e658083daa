// The whole studio as a player uses it, through the real executable: a
// six-place scene with flips, poses, a backdrop, typed bubbles and changed
// faces survives leaving the studio and a restart on the same data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

// Plays a long script through the real executable, then starts it again on the same data folder
// and checks that the scene is still there. The first run builds the scene, leaves the studio and
// returns; the second only enters the studio and reads the values back. Before each run,
// placeholders in the script are swapped for screenshot paths; the search resumes after the
// inserted text, so a path is not itself replaced, and the searched text must not be empty. Each
// run must exit with 0 before its output is read, line by line.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Compares whole lines, so extra text before or after the expected value counts as a miss.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(StudioScript, ASceneBuiltByAPlayerIsThereAfterLeavingAndAfterARestart) {
    // The process id keeps runs at the same time apart. Clearing the folder first matters because
    // an id can be reused, and a leftover save would change how the first run starts.
    const fs::path dir = fs::temp_directory_path() / ("kl-studio-scene-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    const std::vector<fs::path> shots{dir / "scene.png", dir / "view.png", dir / "restarted.png"};

    // The expected numbers follow from the steps. This layout starts place 1 with flip 1 and place
    // 4 with flip 2, so one tap each gives 2 and 1, while the untouched place 2 keeps 2. Two right
    // taps take bubble 2 and mouth 1 from 1 to 3. No command asks for a save, so the game has to
    // store all this by itself.
    const std::string build =
        "tick 150\n"
        "set tutorial 22\n"
        "tap touchx\n"
        "tick 40\n"
        "expect mapx 3\n"
        "tap bottombar/studiobt\n"
        "tick 40\n"
        "expect mapx 4\n"
        "tap topbar/scenebt\n"
        "tick 1\n"
        "tap scenex/amountbt66\n"
        "tick 2\n"
        "expect studioamount 6\n"
        "tap studio/poser1/flipbt\n"
        "tap studio/poser4/flipbt\n"
        "press studio/poser3/poserightbt\n"
        "tick 30\n"
        "release studio/poser3/poserightbt\n"
        "press studio/poser6/poseleftbt\n"
        "tick 8\n"
        "release studio/poser6/poseleftbt\n"
        "tick 1\n"
        "tap topbar/backdropbt\n"
        "tick 1\n"
        "tap backdrops/rightbta\n"
        "tap backdrops/rightbta\n"
        "tick 1\n"
        "tap backdrops/bgbt7\n"
        "tick 1\n"
        "tap backdrops/closebt\n"
        "tick 1\n"
        "tap topbar/chatbt\n"
        "tick 1\n"
        "tap chatgo/typebt1\n"
        "type Ready for the show?\n"
        "tick 1\n"
        "tap chatgo/typebt4\n"
        "type Ünïcode & \"quotes\" ✨\n"
        "tick 1\n"
        "tap chatgo/bubble2/rightbt\n"
        "tap chatgo/bubble2/rightbt\n"
        "tap chatgo/closebt\n"
        "tick 1\n"
        "tap topbar/facebt\n"
        "tick 2\n"
        "tap facego/face1/mouthrightbt\n"
        "tap facego/face1/mouthrightbt\n"
        "tap facego/face2/blushbt\n"
        "tap facego/face3/eyebrowbt\n"
        "tap facego/face5/eyeleftbt\n"
        "tap facego/closebt\n"
        "tick 2\n"
        "expect charflip1 2\n"
        "expect charflip2 2\n"
        "expect charflip4 1\n"
        "expect pose3 13\n"
        "expect pose6 26\n"
        "expect studiobg 53\n"
        "get chattext1\n"
        "get chattext4\n"
        "expect chatbubble2 3\n"
        "expect mouth1 3\n"
        "expect blush2 2\n"
        "expect eyebrows3 3\n"
        "expect eyes5 52\n"
        "shot SHOT1\n"
        "tap topbar/backbt\n"
        "tick 40\n"
        "expect mapx 3\n"
        "tap bottombar/studiobt\n"
        "tick 40\n"
        "expect mapx 4\n"
        "expect studioamount 6\n"
        "expect studioscene 27\n"
        "text studio/char1/char/chatx/chatx/chatx\n"
        "text studio/char4/char/chatx/chatx/chatx\n"
        "frame bgx\n"
        "tap topbar/viewbt\n"
        "tick 2\n"
        "shot SHOT2\n"
        "quit\n";
    const kl::ProcessRun first = kl::runKiraloom(
        replaced(replaced(build, "SHOT1", shots[0].string()), "SHOT2", shots[1].string()), data, "--seed 5");
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    const std::vector<std::string> seen = first.lines();
    // The text command prints the path, "=" and the text; this one is read after leaving the
    // studio and coming back.
    EXPECT_TRUE(has(seen, "studio/char1/char/chatx/chatx/chatx=Ready for the show?")) << first.out;
    EXPECT_TRUE(has(seen, "studio/char4/char/chatx/chatx/chatx=\u00dcn\u00efcode & \"quotes\" \u2728")) << first.out;
    // The chosen backdrop 53 is also the frame of bgx, so this checks the picture and not just the
    // stored number.
    EXPECT_TRUE(has(seen, "bgx frame=53 label=- visible=1")) << first.out;

    // Nothing here sets up the scene, so the values expected below can come only from the data
    // folder.
    const std::string restart =
        "tick 150\n"
        "expect mapx 2\n"
        "expect tutorial 22\n"
        "tap touchx\n"
        "tick 40\n"
        "tap bottombar/studiobt\n"
        "tick 40\n"
        "expect mapx 4\n"
        "expect studioscene 27\n"
        "expect studioamount 6\n"
        "expect studiobg 53\n"
        "expect charflip1 2\n"
        "expect charflip4 1\n"
        "expect pose3 13\n"
        "expect pose6 26\n"
        "expect chatbubble2 3\n"
        "expect mouth1 3\n"
        "expect blush2 2\n"
        "expect eyebrows3 3\n"
        "expect eyes5 52\n"
        "get chattext1\n"
        "get chattext4\n"
        "text studio/char4/char/chatx/chatx/chatx\n"
        "frame bgx\n"
        "shot SHOT3\n"
        "quit\n";
    // A different seed keeps a repeated random start from passing for restored data.
    const kl::ProcessRun second = kl::runKiraloom(replaced(restart, "SHOT3", shots[2].string()), data, "--seed 6");
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    const std::vector<std::string> again = second.lines();
    EXPECT_TRUE(has(again, "chattext1=Ready for the show?")) << second.out;
    EXPECT_TRUE(has(again, "studio/char4/char/chatx/chatx/chatx=\u00dcn\u00efcode & \"quotes\" \u2728")) << second.out;

    for (const fs::path& shot : shots) {
        // Asking for the size of a missing file would throw, so the check for existence has to
        // stop the test first.
        ASSERT_TRUE(fs::exists(shot)) << shot;
        EXPECT_GT(fs::file_size(shot), 20000u) << shot << " looks blank";
    }
    // A failed ASSERT returns before this line, so the folder and its screenshots then stay on
    // disk.
    fs::remove_all(dir);
}

}  // namespace
