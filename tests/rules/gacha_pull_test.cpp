// The gacha pull's rule: costs, rate rows and tier tests, the pet drawn,
// ownership and limit breaks, the tallies.
#include "rules/gacha_pull.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "new_game.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/pet_catalogue.h"
#include "rules/pet_stats.h"
#include "rules/pet_tier_table.h"
#include "rules/saved_registry.h"

namespace kl {
namespace {

// Hands out the numbers given, in order: the roll, then the place within the
// tier, for each ball. Runs dry loudly.
struct ScriptedRandom {
    std::deque<std::int64_t> numbers;
    // Records the limits of every request, so a test can check not only the result but which
    // ranges were asked for and in what order.
    std::vector<std::pair<std::int64_t, std::int64_t>> asked;
    // The function points back to this object and must not outlive it. Unlike a real source it
    // doesn't hold the scripted number to the limits; tests compare those through asked.
    RandomRange range() {
        return [this](const std::int64_t lo, const std::int64_t hi) {
            asked.emplace_back(lo, hi);
            if (numbers.empty()) {
                ADD_FAILURE() << "the pull asked for more numbers than scripted";
                return lo;
            }
            const std::int64_t n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

// Holds the engine by reference, so a second pull continues its sequence instead of repeating the
// first. The engine has to live as long as the returned function.
RandomRange seeded(std::mt19937& engine) {
    return [&engine](const std::int64_t lo, const std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine);
    };
}

TEST(GachaRates, EveryRollOfEachRowLandsInTheTierItsShareSays) {
    // Each row as the runs of rolls that each tier gets, written from the
    // shares, not from the bounds.
    struct Run {
        std::int64_t first, last;
        int tier;
    };
    struct Row {
        int currency;
        std::vector<Run> runs;
    };
    // For gems the shares are 26, 24, 22, 18, 9 and 1 out of 100. Only a roll of exactly 100
    // reaches tier 6 there, while tickets of the second kind reach it from 96 on.
    const Row rows[] = {
        {kGems, {{1, 26, 1}, {27, 50, 2}, {51, 72, 3}, {73, 90, 4}, {91, 99, 5}, {100, 100, 6}}},
        {kFiveStarTickets, {{1, 95, 5}, {96, 100, 6}}},
        {kSixStarTickets, {{1, 100, 6}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.currency);
        for (std::int64_t roll = 1; roll <= kRollTop; ++roll) {
            int expected = 0;
            for (const Run& run : row.runs)
                if (roll >= run.first && roll <= run.last) expected = run.tier;
            // A gap between the runs would leave the expectation at 0. Together with the total of
            // 100 below, this also rules out overlapping runs, so the table is checked before it
            // is used as the measure.
            ASSERT_NE(expected, 0) << roll;
            EXPECT_EQ(tierOfRoll(roll, rateRowOf(row.currency)), expected) << "roll " << roll;
        }
        int total = 0;
        for (const Run& run : row.runs) total += static_cast<int>(run.last - run.first + 1);
        EXPECT_EQ(total, 100);
    }
}

TEST(GachaPull, EachKindTakesItsCostOnceAndDrawsItsBallsFromItsRow) {
    struct Case {
        std::int64_t gachapick;
        int currency;
        std::int64_t cost;
        int balls;
        RateRow row;
    };
    // In the gem row 27, 51, 73 and 91 are the first rolls of tiers 2 to 5, while the fifth bound,
    // 99, is the last roll of tier 5. The row {0, 0, 0, 1, 95} therefore gives 1 to 95 to tier 5
    // and the rest to tier 6.
    const Case cases[] = {
        {1, kGems, 5, 1, {27, 51, 73, 91, 99}},        {2, kGems, 45, 10, {27, 51, 73, 91, 99}},
        {3, kFiveStarTickets, 1, 1, {0, 0, 0, 1, 95}}, {4, kFiveStarTickets, 10, 10, {0, 0, 0, 1, 95}},
        {5, kSixStarTickets, 1, 1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachapick);
        GameState gs = newGame();
        // Enough for one pull of any kind, and different for each currency so that a payment from
        // the wrong one shows up.
        gs.o[1] = 100;
        gs.o[2] = 20;
        gs.o[3] = 3;
        const std::int64_t before = gs.o[c.currency];
        gs.gachapick = c.gachapick;
        std::mt19937 engine(11);
        const PullResult pull = carryOutPull(gs, seeded(engine));
        ASSERT_NE(pull.kind, nullptr);
        EXPECT_EQ(pull.ballCount, c.balls);
        EXPECT_EQ(gs.o[c.currency], before - c.cost);
        // The leading 0 is only a filler, because the currencies are numbered from 1.
        const std::array<std::int64_t, 4> start{0, 100, 20, 3};
        for (int other = kGems; other <= kSixStarTickets; ++other) {
            if (other != c.currency) {
                EXPECT_EQ(gs.o[other], start[static_cast<std::size_t>(other)]);
            }
        }
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(gs.gacharate[i], c.row[static_cast<std::size_t>(i - 1)]);
        std::int64_t tallied = 0;
        for (int t = 1; t <= 6; ++t) tallied += gs.totalpulls[t];
        // Each ball is counted in exactly one tier, so the tallies of a new game add up to the
        // number of balls.
        EXPECT_EQ(tallied, c.balls);
        if (c.currency == kSixStarTickets) {
            // Pets are numbered in blocks of 20 per tier, and tier 6 begins at 101.
            EXPECT_GE(gs.catget, 101);
        }
        if (c.currency == kFiveStarTickets) {
            for (int b = 0; b < c.balls; ++b) EXPECT_GE(pull.balls[static_cast<std::size_t>(b)].tier, 5);
        }
    }
}

TEST(GachaPull, ABalanceEqualToTheCostLeavesZeroAndAShortOneBuysNothing) {
    struct Case {
        std::int64_t gachapick;
        std::int64_t balance;
        bool bought;
    };
    // Every kind is tried with exactly its cost and with one less. The choices 0 and 6 name no
    // kind at all and must buy nothing even with 999 available.
    const Case cases[] = {{1, 5, true},   {1, 4, false},   {2, 45, true},  {2, 44, false}, {3, 1, true},
                          {3, 0, false},  {4, 10, true},   {4, 9, false},  {5, 1, true},   {5, 0, false},
                          {5, -3, false}, {0, 999, false}, {6, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gachapick << " with " << c.balance);
        GameState gs = newGame();
        const PullKind* const kind = pullKindOf(c.gachapick);
        // An unknown choice has no currency of its own; gems are used so that there is still a
        // balance to compare afterwards.
        const int currency = kind ? kind->currency : kGems;
        gs.o[currency] = c.balance;
        gs.gachapick = c.gachapick;
        const GameState before = gs;
        ScriptedRandom random;
        // Ten balls take two numbers each, so 20 ones are enough for the largest pull and are in
        // range for both the roll and the place.
        for (int i = 0; i < 20; ++i) random.numbers.push_back(1);
        const PullResult pull = carryOutPull(gs, random.range());
        EXPECT_EQ(pull.kind != nullptr, c.bought);
        if (c.bought) {
            EXPECT_EQ(gs.o[currency], 0);
            continue;
        }
        EXPECT_EQ(gs.o[currency], c.balance);
        EXPECT_EQ(gs.cN, before.cN);
        EXPECT_EQ(gs.totalpulls, before.totalpulls);
        // An empty record shows that payment is settled before the first draw. A refused pull thus
        // leaves the random sequence where it was.
        EXPECT_TRUE(random.asked.empty()) << "nothing is drawn for an unpaid pull";
    }
}

TEST(GachaPull, ARollAndAPlaceGiveThePetAndTheFirstDrawMakesItOwned) {
    GameState gs = newGame();
    gs.o[1] = 5;
    gs.gachapick = 1;
    // Roll 51: tier 3; place 7: pet 47, not owned in a new game.
    ASSERT_EQ(gs.cN[47], -1);
    // Tier 3 begins after pet 40, so place 7 gives 40 + 7 = 47.
    ScriptedRandom random{{51, 7}, {}};
    const PullResult pull = carryOutPull(gs, random.range());
    EXPECT_EQ(random.asked, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 100}, {1, 20}}));
    EXPECT_EQ(gs.catgetrate, 51);
    EXPECT_EQ(gs.catrarity, 3);
    EXPECT_EQ(gs.catget, 47);
    // The stored count goes from -1, not owned, to 0, owned without a limit break. The first draw
    // therefore doesn't count as a break.
    EXPECT_EQ(gs.cN[47], 0);
    EXPECT_EQ(pull.balls[0].count, 0);
    EXPECT_EQ(gs.totalpulls[3], 1);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(gs.catgetN[k], 1) << "the ten-ball members hold 1 after a single pull";

