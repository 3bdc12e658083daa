// The look pages' walk-through script, run by the real executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

TEST(LookPagesScript, EachPageWritesThroughItsSecondPage) {
    std::ifstream in(std::string(KL_ASSETS) + "/../scripts/look_pages.script");
    ASSERT_TRUE(in) << "the script is missing";
    std::stringstream text;
    text << in.rdbuf();
    const fs::path dir = fs::temp_directory_path() / ("kl-look-pages-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string script = text.str();
    const std::string shot = "shot hair-page.png";
    // Only the file name of the screenshot is redirected, into the scratch directory. The
    // assertion guards the replace call, which throws when given npos as its position.
    const std::size_t at = script.find(shot);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, shot.size(), "shot " + (dir / "hair-page.png").string());

    // The data directory lies inside the scratch directory, so the single removal at the end
    // clears the screenshot and the saved data together.
    const ProcessRun run = runKiraloom(script, (dir / "data").string());
    EXPECT_EQ(run.status, 0) << run.err;
    // Compared as a whole, so order and count matter too. Apart from the first hair, the style
    // values belong to the third cell of a second page: pose 16 + 3 = 19, hair 20 + 3 + 1 = 24,
    // mouth 20 + 3 = 23.
    const std::vector<std::string> expected{
        "char/char/char/head/hair frame=13 label=- visible=1",
        "char/char/char frame=19 label=- visible=1",
        "char/char/char/head/hair frame=24 label=- visible=1",
        "char/pagenum=Page 2/5",
        "char/char/char/head/eye1 frame=19 label=- visible=1",
        "char/char/char/head/mouth frame=23 label=- visible=1",
        "char/char/char/head/shades frame=24 label=- visible=1",
        "char/char/char/head/shades2 frame=24 label=- visible=1",
    };
    EXPECT_EQ(run.lines(), expected);
    EXPECT_GT(fs::file_size(dir / "hair-page.png"), 0u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kl
