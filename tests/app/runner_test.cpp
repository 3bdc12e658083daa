// The headless runner as a player's script sees it: the real executable,
// a script on standard input, its output and exit status.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

// The data directory carries the process number, so test binaries running at once keep apart.
// Calls within one process share the name, and deleting it after the run lets the next script
// start without saves.
kl::ProcessRun runScript(const std::string& script, const std::string& flags = "") {
    const fs::path data = fs::temp_directory_path() / ("kl-runner-" + std::to_string(::getpid()));
    const kl::ProcessRun run = kl::runKiraloom(script, data.string(), flags);
    fs::remove_all(data);
    return run;
}

// One script covers the quiet lines too: the comment and `set` print nothing, so five queries give
// five lines. `exists` answers 0 for an absent clip instead of failing. `frame nowhere` would stop
// the run with an error, so status 0 also proves that `quit` ends the script before it.
TEST(Runner, AnswersQueriesOneLineEach) {
    const kl::ProcessRun r = runScript(
        "# the boot frame before any tick\n"
        "frame /\n"
        "exists opening\n"
        "exists nothing/here\n"
        "get mapx\n"
        "set ontext 5\n"
        "get ontext\n"
        "quit\n"
        "frame nowhere\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "/ frame=1 label=- visible=1\n"
              "opening exists=1\n"
              "nothing/here exists=0\n"
              "mapx=1\n"
              "ontext=5\n");
}

TEST(Runner, StopsOnABadLineNamingIt) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"tick 1\nfly away\n", 2, "line 2: unknown command 'fly'"},
        {"tick x\n", 2, "line 1: tick count must be a whole number"},
        {"frame\n", 2, "line 1: no clip at ''"},
        {"tap no/such/clip\n", 2, "line 1: no clip at 'no/such/clip'"},
        {"set mapx lots\n", 2, "line 1: 'lots' does not fit member 'mapx'"},
        {"get nosuchmember\n", 2, "line 1: no member 'nosuchmember'"},
        {"\n\nexpect mapx 42\n", 1, "line 3: expected mapx=42, saw mapx=1"},
        // It would not end within a day.
        {"tick 100000001\n", 2, "line 1: tick count must be at most 100000000"},
    };
    for (const auto& c : cases) {
        const kl::ProcessRun r = runScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " said: " << r.err;
    }
}