    // The new pet counts in the battle totals at the next level pass.
    recomputeLevels(gs);
    const std::int64_t withPet = gs.totalhp;
    // Takes away only the pet and recomputes, so the difference between the two totals comes from
    // owning it.
    gs.cN[47] = -1;
    recomputeLevels(gs);
    EXPECT_GT(withPet, gs.totalhp);
}

TEST(GachaPull, APetDrawnTwiceInTenRisesTwiceAndEachBallShowsItsOwnCount) {
    GameState gs = newGame();
    gs.o[2] = 10;
    gs.gachapick = 4;
    gs.cN[85] = 3;
    ScriptedRandom random;
    // Ball 2 and ball 9 draw pet 85 (tier 5, place 5); the others pet 101.
    for (int k = 1; k <= 10; ++k) {
        const bool same = k == 2 || k == 9;
        random.numbers.push_back(same ? 40 : 100);
        random.numbers.push_back(same ? 5 : 1);
    }
    const PullResult pull = carryOutPull(gs, random.range());
    EXPECT_EQ(gs.cN[85], 5);
    // The result's balls count from 0 and the state's members from 1, so index 1 is ball 2 and
    // index 8 is ball 9. Each keeps the count at its own draw: 3 rises to 4, then to 5.
    EXPECT_EQ(pull.balls[1].count, 4);
    EXPECT_EQ(pull.balls[8].count, 5);
    EXPECT_EQ(gs.catgetN[2], 85);
    EXPECT_EQ(gs.catrarityN[9], 5);
    EXPECT_EQ(gs.cN[101], 7) << "eight draws: owned, then seven limit breaks";
    EXPECT_EQ(gs.totalpulls[5], 2);
    EXPECT_EQ(gs.totalpulls[6], 8);
    EXPECT_EQ(gs.catget, 1) << "the single-pull members hold 1 after a ten-pull";
}

TEST(GachaPull, APetAtOrAboveItsCapKeepsItsCountButTheDrawIsPaidAndCounted) {
    struct Case {
        std::int64_t pet;
        std::int64_t count;
    };
    // Each tier's cap, and stored counts above it.
    const Case cases[] = {{1, 600}, {21, 500}, {41, 400}, {61, 300}, {81, 200}, {101, 50}, {120, 77}, {5, 650}};
    // Pets 120 and 5 are stored above their caps of 50 and 600. Such a count is returned as it is;
    // the cap stops further rises but doesn't pull a higher value down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        GameState gs = newGame();
        gs.cN[c.pet] = c.count;
        EXPECT_EQ(receivePet(gs, c.pet), c.count);
        EXPECT_EQ(gs.cN[c.pet], c.count);
        gs.cN[c.pet] = PetTierTable::ofPet(c.pet).limitBreakCap - 1;
        EXPECT_EQ(receivePet(gs, c.pet), PetTierTable::ofPet(c.pet).limitBreakCap) << "the last break up to the cap";
    }

