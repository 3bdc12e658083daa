// The level-reward gem track: rows pay once, in order, at their levels.
#include "rules/gem_track.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "rules/game_state.h"

namespace kl {
namespace {

// o[19] holds the number of the last claimed row. The default of 1 makes row 1 count as claimed
// from the start, so row 2 is the first that can pay.
GameState atLevel(const std::int64_t level, const std::int64_t lastClaimed = 1) {
    GameState gs;
    gs.levelnum = level;
    gs.o[19] = lastClaimed;
    return gs;
}

TEST(GemTrack, BelowLevelFiveNothingPays) {
    GameState gs = atLevel(4);
    EXPECT_TRUE(gemRowReached(gs, 1));
    EXPECT_TRUE(gemRowClaimed(gs, 1));
    for (int row = 2; row <= kGemTrackRows; ++row) {
        EXPECT_FALSE(gemRowReached(gs, row)) << row;
        EXPECT_FALSE(claimGemRow(gs, row)) << row;
    }
    EXPECT_FALSE(claimGemRow(gs, 1));
    EXPECT_EQ(gs.o[1], 0);
    EXPECT_EQ(gs.o[19], 1);
}

// Level 12 reaches row 3 but not row 4, which needs level 15. A claim succeeds only for the row
// right after o[19], so row 3 is refused until row 2 is paid. Row 2 adds 1500 gems and row 3 adds
// 2000, which makes 3500.
TEST(GemTrack, RowsPayInOrderOnlyOnce) {
    GameState gs = atLevel(12);
    EXPECT_TRUE(gemRowReached(gs, 3));
    EXPECT_FALSE(gemRowReached(gs, 4));
    EXPECT_FALSE(claimGemRow(gs, 3)) << "row 2 comes first";
    EXPECT_EQ(gs.o[1], 0);
    EXPECT_TRUE(claimGemRow(gs, 2));
    EXPECT_EQ(gs.o[1], 1'500);
    EXPECT_EQ(gs.o[3], 0);
    EXPECT_FALSE(claimGemRow(gs, 2)) << "a claimed row pays once";
    EXPECT_TRUE(claimGemRow(gs, 3));
    EXPECT_EQ(gs.o[1], 3'500);
    EXPECT_EQ(gs.o[3], 1);
    EXPECT_EQ(gs.o[19], 3);
    EXPECT_TRUE(gemRowClaimed(gs, 3));
    EXPECT_FALSE(gemRowClaimed(gs, 4));
    EXPECT_FALSE(claimGemRow(gs, 4)) << "level 15 not reached";
    EXPECT_EQ(gs.o[1], 3'500);
}

TEST(GemTrack, TheWholeTrackPaysTwelveThousandFiveHundredGemsAndSixTickets) {
    GameState gs = atLevel(900);
    // Starting from 7 and 2 shows that a claim adds to the balances and does not overwrite them.
    gs.o[1] = 7;
    gs.o[3] = 2;
    for (int row = 2; row <= kGemTrackRows; ++row) EXPECT_TRUE(claimGemRow(gs, row)) << row;
    EXPECT_EQ(gs.o[1], 7 + 12'500);
    EXPECT_EQ(gs.o[3], 2 + 6);
    EXPECT_EQ(gs.o[19], 6);
    for (int row = 1; row <= kGemTrackRows + 1; ++row) EXPECT_FALSE(claimGemRow(gs, row)) << row;
    EXPECT_EQ(gs.o[1], 7 + 12'500);

    GameState last = atLevel(25, 5);
    EXPECT_TRUE(claimGemRow(last, 6));
    EXPECT_EQ(last.o[1], 3'500);
    EXPECT_EQ(last.o[3], 5);
    EXPECT_EQ(last.o[19], 6);
}

TEST(GemTrack, StrangeStoredProgressPaysNothing) {
    // Stored progress outside 1 to 6 blocks the track: with 0, not even row 1 can be claimed, and
    // the odd value is left as it is.
    for (const std::int64_t o19 : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{7}, std::int64_t{1} << 53}) {
        GameState gs = atLevel(900, o19);
        for (int row = 1; row <= kGemTrackRows; ++row) EXPECT_FALSE(claimGemRow(gs, row)) << o19 << " " << row;
        EXPECT_EQ(gs.o[19], o19);
        EXPECT_EQ(gs.o[1], 0);
    }
    GameState gs = atLevel(900);
    EXPECT_FALSE(claimGemRow(gs, 0));
    EXPECT_FALSE(claimGemRow(gs, -1));
}

}  // namespace
}  // namespace kl
