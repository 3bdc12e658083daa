// What a stage pays and how strong its enemy is.
#include "rules/stage_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rules/game_state.h"
#include "rules/whole_number.h"

namespace kl {
namespace {

// Pins the stage arithmetic with tables of literal results. The early tests call the pure
// functions for strength, multiplier, reward and marker; a later one runs applyStageValues on a
// GameState, which takes its inputs from arenachoice, opponent and the arena progress and writes
// the results back into the same object. The last test pushes the stage to both ends of 64 bits.
// Rewards read as firstreward, prize, amount, where firstreward is 2 for a first clear and 1 for a
// replay.
TEST(StageValues, ExperienceAndEnemyStrengthByStage) {
    struct Case {
        std::int64_t stage, xpget, hp, atk;
    };
    // The rows fit a step s, the stage rounded down to a ten and held between 10 and 100: health
    // is (s + s * stage) * m, attack (s / 2 + s * stage) * m, both rounded down. Stage 50 gives
    // 2,550 * 1.5 = 3,825 and 2,525 * 1.5 = 3,787.5, kept as 3,787. Experience is 4 per stage up
    // to 999, then a flat 1,000.
    const Case cases[] = {
        {1, 4, 20, 15},
        {9, 36, 100, 95},
        {10, 40, 121, 115},
        {20, 80, 504, 492},
        {50, 200, 3'825, 3'787},
        {99, 396, 17'100, 17'014},
        {100, 400, 20'200, 20'100},
        {130, 520, 30'129, 30'014},  // the double product falls below 30,130 and 30,015
        {250, 1'000, 87'850, 87'675},
        {319, 1'276, 131'200, 130'994},  // attack only one below the decimal product
        {410, 1'640, 209'609, 209'354},
        {419, 1'676, 214'199, 213'944},
        {460, 1'840, 258'159, 257'879},
        {467, 1'868, 262'079, 261'799},
        {468, 1'872, 262'640, 262'360},
        {499, 1'996, 295'000, 294'705},
        {500, 2'000, 300'600, 300'300},
        {999, 3'996, 1'000'000, 999'500},
        {1000, 1'000, 1'501'500, 1'500'750},
        {5000, 1'000, 7'501'500, 7'500'750},
    };
    for (const Case& c : cases) {
        const StageValues v = stageValues(1, c.stage, 1);
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(v.enemylevel, c.stage);
        EXPECT_EQ(v.enemy.xpget, c.xpget);
        EXPECT_EQ(v.enemy.enemyhp, c.hp);
        EXPECT_EQ(v.enemy.enemyatk, c.atk);
    }
}

TEST(StageValues, MultiplierIsTheNearestDoubleOfEachBand) {
    struct Case {
        std::int64_t level;
        double m;
    };
    // Plain equality holds only if the multiplier is the very double the literal names. One
    // reached by adding up tenths could differ in its last bit and move a rounded-down strength by
    // one.
    const Case cases[] = {{1, 1},     {9, 1},     {10, 1.1},  {19, 1.1},
                          {130, 2.3}, {319, 4.1}, {410, 5.1}, {419, 5.1},
                          {460, 5.6}, {499, 5.9}, {500, 6},   {599, 6},
                          {900, 10},  {999, 10},  {1000, 15}, {std::numeric_limits<std::int64_t>::max(), 15}};
    for (const Case& c : cases) EXPECT_EQ(statMultiplier(c.level), c.m) << c.level;
}

TEST(StageValues, FirstClearsPayByTheProgressStage) {
    struct Case {
        std::int64_t stage;
        std::int64_t prize, amount;
    };
    // Positive multiples of fifty pay prize 3, the other positive tens prize 2, and the rest prize
    // 1, five at a time. Zero and -50 divide evenly too, yet get the plain prize.
    const Case cases[] = {{1, 1, 5},   {10, 2, 1},  {50, 3, 1},   {90, 2, 1},   {100, 3, 1},  {110, 2, 2},
                          {250, 3, 1}, {390, 2, 4}, {410, 2, 6},  {590, 2, 7},  {810, 2, 10}, {990, 2, 10},
                          {995, 1, 5}, {999, 1, 5}, {1000, 3, 1}, {1010, 1, 5}, {0, 1, 5},    {-50, 1, 5}};
    for (const Case& c : cases)
        for (const std::int64_t arena : {1, 2, 3})
            EXPECT_EQ(stageReward(arena, c.stage, c.stage), (StageReward{2, c.prize, c.amount}))
                << "stage " << c.stage << " arena " << arena;

    std::int64_t byPrize[4] = {};
    for (std::int64_t s = 1; s <= 999; ++s) {
        const StageReward r = firstClearReward(s);
        byPrize[r.prize] += r.amount;
    }
    // 900 of the 999 stages are no multiple of ten, and 900 * 5 = 4,500. The 19 multiples of fifty
    // pay one each, and the other 80 tens share 480.
    EXPECT_EQ(byPrize[1], 4'500);
    EXPECT_EQ(byPrize[2], 480);
    EXPECT_EQ(byPrize[3], 19);
}

TEST(StageValues, ReplaysPayGemsByStageInArenaOneAndByProgressElsewhere) {
    struct Case {
        std::int64_t arena, stage, progress, amount;
    };
    // Amounts step up at 50 and again at 501. Arena 1 looks at the stage, so stage 3 pays 0;
    // arenas 2 and 3 look at the progress, so the same stage with progress 60 pays 1. A stage past
    // the progress, 1000 against 999, is paid as a replay.
    const Case cases[] = {
        {1, 3, 60, 0},    {2, 3, 60, 1},    {3, 3, 60, 1},     {1, 49, 60, 0},    {1, 50, 60, 1},
        {1, 600, 999, 2}, {2, 600, 999, 2}, {1, 500, 999, 1},  {1, 501, 999, 2},  {2, 40, 500, 1},
        {3, 40, 501, 2},  {2, 40, 49, 0},   {1, 1000, 999, 2}, {2, 1000, 999, 2}, {3, 5000, 999, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stageReward(c.arena, c.stage, c.progress), (StageReward{1, 1, c.amount}))
            << "arena " << c.arena << " stage " << c.stage << " progress " << c.progress;
}

TEST(StageValues, TheMarkerShowsFromTheProgressStageOn) {
    EXPECT_TRUE(stageValues(1, 1, 1).lockedShown);
    EXPECT_TRUE(stageValues(2, 999, 999).lockedShown);
    EXPECT_TRUE(stageValues(3, 1000, 999).lockedShown);
    EXPECT_FALSE(stageValues(2, 12, 13).lockedShown);
}

TEST(StageValues, TheStepWritesTheMembersForTheChosenArena) {
    GameState gs;
    applyBootDefaults(gs);
    gs.arena[1] = 5;
    gs.arena[2] = 60;
    gs.arena[3] = 999;
    struct Case {
        std::int64_t arenachoice, opponent;
        StageReward reward;
        bool marker;
    };
    // The last row parts two rules: the marker needs a stage at or past the progress, a first
    // clear needs the two to be equal. Opponent 1000 against 999 therefore shows the marker but
    // pays as a replay.
    const Case cases[] = {
        {1, 5, {2, 1, 5}, true},   {1, 3, {1, 1, 0}, false},   {2, 3, {1, 1, 1}, false},
        {3, 999, {2, 1, 5}, true}, {3, 1000, {1, 1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponent);
        gs.arenachoice = c.arenachoice;
        gs.opponent = c.opponent;
        EXPECT_EQ(applyStageValues(gs), c.marker);
        EXPECT_EQ((StageReward{gs.firstreward, gs.prize, gs.amount}), c.reward);
        EXPECT_EQ(gs.enemylevel, c.opponent);
        EXPECT_EQ((EnemyStrength{gs.xpget, gs.statmultipler, gs.enemyhp, gs.enemyatk}),
                  enemyStrength(c.opponent, c.opponent));
    }

    // No arena chosen: the reward and level stay, the strength follows the level held.
    gs.arenachoice = 4;
    gs.opponent = 20;
    gs.enemylevel = 10;
    gs.prize = 3;
    EXPECT_FALSE(applyStageValues(gs));
    EXPECT_EQ(gs.prize, 3);
    EXPECT_EQ(gs.enemylevel, 10);
    // Experience follows the opponent, 4 * 20, while health follows the enemylevel still held, 110
    // * 1.1 = 121.
    EXPECT_EQ(gs.xpget, 80);
    EXPECT_EQ(gs.enemyhp, 121);
}

TEST(StageValues, AnySixtyFourBitStageStaysBounded) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const StageValues far = stageValues(1, max, 999);
    EXPECT_EQ(far.reward, (StageReward{1, 1, 2}));
    EXPECT_EQ(far.enemy.xpget, 1'000);
    EXPECT_EQ(far.enemy.enemyhp, kWholeLimit);
    EXPECT_EQ(far.enemy.enemyatk, kWholeLimit);
    // 2^40: still exact, and far past 32 bits.
    const std::int64_t big = std::int64_t{1} << 40;
    // About 1.6e15, which is under 2^53, so a double still holds it without rounding.
    EXPECT_EQ(stageValues(2, big, 999).enemy.enemyhp, (100 + 100 * big) * 15);
    const EnemyStrength below = enemyStrength(min, min);
    EXPECT_EQ(below.xpget, -kWholeLimit);
    EXPECT_EQ(below.enemyhp, -kWholeLimit);
    EXPECT_EQ(below.statmultipler, 1);
}

}  // namespace
}  // namespace kl