    // The same rule through a whole pull: roll 1 and place 10 give pet 110, which is already at
    // 50. The ticket is spent and the draw tallied although the count stays.
    GameState gs = newGame();
    gs.o[3] = 1;
    gs.gachapick = 5;
    gs.cN[110] = 50;
    ScriptedRandom random{{1, 10}, {}};
    carryOutPull(gs, random.range());
    EXPECT_EQ(gs.catget, 110);
    EXPECT_EQ(gs.cN[110], 50);
    EXPECT_EQ(gs.o[3], 0);
    EXPECT_EQ(gs.totalpulls[6], 1);
}

TEST(GachaPull, AStoredCountBelowMinusOneIsOwnedAtItsFirstDraw) {
    GameState gs = newGame();
    gs.cN[30] = -4;
    // Adding one to -4 would give -3 and leave the pet unowned. Any negative count is therefore
    // treated like -1 and goes straight to 0.
    EXPECT_EQ(receivePet(gs, 30), 0);
}

TEST(GachaPull, TheSameSeedDrawsTheSameBalls) {
    auto pulls = [](const std::uint32_t seed) {
        GameState gs = newGame();
        // Exactly two ten-ball pulls at 45 each, so the second is paid as well and brings new
        // pets.
        gs.o[1] = 90;
        gs.gachapick = 2;
        std::mt19937 engine(seed);
        std::vector<std::int64_t> pets;
        for (int n = 0; n < 2; ++n) {
            carryOutPull(gs, seeded(engine));
            // Collected after each pull, because the next one overwrites these members.
            for (int k = 1; k <= 10; ++k) pets.push_back(gs.catgetN[k]);
        }
        return pets;
    };
    EXPECT_EQ(pulls(5), pulls(5));
    // Guards against a pull that ignores the generator handed to it, which would satisfy the
    // equality above for any seed.
    EXPECT_NE(pulls(5), pulls(6));
}

}  // namespace
}  // namespace kl
