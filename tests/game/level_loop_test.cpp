// The level loop in a running game: attached by the creation screen, it
// serves each request with two passes on whatever screen is shown.
#include <gtest/gtest.h>

#include "game/screen_table.h"
#include "rules/level_table.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

TEST(LevelLoop, ServesARequestWithTwoPassesOnAnyScreen) {
    GameHarness h;
    h.skipSplash();
    EXPECT_FALSE(h.stage().attached("levelloop"));
    h.tap("touchx");
    settle(h, mapxOf(ScreenId::Creation));
    ASSERT_TRUE(h.stage().attached("levelloop"));
    EXPECT_EQ(h.gs().updatelevel, 1);
    EXPECT_EQ(h.gs().totalhp, 29);
    EXPECT_EQ(h.gs().totalatk, 21);

    enterScreen(h, mapgoOf(ScreenId::Studio), mapxOf(ScreenId::Studio));
    GameState& gs = h.gs();
    gs.xp = 2'700;
    gs.updatelevel = 3;
    h.tick();
    EXPECT_EQ(gs.updatelevel, 2);
    EXPECT_EQ(gs.levelnum, 10);
    // The second pass reads the values current then.
    gs.xp = 649'950;
    gs.cN[11] = 0;
    h.tick();
    EXPECT_EQ(gs.updatelevel, 1);
    EXPECT_EQ(gs.levelnum, 100);
    EXPECT_EQ(gs.totalhp, 29 + 4);
    gs.xp = 0;
    h.tick(3);
    EXPECT_EQ(gs.levelnum, 100) << "no request, no pass";
}

TEST(LevelLoop, TheCreationScreensLevelBarShowsTheLevel) {
    GameHarness h;
    h.skipSplash();
    h.gs().xp = kLevelTable.playerRow(37).xphigh + 5;
    h.tap("touchx");
    settle(h, mapxOf(ScreenId::Creation));
    EXPECT_EQ(h.gs().levelnum, 37);
    EXPECT_EQ(h.clip("topbar/xpbar/lvlx").text, "Lv.37");
    EXPECT_DOUBLE_EQ(h.clip("topbar/xpbar/xpbar").scaleX, 5.0 / static_cast<double>(kLevelTable.playerRow(37).xpneed));
}

}  // namespace
}  // namespace kl
