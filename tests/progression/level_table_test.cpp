// Experience to level on the player and pet scales.
#include "rules/level_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kl {
namespace {

// The two ends of the 64-bit range: lookups must still answer the top row for the largest total
// and nothing for the smallest.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// `want` is written as level, then the experience that level needs, then the total at which it
// starts; the last two are easy to swap, as {2, 150, 100} shows.
struct Lookup {
    std::int64_t total;
    LevelRow want;
};

// Every case finds its row; the totals below 0 find none.
template <typename Find>
void expectLookups(const std::vector<Lookup>& cases, const Find& find) {
    for (const Lookup& c : cases) {
        const std::optional<LevelRow> got = find(c.total);
        // Must be an ASSERT, since the next line dereferences `got`. It leaves only this helper,
        // so the calling test goes on.
        ASSERT_TRUE(got) << c.total;
        EXPECT_EQ(*got, c.want) << c.total;
    }
    for (const std::int64_t below : {std::int64_t{-1}, kInt64Min}) EXPECT_FALSE(find(below)) << below;
}

// A threshold is the sum of the needs of the levels below it: level 10 starts at 100 + (150 + 200
// + ... + 500) = 2'700. The player cap is the total at which level 900 starts, not the one at
// which its span would end.
TEST(LevelTable, PlayerThresholdsMeetTheCheckerValues) {
    EXPECT_EQ(kLevelTable.playerRow(2).xphigh, 100);
    EXPECT_EQ(kLevelTable.playerRow(10).xphigh, 2'700);
    EXPECT_EQ(kLevelTable.playerRow(100).xphigh, 649'950);
    EXPECT_EQ(kLevelTable.playerRow(900), (LevelRow{900, 7'472'550, 2'051'214'950}));
    EXPECT_EQ(kPlayerXpCap, 2'051'214'950);
}

// First and last level of every band: the span and the start of each.
TEST(LevelTable, EveryBandStartsAndEndsWhereTheRuleSays) {
    // Needs grow by an equal step inside a band, so its two ends pin it: levels 2 to 25 go from
    // 150 to 1'300 in 23 steps of 50.
    struct Band {
        std::int64_t first, last, needFirst, needLast, highFirst, highLast;
    };
    const Band bands[] = {
        {1, 1, 100, 100, 0, 0},
        {2, 25, 150, 1'300, 100, 16'200},
        {26, 50, 1'400, 3'800, 17'500, 78'700},
        {51, 75, 4'050, 10'050, 82'500, 248'700},
        {76, 100, 10'550, 22'550, 258'750, 649'950},
        {101, 150, 23'550, 72'550, 672'500, 3'002'450},
        {151, 200, 74'550, 172'550, 3'075'000, 9'079'950},
        {201, 300, 176'550, 572'550, 9'252'500, 46'134'950},
        {301, 400, 578'550, 1'172'550, 46'707'500, 133'089'950},
        {401, 500, 1'180'550, 1'972'550, 134'262'500, 289'944'950},
        {501, 600, 1'982'550, 2'972'550, 291'917'500, 536'699'950},
        {601, 700, 2'985'050, 4'222'550, 539'672'500, 895'829'950},
        {701, 800, 4'237'550, 5'722'550, 900'052'500, 1'392'334'950},
        {801, 900, 5'740'050, 7'472'550, 1'398'057'500, 2'051'214'950},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.first);
        EXPECT_EQ(kLevelTable.playerRow(b.first), (LevelRow{b.first, b.needFirst, b.highFirst}));
        EXPECT_EQ(kLevelTable.playerRow(b.last), (LevelRow{b.last, b.needLast, b.highLast}));
    }
    // Every threshold, and every threshold plus its span, fits 32 bits.
    for (std::int64_t l = 1; l <= LevelTable::kPlayerTop; ++l) {
        const LevelRow r = kLevelTable.playerRow(l);
        EXPECT_LE(r.xphigh + r.xpneed, std::numeric_limits<std::int32_t>::max()) << l;
        // Level 1 has no level before it; its start at 0 is pinned by the first band. From there
        // each start must be the previous start plus the previous need, for instance 16'200 +
        // 1'300 = 17'500 at level 26, which also joins the bands without a gap.
        if (l > 1) {
            const LevelRow before = kLevelTable.playerRow(l - 1);
            EXPECT_EQ(r.xphigh, before.xphigh + before.xpneed) << l;
        }
    }
}

// A total equal to a threshold already belongs to the new level: 2'699 is still level 9, 2'700 is
// level 10. Past the last threshold the answer stays at level 900, however large the total.
TEST(LevelTable, PlayerLookupFindsTheLevelThatHoldsTheTotal) {
    expectLookups(
        {
            {0, {1, 100, 0}},
            {99, {1, 100, 0}},
            {100, {2, 150, 100}},
            {2'699, {9, 500, 2'200}},
            {2'700, {10, 550, 2'700}},
            {17'499, {25, 1'300, 16'200}},
            {17'500, {26, 1'400, 17'500}},
            {2'051'214'949, {899, 7'455'050, 2'043'759'900}},
            {2'051'214'950, {900, 7'472'550, 2'051'214'950}},
            {2'100'000'000, {900, 7'472'550, 2'051'214'950}},
            {kInt64Max, {900, 7'472'550, 2'051'214'950}},
        },
        [](const std::int64_t t) { return kLevelTable.player(t); });
}

TEST(LevelTable, PetScaleIsATenthOfThePlayerScale) {
    for (std::int64_t l = 1; l <= LevelTable::kPetTop; ++l) {
        const LevelRow player = kLevelTable.playerRow(l);
        EXPECT_EQ(kLevelTable.petRow(l), (LevelRow{l, player.xpneed / 10, player.xphigh / 10})) << l;
        // No remainder means that the integer division by 10 loses nothing, so pet thresholds add
        // up as exactly as the player's do.
        EXPECT_EQ(player.xpneed % 10, 0);
        EXPECT_EQ(player.xphigh % 10, 0);
    }
}

// The totals at levels 400, 420, 440, 460 and 480 show that the lookup stops at none of them. The
// total 29'191'750 is where level 501 would start, yet it still gives level 500.
TEST(LevelTable, PetLookupIgnoresTiersAndStopsAt500) {
    expectLookups(
        {
            {0, {1, 10, 0}},
            {9, {1, 10, 0}},
            {10, {2, 15, 10}},
            {13'308'994, {399, 116'655, 13'192'340}},
            {13'308'995, {400, 117'255, 13'308'995}},
            {15'806'095, {420, 133'255, 15'806'095}},
            {18'623'195, {440, 149'255, 18'623'195}},
            {21'760'295, {460, 165'255, 21'760'295}},
            {25'217'395, {480, 181'255, 25'217'395}},
            {28'994'494, {499, 196'455, 28'798'040}},
            {28'994'495, {500, 197'255, 28'994'495}},
            {29'191'750, {500, 197'255, 28'994'495}},
            {kInt64Max, {500, 197'255, 28'994'495}},
        },
        [](const std::int64_t t) { return kLevelTable.pet(t); });
}

TEST(LevelTable, ProgressAtTheTopStaysDefined) {
    const LevelRow top = *kLevelTable.player(kPlayerXpCap);
    EXPECT_EQ(kPlayerXpCap - top.xphigh, 0);
    // At the cap the progress is 0 and the whole need of level 900 remains, so a bar that divides
    // by it never meets a zero.
    EXPECT_EQ(top.xpneed - (kPlayerXpCap - top.xphigh), 7'472'550);
    EXPECT_EQ(top.xphigh + top.xpneed, 2'058'687'500);
    const LevelRow petTop = kLevelTable.petRow(LevelTable::kPetTop);
    EXPECT_EQ(petTop.xphigh + petTop.xpneed, 29'191'750);
}

}  // namespace
}  // namespace kl
