// The level-reward gem track on the pet screen: its rows, locks and
// claimed marks, and what a claim pays and keeps.
#include <gtest/gtest.h>

#include <string>

#include "game/save_game.h"
#include "pet_flow.h"

namespace kl {
namespace {

struct GemTrackPanel : ::testing::Test, PetScreenFlow {
    // Frame 2 is the open panel and frame 1 the closed one. A failed ASSERT leaves only this
    // function; the test itself goes on.
    void open() {
        h.tap("gemtrackbt");
        ASSERT_EQ(h.clip("claimgemscreen").frame(), 2);
    }
    bool shown(const std::string& part, const int row) {
        return h.clip("claimgemscreen/" + part + std::to_string(row)).visible;
    }
    void press(const int row) { h.tap("claimgemscreen/gembt" + std::to_string(row)); }
};

// o[19] holds the last row claimed and starts at 1, which is why row 1 shows as claimed before
// anything is pressed. Pressing the locked rows must change neither it nor o[1], and makes no
// sound.
TEST_F(GemTrackPanel, BelowLevelFiveEveryRowIsLockedButTheFirst) {
    reachLevel(4);
    EXPECT_EQ(h.clip("claimgemscreen").frame(), 1);
    open();
    EXPECT_EQ(h.sounds(), clicks(1)) << "the opener clicks, the panel does not";
    EXPECT_FALSE(shown("lock", 1));
    EXPECT_TRUE(shown("claimed", 1));
    for (int row = 2; row <= 6; ++row) {
        EXPECT_TRUE(shown("lock", row)) << row;
        EXPECT_FALSE(shown("claimed", row)) << row;
        press(row);
    }
    EXPECT_EQ(gs().o[1], 0);
    EXPECT_EQ(gs().o[19], 1);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

TEST_F(GemTrackPanel, RowsPayInOrderOnceEachAndAskForNoSave) {
    reachLevel(12);
    ASSERT_EQ(gs().levelnum, 12);
    // A known value, so that the check after the claims can tell whether one of them changed it.
    gs().savegame = 1;
    open();
    EXPECT_FALSE(shown("lock", 2));
    EXPECT_FALSE(shown("lock", 3));
    EXPECT_TRUE(shown("lock", 4));
    // Row 3 is unlocked at level 12, but o[19] is still 1, so only row 2 can be claimed next.
    press(3);
    EXPECT_EQ(gs().o[1], 0) << "row 2 first";
    EXPECT_FALSE(shown("claimed", 3));
    press(2);
    EXPECT_EQ(gs().o[1], 1'500);
    EXPECT_TRUE(shown("claimed", 2));
    press(2);
    EXPECT_EQ(gs().o[1], 1'500);
    press(3);
    // 1,500 from row 2 and 2,000 from row 3.
    EXPECT_EQ(gs().o[1], 3'500);
    EXPECT_EQ(gs().o[3], 1);
    EXPECT_EQ(gs().o[19], 3);
    EXPECT_TRUE(shown("claimed", 3));
    press(4);
    EXPECT_EQ(gs().o[19], 3);
    EXPECT_EQ(gs().savegame, 1);

    // Locks are worked out on opening only; each claim tests the level itself.
    reachLevel(15);
    EXPECT_TRUE(shown("lock", 4));
    press(4);
    // 3,500 + 2,500 for row 4, paid although its lock still showed.
    EXPECT_EQ(gs().o[1], 6'000);
    EXPECT_TRUE(shown("claimed", 4));

    h.tap("claimgemscreen/closebtg");
    EXPECT_EQ(h.clip("claimgemscreen").frame(), 1);
    EXPECT_EQ(h.sounds(), clicks(1));
    open();
    // Opening again works the locks out for level 15, which frees row 4 but not row 5.
    EXPECT_FALSE(shown("lock", 4));
    EXPECT_TRUE(shown("claimed", 4));
    EXPECT_FALSE(shown("claimed", 5));
    EXPECT_TRUE(shown("lock", 5));
}

TEST_F(GemTrackPanel, AtTheTopEveryRowShowsClaimedAndNothingPays) {
    reachLevel(25);
    // Set directly to skip the earlier claims, so the 3,500 below is row 6's pay alone.
    gs().o[19] = 5;
    open();
    press(6);
    EXPECT_EQ(gs().o[1], 3'500);
    EXPECT_EQ(gs().o[3], 5);
    EXPECT_EQ(gs().o[19], 6);
    h.tap("claimgemscreen/closebtg");
    open();
    for (int row = 1; row <= 6; ++row) {
        EXPECT_TRUE(shown("claimed", row)) << row;
        EXPECT_FALSE(shown("lock", row)) << row;
        press(row);
    }
    EXPECT_EQ(gs().o[1], 3'500);
}

TEST_F(GemTrackPanel, AClaimIsKeptByTheNextSaveAndSurvivesARestart) {
    reachLevel(10);
    open();
    press(2);
    press(3);
    ASSERT_EQ(gs().o[19], 3);
    h.tap("claimgemscreen/closebtg");

    // The side bar's home button: the creation screen's entry saves.
    h.tap("leftside/homebt");
    settle(h, mapxOf(ScreenId::Creation));
    h.saves.restart();
    h.root().gotoAndStop("loaddata");
    h.skipSplash();
    EXPECT_EQ(gs().o[19], 3);
    EXPECT_EQ(gs().o[1], 3'500);
    EXPECT_EQ(gs().o[3], 1);

    h.tap("touchx");
    settle(h, mapxOf(ScreenId::Creation));
    enterPets();
    EXPECT_EQ(gs().levelnum, 10) << "from the saved experience";
    open();
    EXPECT_TRUE(shown("claimed", 3));
    // Both rows were paid before the restart, so o[1] must stay at 1,500 + 2,000.
    press(2);
    press(3);
    EXPECT_EQ(gs().o[1], 3'500);
}

}  // namespace
}  // namespace kl
