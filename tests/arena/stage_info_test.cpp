#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

const std::string kClick = "sound myChannel4 clicksfx 1";

// The stage info through the arena select, the way a player gets there.
struct StageInfoFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        h.gs().tutorial = 22;
        enterScreen(h, 8, 6);
        h.tap("arenabt1");
        settle(h, 7);
        h.sounds();
    }
    Clip& leftbar() { return h.clip("leftbar"); }
};

TEST_F(StageInfoFixture, ItsSlotButtonsChooseTheFighterAndMoveTheRing) {
    for (const std::int64_t n : {7, 12, 1}) {
        SCOPED_TRACE(n);
        h.tap("leftbar/slotbt" + std::to_string(n) + "b");
        EXPECT_EQ(h.gs().slot, n);
        EXPECT_EQ(h.gs().updatechar, 2);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        h.tick();
        EXPECT_EQ(h.clip("leftbar/circle").frame(), n);
        EXPECT_EQ(h.gs().updatechar, 1) << "the redraw is served on the stage info";
    }
    h.gs().mutesfx = 2;
    h.tap("leftbar/slotbt4b");
    EXPECT_EQ(h.gs().slot, 4);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

TEST_F(StageInfoFixture, TheLagReducerHidesThePortraitsButNotTheirButtons) {
    for (const std::int64_t lag : {2, 1}) {
        SCOPED_TRACE(lag);
        h.gs().lag = lag;
        h.root().gotoAndStop("choosearena");  // each arrival builds the bar afresh
        h.root().gotoAndStop("arenainfo");
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(leftbar().child("slot" + std::to_string(n)).visible, lag == 1) << n;
        h.tap("leftbar/slotbt9b");
        EXPECT_EQ(h.gs().slot, 9);
        h.gs().slot = 1;
    }
}

TEST_F(StageInfoFixture, BetweenTwoStagesNeitherBarCanBePressed) {
    h.tap("battlebt");
    settle(h, 11);
    h.gs().nextstagego = 2;
    h.clip("nextarena").gotoAndPlay(2);
    h.root().gotoAndStop("arenainfo");
    EXPECT_FALSE(h.clip("leftside").visible);
    EXPECT_FALSE(leftbar().visible);
    h.sounds();
    for (const std::string path : {"leftside/petsbt", "leftbar/slotbt5b"}) {
        SCOPED_TRACE(path);
        h.tap(path);
    }
    EXPECT_EQ(h.gs().slot, 1);
    EXPECT_EQ(h.gs().mapgo, 11);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    h.tick(7);
    EXPECT_EQ(h.gs().mapx, 11) << "the transition goes on into the battle";
}

}  // namespace
}  // namespace kl
