// The level loop's rules: levels, pet stats, battle totals and the caps of
// the creation screen's entry.
#include "rules/pet_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "new_game.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/level_table.h"
#include "rules/member_table.h"
#include "rules/pet_catalogue.h"
#include "rules/pet_tier_table.h"
#include "rules/saved_registry.h"
#include "rules/whole_number.h"

namespace kl {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Tiers are blocks of twenty, (pet - 1) / 20 + 1 for pets 1 to 120. Numbers outside are clamped to
// the nearest tier: 0 and -5 give 1, 121 gives 6.
TEST(PetTier, PetNumbersGroupByTwentyAndTheTableHoldsEachTiersConstants) {
    struct Case {
        std::int64_t pet;
        int tier;
    };
    const Case cases[] = {{1, 1},  {20, 1},  {21, 2}, {40, 2},  {41, 3},        {60, 3},
                          {61, 4}, {80, 4},  {81, 5}, {100, 5}, {101, 6},       {120, 6},
                          {0, 1},  {121, 6}, {-5, 1}, {999, 6}, {kInt64Min, 1}, {kInt64Max, 6}};
    for (const Case& c : cases) EXPECT_EQ(PetTierTable::tierOf(c.pet), c.tier) << c.pet;

    struct Row {
        std::int64_t levelCap, limitBreakCap;
        double k;
        std::int64_t xpCap, statSum;
    };
    const Row rows[] = {{400, 600, 0.0033, 13'308'995, 5}, {420, 500, 0.004, 15'806'095, 10},
                        {440, 400, 0.005, 18'623'195, 16}, {460, 300, 0.0066, 21'760'295, 24},
                        {480, 200, 0.01, 25'217'395, 40},  {500, 50, 0.04, 28'994'495, 60}};
    for (int t = 1; t <= kPetTierCount; ++t) {
        const Row& want = rows[t - 1];
        const PetTierRow& got = PetTierTable::tier(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(got.levelCap, want.levelCap);
        EXPECT_EQ(got.limitBreakCap, want.limitBreakCap);
        // Compared exactly, without a tolerance: petStat rounds down, so a factor that differs in
        // its last bit can move a stat by 1.
        EXPECT_EQ(got.limitBreakFactor, want.k);
        EXPECT_EQ(got.xpCap, want.xpCap);
        // The experience cap is the total at which the tier's level cap begins, so the tier table
        // and the level table must be changed together.
        EXPECT_EQ(got.xpCap, kLevelTable.petRow(got.levelCap).xphigh);
        EXPECT_EQ(got.statSum, want.statSum);
    }
}

// The stat is level × base × (1 + count × factor), computed in doubles and rounded down. For tier
// 6, base 25 and count 4, 25 × 1.16 is 29 on paper, but the double falls just short and 28 is
// expected. Regrouping the product or making it exact can therefore change results, unlike the
// card's percent, which is expected to be exact.
TEST(PetStats, RoundDownTheDoubleProduct) {
    struct Case {
        int tier;
        std::int64_t level, base, count, want;
    };
    const Case cases[] = {
        {6, 1, 25, 4, 28},                           // decimal arithmetic gives 29
        {5, 5, 20, 13, 112},                         // 113 in decimals
        {1, 400, 3, 325, 2'486},                     // 2,487 in decimals
        {1, 250, 1, 360, 546},                       // 547 in decimals
        {3, 17, 9, 0, 153},                          // no limit break: level times base
        {6, 500, 59, 50, 88'500}, {1, 1, 4, -1, 3},  // not owned: the factor 1 - k
        {1, 1, 1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(petStat(c.level, c.base, c.count, PetTierTable::tier(c.tier).limitBreakFactor), c.want)
            << "tier " << c.tier << " level " << c.level << " base " << c.base << " count " << c.count;
}

// Pets 1 to 10 are owned at level 1 without limit breaks, so their base hp simply adds up:
// 3+2+2+4+2+3+4+4+2+3 = 29. Ten tier 1 pets with a sum of 5 make 50, which leaves 21 attack. The
// totals of 1 that newGame sets stay until a pass runs.
TEST(LevelPass, ANewGameOwnsTenPetsWorth29HpAnd21Attack) {
    GameState gs = newGame();
    EXPECT_EQ(gs.levelnum, 1);
    EXPECT_EQ(gs.xpneed, 10);
    EXPECT_EQ(gs.totalhp, 1);
    EXPECT_EQ(gs.totalatk, 1);
    recomputeLevels(gs);
    EXPECT_EQ(gs.levelnum, 1);
    EXPECT_EQ(gs.xpneed, 100);
    EXPECT_EQ(gs.xphigh, 0);
    EXPECT_EQ(gs.totalhp, 29);
    EXPECT_EQ(gs.totalatk, 21);
    // These arrays are indexed by the pet number itself, not by the number less one as the
    // catalogue is.
    for (std::int64_t i = 1; i <= kPetCount; ++i) {
        EXPECT_EQ(gs.petlv[i], 1) << i;
        EXPECT_EQ(gs.xpneedN[i], 10) << i;
        EXPECT_EQ(gs.xphighN[i], 0) << i;
    }
    // Characters 11 and 12 start with pets they do not own; the card shows
    // their stats with the factor 1 - k.
    EXPECT_EQ(gs.hpN[11], petStat(1, gs.pethp[11], -1, 0.0033));
    EXPECT_EQ(gs.atk[12], petStat(1, gs.petatk[12], -1, 0.0033));
}

TEST(LevelPass, OnlyOwnedPetsCountInTheTotalsWhateverIsEquipped) {
    GameState gs = newGame();
    gs.xpN[50] = 28'994'495;  // not owned: level 500, strong, and counts for nothing
    gs.cN[50] = -1;
    recomputeLevels(gs);
    EXPECT_EQ(gs.petlv[50], 500);
    EXPECT_GT(gs.hpN[50], 0);
    EXPECT_EQ(gs.totalhp, 29);
    EXPECT_EQ(gs.totalatk, 21);

    // A count of 0 means owned without limit breaks, while -1 marks a pet not owned. Ownership
    // alone adds pet 50, so changing pet[1] afterwards leaves the totals as they are.
    gs.cN[50] = 0;
    gs.pet[1] = 50;
    recomputeLevels(gs);
    EXPECT_EQ(gs.totalhp, 29 + gs.hpN[50]);
    EXPECT_EQ(gs.totalatk, 21 + gs.atk[50]);
    gs.pet[1] = 1;
    const std::int64_t before = gs.totalhp;
    recomputeLevels(gs);
    EXPECT_EQ(gs.totalhp, before);
}

TEST(LevelPass, LevelsFollowExperienceForEveryTier) {
    GameState gs = newGame();
    gs.xp = 100;
    // 9 is one short of what level 1 needs, and 10 opens level 2. The tiers share one pet level
    // table, so pet 120 of tier 6 reads level 400 at the total that is tier 1's cap.
    gs.xpN[1] = 9;
    gs.xpN[2] = 10;
    gs.xpN[3] = 28'994'495;  // a tier-1 pet past its cap still reads level 500
    gs.xpN[120] = 13'308'995;
    recomputeLevels(gs);
    EXPECT_EQ(gs.levelnum, 2);
    EXPECT_EQ(gs.xpneed, 150);
    EXPECT_EQ(gs.xphigh, 100);
    // The three values are the level, its span and the total at which it starts.
    EXPECT_EQ((LevelRow{gs.petlv[1], gs.xpneedN[1], gs.xphighN[1]}), (LevelRow{1, 10, 0}));
    EXPECT_EQ((LevelRow{gs.petlv[2], gs.xpneedN[2], gs.xphighN[2]}), (LevelRow{2, 15, 10}));
    EXPECT_EQ((LevelRow{gs.petlv[3], gs.xpneedN[3], gs.xphighN[3]}), (LevelRow{500, 197'255, 28'994'495}));
    EXPECT_EQ((LevelRow{gs.petlv[120], gs.xpneedN[120], gs.xphighN[120]}), (LevelRow{400, 117'255, 13'308'995}));
    EXPECT_EQ(gs.hpN[3], 500 * gs.pethp[3]);
}

// Negative, huge and unreadable stored values: no level for a negative
// total (the last one stays), nothing overflows, the totals stay bounded.
TEST(LevelPass, OutlandishStoredValuesKeepLevelsAndStayBounded) {
    GameState gs = newGame();
    gs.xp = 2'700;
    gs.xpN[4] = 10;
    recomputeLevels(gs);
    // Unless the first pass moves above level 1, a level that was kept could not be told from one
    // reset to 1.
    ASSERT_EQ(gs.levelnum, 10);
    ASSERT_EQ(gs.petlv[4], 2);

    gs.xp = -1;
    gs.xpN[4] = kInt64Min;
    recomputeLevels(gs);
    EXPECT_EQ((LevelRow{gs.levelnum, gs.xpneed, gs.xphigh}), (LevelRow{10, 550, 2'700}));
    EXPECT_EQ((LevelRow{gs.petlv[4], gs.xpneedN[4], gs.xphighN[4]}), (LevelRow{2, 15, 10}));
    EXPECT_EQ(gs.hpN[4], 2 * gs.pethp[4]);  // from the level kept

    // A text where a number belongs is refused when stored; the member keeps its value.
    EXPECT_EQ(setMember(gs, "xp", Value("lots")), SetResult::Rejected);
    EXPECT_EQ(setMember(gs, "xp5", Value("lots")), SetResult::Rejected);
    EXPECT_EQ(setMember(gs, "c5", Value(1e300)), SetResult::Ok);  // bounded to 2^53 on the way in
    EXPECT_EQ(gs.cN[5], kWholeLimit);
    // Written straight into the fields, these values skip the bounding that setMember does, so the
    // pass has to bound its results itself.
    gs.xp = kInt64Max;
    gs.xpN[6] = kInt64Max;
    gs.cN[6] = kInt64Max;
    gs.pethp[7] = kInt64Max;
    gs.petatk[7] = kInt64Min;
    gs.cN[8] = kInt64Min;  // not owned, a factor far below zero
    recomputeLevels(gs);
    EXPECT_EQ(gs.levelnum, 900);
    EXPECT_EQ(gs.petlv[6], 500);
    EXPECT_GT(gs.hpN[5], 0);
    EXPECT_LE(gs.hpN[5], kWholeLimit);
    EXPECT_EQ(gs.hpN[6], kWholeLimit);
    EXPECT_EQ(gs.hpN[7], kWholeLimit);
    EXPECT_EQ(gs.atk[7], -kWholeLimit);
    // Pet 8 has base hp 4 at level 1: 4 × (1 - 9.2e18 × 0.0033) is about -1.2e17, past the lower
    // bound of about -9.0e15. Not being owned, it takes no part in the total below.
    EXPECT_EQ(gs.hpN[8], -kWholeLimit);
    EXPECT_EQ(gs.totalhp, kWholeLimit);
    // Pet 7 drags the attack down while pet 6 pushes it up, so the test asks just for the range.
    EXPECT_GE(gs.totalatk, -kWholeLimit);
    EXPECT_LE(gs.totalatk, kWholeLimit);
}

TEST(LevelPass, ARequestOfThreeGivesTwoPassesThenRests) {
    struct Case {
        std::int64_t flag;
        int passes;
    };
    // A request above 1 runs a pass and drops by one, so 3 gives a pass at 3 and at 2 and then
    // rests at 1. The values 1, 0 and -4 stay as they are, and newGame's total of 1 with them.
    const Case cases[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        GameState gs = newGame();
        gs.updatelevel = c.flag;
        int passes = 0;
        for (int frame = 0; frame < 5; ++frame) passes += serveLevelRequest(gs) ? 1 : 0;
        EXPECT_EQ(passes, c.passes) << c.flag;
        EXPECT_EQ(gs.totalhp, c.passes > 0 ? 29 : 1) << c.flag;
        EXPECT_EQ(gs.updatelevel, c.flag > 1 ? 1 : c.flag);
    }
}

TEST(ProgressCaps, PetExperienceLimitBreaksAndPlayerExperienceStopAtTheirCaps) {
    struct Case {
        std::int64_t pet, value, want;
    };
    // The caps cut down and raise nothing: pet 40 at 15'806'096 loses 1, and -7 stays -7.
    const Case xpCases[] = {
        {5, 20'000'000, 13'308'995},
        {20, 13'308'995, 13'308'995},
        {1, 13'308'994, 13'308'994},
        {21, 15'806'095, 15'806'095},
        {40, 15'806'096, 15'806'095},
        {41, 18'623'196, 18'623'195},
        {60, 18'623'194, 18'623'194},
        {61, 30'000'000, 21'760'295},
        {81, 25'217'395, 25'217'395},
        {100, 25'217'400, 25'217'395},
        {101, 28'994'494, 28'994'494},
        {120, kInt64Max, 28'994'495},
        {2, -7, -7},
    };
    const Case countCases[] = {
        {1, 601, 600},  {20, 600, 600}, {21, 450, 450},       {22, 700, 500}, {40, 499, 499},
        {41, 401, 400}, {61, 300, 300}, {80, 299, 299},       {81, 250, 200}, {101, 51, 50},
        {120, 50, 50},  {30, -1, -1},   {31, kInt64Max, 500},
    };
    GameState gs;
    // One call to applyProgressCaps serves both lists, so a pet number may appear once per list; a
    // second row would overwrite the first.
    for (const Case& c : xpCases) gs.xpN[c.pet] = c.value;
    for (const Case& c : countCases) gs.cN[c.pet] = c.value;
    gs.xp = 2'100'000'000;
    applyProgressCaps(gs);
    for (const Case& c : xpCases) EXPECT_EQ(gs.xpN[c.pet], c.want) << "xp" << c.pet << " from " << c.value;
    for (const Case& c : countCases) EXPECT_EQ(gs.cN[c.pet], c.want) << "c" << c.pet << " from " << c.value;
    EXPECT_EQ(gs.xp, kPlayerXpCap);

    for (const std::int64_t xp : {kPlayerXpCap - 1, kPlayerXpCap, std::int64_t{0}, std::int64_t{-3}}) {
        gs.xp = xp;
        applyProgressCaps(gs);
        EXPECT_EQ(gs.xp, xp);
    }
}

}  // namespace
}  // namespace kl
