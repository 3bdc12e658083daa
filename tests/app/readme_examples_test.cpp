// The README's example runs, as a reader pastes them: each ends well and
// none writes into the player's own save folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// KL_ASSETS must name the folder without a trailing slash: parent_path of "x/assets/" is
// "x/assets" itself, not "x".
const fs::path sourceRoot = fs::path(KL_ASSETS).parent_path();

// The `build/kiraloom --headless` lines of the README's code blocks, but the
// usage line and the ones that need the account server running.
std::vector<std::string> exampleLines() {
    std::ifstream readme(sourceRoot / "README.md");
    std::vector<std::string> lines, block;
    bool inBlock = false, needsServer = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("```", 0) == 0) {
            // A block's lines count only once its closing fence is reached, so a `make serve`
            // anywhere in it also drops the examples gathered above that line.
            if (inBlock && !needsServer) lines.insert(lines.end(), block.begin(), block.end());
            inBlock = !inBlock;
            block.clear();
            needsServer = false;
            continue;
        }
        if (!inBlock) continue;
        if (line.find("make serve") != std::string::npos) needsServer = true;
        if (line.rfind("build/kiraloom --headless", 0) == 0 && line.find("FILE|-") == std::string::npos)
            block.push_back(line);
    }
    return lines;
}

// Single quotes keep the shell from expanding anything inside; a quote in the text closes, escapes
// and reopens them, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(Readme, ExampleRunsEndWellAndLeaveThePlayersSavesAlone) {
    const std::vector<std::string> lines = exampleLines();
    ASSERT_GE(lines.size(), 2u) << "the battle and arena walks at least";
    const fs::path scratch = fs::temp_directory_path() / ("kl-readme-" + std::to_string(::getpid()));
    const fs::path home = scratch / "data-home";
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        fs::remove_all(scratch);
        fs::create_directories(home);
        fs::create_directories(scratch / "tmp");
        // Only the program's path is swapped; pipes and redirections after it stay for the inner
        // shell to read.
        const std::string run = std::string(KL_BINARY) + line.substr(std::string("build/kiraloom").size());
        // The whole example is one quoted argument of `sh -c`, so every command in a pipeline gets
        // the changed environment. Unsetting KIRALOOM_DATA_DIR keeps a value from the developer's
        // shell out of the run, and starting in the source root lets relative paths resolve.
        const std::string command = "cd " + quoted(sourceRoot.string()) +
                                    " && env -u KIRALOOM_DATA_DIR XDG_DATA_HOME=" + quoted(home.string()) +
                                    " TMPDIR=" + quoted((scratch / "tmp").string()) + " sh -c " + quoted(run) +
                                    " >/dev/null 2>" + quoted((scratch / "err").string());
        const int status = std::system(command.c_str());
        std::ifstream err(scratch / "err");
        const std::string said((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        // std::system returns a wait status, so the exit code may be read only once WIFEXITED
        // holds.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        EXPECT_TRUE(fs::is_empty(home)) << "it wrote into the player's save folder";
    }
    fs::remove_all(scratch);
}

}  // namespace
