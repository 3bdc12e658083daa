// The outfit pages' walk-through script and its restart, run by the real
// executable on one data directory.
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

// A file that cannot be opened gives an empty string and no error here, so the caller has to
// notice. The first run does so through its search for the shot line.
std::string scriptText(const std::string& name) {
    std::ifstream in(std::string(KL_ASSETS) + "/../scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutfitPagesScript, ACharacterDressedOnEveryOutfitPageComesBackAfterARestart) {
    // The process id keeps parallel runs apart, and the clearing below drops leftovers of an
    // earlier process that had the same id.
    const fs::path dir = fs::temp_directory_path() / ("kl-outfit-pages-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = scriptText("outfit_pages.script");
    const std::string shot = "shot card-view.png";
    const std::size_t at = script.find(shot);
    // This has to end the test, because replacing at npos would throw std::out_of_range.
    ASSERT_NE(at, std::string::npos) << "the script is missing or lost its shot";
    // Sends the picture into the scratch directory, where its size can be checked and the final
    // clearing removes it.
    script.replace(at, shot.size(), "shot " + (dir / "card-view.png").string());

    // Quotes, accents, and the field's full 24 characters.
    const std::string name = "\"Zoë\" of the Ōkami clan!";
    // The name has 24 characters but 26 bytes in UTF-8, since ë and Ō take two each, so a limit
    // counted in bytes would cut it. The data subdirectory is what the two runs share.
    const ProcessRun dressed = runKiraloom(script, (dir / "data").string());
    ASSERT_EQ(dressed.status, 0) << dressed.err;
    // The whole output is compared, so order and repeats count: pet is hidden at its first reading
    // and visible at its second. Another print in the script needs another line here.
    const std::vector<std::string> expected{
        "char/pagenum=Page 2/4",
        "char/char/char/body frame=119 label=- visible=1",
        "char/char/char/head/hat frame=22 label=- visible=1",
        "char/char/char/head/hat2 frame=116 label=- visible=1",
        "char/elementa=FIRE",
        "char/elementa=DARKNESS",
        "char/char/char/weapon frame=7 label=- visible=1",
        "char/char/char/weaponx frame=18 label=- visible=1",
        "char/char/char/cape frame=3 label=- visible=1",
        "char/char/char/cape2 frame=80 label=- visible=1",
        "char/lockx15 frame=1 label=- visible=1",
        "char/char/backpet frame=7 label=- visible=1",
        "char/char/pet frame=7 label=- visible=0",
        "char/char/midpet frame=7 label=- visible=1",
        "char/char/pet frame=7 label=- visible=1",
        "char/pagenum=Page 12/18",
        "bgx frame=104 label=- visible=1",
        "rarity1=2",
        "char/elementx=LIGHT",
        "namex1=" + name,
        "char/namexx=" + name,
        "numbers/armor=119",
        "numbers/hatx=116",
        "numbers/wp=104",
        "char/charname/charname/namex=" + name,
        "char/stars frame=2 label=- visible=1",
        "char frame=1 label=zoom1 visible=1",
    };
    EXPECT_EQ(dressed.lines(), expected);
    EXPECT_GT(fs::file_size(dir / "card-view.png"), 0u);

    // A new process remembers nothing of the first, so what it prints about the character has to
    // come from the data directory.
    const ProcessRun again = runKiraloom(scriptText("outfit_restart.script"), (dir / "data").string());
    ASSERT_EQ(again.status, 0) << again.err;
    const std::vector<std::string> restored{
        "namex1=" + name,
        "armor1=119",
        "armorcolor1=3",
        "hat1=22",
        "hatx1=116",
        "weapon1=7",
        "weaponx1=18",
        "cape1=3",
        "capex1=80",
        "pet1=7",
        "peton1=1",
        "wallpaper1=104",
        "rarity1=2",
        "element1=4",
        "char/char/char/body frame=119 label=- visible=1",
        "char/char/char/head/hat2 frame=116 label=- visible=1",
        "char/char/char/weaponx frame=18 label=- visible=1",
        "char/char/char/cape2 frame=80 label=- visible=1",
        "char/char/pet frame=7 label=- visible=1",
        "bgx frame=104 label=- visible=1",
    };
    EXPECT_EQ(again.lines(), restored);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kl