// `data` is named but not created here, so its absence after a run shows that the options were
// refused before anything was written. The seed cases stand on both sides of the range: -1 is
// below it and 4294967296 is one past its top.
TEST(Runner, RefusesOptionsItCannotUseNamingThem) {
    const fs::path dir = fs::temp_directory_path() / ("kl-runner-options-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string data = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        // An empty directory would be the player's own saves.
        {{"--headless", "--script", "-", "--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--headless", "--script", dir.string(), "--data-dir", data},
         "cannot read the script " + dir.string() + ": it is a directory"},
        {{"--headless", "--script", (dir / "missing.txt").string(), "--data-dir", data},
         "cannot read the script " + (dir / "missing.txt").string()},
        {{"--headless", "--script", "", "--data-dir", data}, "--script needs a value, not an empty one"},
        {{"--headless", "--script", "-", "--data-dir", data, "--seed", "abc"},
         "--seed needs a whole number from 0 to 4294967295, not 'abc'"},
        {{"--headless", "--script", "-", "--data-dir", data, "--seed", "-1"}, "not '-1'"},
        {{"--headless", "--script", "-", "--data-dir", data, "--seed", "4294967296"}, "not '4294967296'"},
        {{"--headless", "--script", "-", "--data-dir", data, "--seed"}, "--seed needs a value"},
        {{"--headless", "--script", "-", "--data-dir", data, "--platform", "amiga"},
         "--platform is android, ios or desktop, not 'amiga'"},
        {{"--headless", "--script", "-", "--data-dir", data, "--fast"}, "unknown option '--fast'"},
        {{"--headless", "--data-dir", data}, "--headless needs --script"},
    };
    for (const auto& c : cases) {
        // The brackets make an empty argument visible in a failure: `--data-dir` with no text
        // after it shows as "[--data-dir] [] ".
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        // The script on standard input would print a `mapx=` line if it were run, which is what
        // gives the empty output below its meaning.
        const kl::ProcessRun r = kl::runKiraloomWith(c.args, "get mapx\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
        EXPECT_FALSE(fs::exists(data)) << "a refused run touches no data";
    }
    fs::remove_all(dir);
}

// `tree` lines by path: "frame=N taps=0|1".
std::map<std::string, std::string> treeOf(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> out;
    for (const auto& l : lines) {
        // Only the first space splits, so "touchx frame=1 taps=1" becomes the key "touchx" with
        // "frame=1 taps=1". A line without a space keeps its whole text as the key and an empty
        // value.
        const auto sp = l.find(' ');
        out[l.substr(0, sp)] = sp == std::string::npos ? "" : l.substr(sp + 1);
    }
    return out;
}

constexpr const char* toTitle = "tick 80\n";
constexpr const char* toCreation = "tick 80\ntap touchx\ntick 80\n";

TEST(Runner, TreeListsTheClipsOnShowWithTheirFramesAndTaps) {
    const kl::ProcessRun title = runScript(std::string(toTitle) + "tree\n");
    // The run must have succeeded before its lines are used, because `front()` on an empty list is
    // undefined.
    ASSERT_EQ(title.status, 0) << title.err;
    const auto shown = treeOf(title.lines());
    // The order is read from the raw lines, since the map sorts by path and forgets which came
    // first.
    EXPECT_EQ(title.lines().front().rfind("/ frame=", 0), 0u) << "the main movie first";
    EXPECT_EQ(shown.at("touchx"), "frame=1 taps=1");
    EXPECT_EQ(shown.at("charmain/char/weaponx").substr(0, 6), "frame=");
    // The figure's bubble is hidden on the title, and so is all it holds.
    EXPECT_FALSE(shown.contains("charmain/char/chatx"));
    // "charmain/char/weaponx" needs "charmain/char" in the list, and a path without a slash needs
    // "/". A visible clip under a hidden parent would break this.
    for (const auto& [path, rest] : shown) {
        if (path == "/") continue;
        const auto up = path.rfind('/');
        EXPECT_TRUE(shown.contains(up == std::string::npos ? "/" : path.substr(0, up))) << path << ": its parent";
    }
    // Each one listed says it is visible when asked on its own.
    std::string frames = toTitle;
    for (const auto& [path, rest] : shown) frames += "frame " + path + "\n";
    const kl::ProcessRun asked = runScript(frames);
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(asked.lines().size(), shown.size());
    for (const auto& line : asked.lines()) EXPECT_NE(line.find("visible=1"), std::string::npos) << line;

    // The fifth line fails on purpose. The tree printed by the fourth is still in the output, so
    // one run checks both the error and the subtree.
    const kl::ProcessRun creation = runScript(std::string(toCreation) + "tree bottombar\ntree nowhere\n");
    EXPECT_EQ(creation.status, 2);
    EXPECT_NE(creation.err.find("line 5: no clip at 'nowhere'"), std::string::npos) << creation.err;
    const auto bar = treeOf(creation.lines());
    EXPECT_EQ(bar.at("bottombar/studiobt"), "frame=1 taps=1");
    for (const auto& [path, rest] : bar) EXPECT_EQ(path.rfind("bottombar", 0), 0u) << path << " is not below it";
}

TEST(Runner, ShotOfTheBootFrameIsAPictureNotABlank) {
    const fs::path png = fs::temp_directory_path() / ("kl-boot-" + std::to_string(::getpid()) + ".png");
    const kl::ProcessRun r = runScript("shot " + png.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loaded picture may have another pixel layout. RGBA32 gives four bytes a pixel, which the
    // cast to `Uint32` below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    std::set<Uint32> colours;
    const auto* px = static_cast<const Uint32*>(s->pixels);
    // Every seventh pixel both ways gives 183 by 103 samples, enough to tell a drawn frame from a
    // flat one. `pitch` is a row's length in bytes and may include padding, so the row step is
    // `pitch / 4` and not the width.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) colours.insert(px[y * (s->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 3u);
    SDL_FreeSurface(s);
    fs::remove(png);
}

}  // namespace
