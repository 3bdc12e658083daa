/*
 * Checks the battle rules from the setup of a battle through its passes to its settlement, on
 * plain GameState values and without real randomness. startBattle fills the running values,
 * fightPass then moves the fight one pass at a time, and settleBattle books the result. The tests
 * play the part of the animated body: a blow is worked out only after they set gethit to 2. Random
 * numbers come from a script, so the order in which the rules draw them is part of what is tested.
 * The Fight and Dodge fixtures keep state, memo and script together, and each pass depends on the
 * ones before it.
 */
#include "rules/battle_rules.h"

#include <gtest/gtest.h>

#include <deque>

#include "rules/game_state.h"

namespace kl {
namespace {

// Hands out the numbers given, in order, and checks each lies in the range
// asked for; once they run out it answers the lowest value.
struct ScriptedDraw {
    std::deque<std::int64_t> numbers;
    // The returned function keeps a pointer to this object, so the object must outlive it. Numbers
    // assigned later are seen by a function handed out earlier, because the queue is read at each
    // call.
    Draw draw() {
        return [this](const std::int64_t lo, const std::int64_t hi) {
            // An empty script is no failure here, which lets tests run through passes whose draws
            // don't matter without listing a number for each.
            if (numbers.empty()) return lo;
            const std::int64_t n = numbers.front();
            numbers.pop_front();
            EXPECT_GE(n, lo);
            EXPECT_LE(n, hi);
            return n;
        };
    }
};

TEST(BattleTurns, LastAsLongAsTheArenaAndTheSideSay) {
    struct Case {
        std::int64_t arena;
        Side side;
        bool offBalance;
        std::int64_t passes;
    };
    // Being off balance doubles the player's turn in arena 3, from 12 passes to 24. The last case
    // shows that the same flag leaves arena 1 at 13.
    const Case cases[] = {
        {1, Side::Player, false, 13},   {1, Side::Opponent, false, 13}, {2, Side::Player, false, 13},
        {2, Side::Opponent, false, 13}, {3, Side::Player, false, 12},   {3, Side::Player, true, 24},
        {3, Side::Opponent, false, 15}, {1, Side::Player, true, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(turnLength(c.arena, c.side, c.offBalance), c.passes)
            << c.arena << " " << static_cast<int>(c.side) << " " << c.offBalance;
}

TEST(BattleTurns, TheOpponentOfArenaThreeAttacksWithItsOwnLabels) {
    EXPECT_EQ(attackLabel(1, Side::Player, 1), "attack1");
    EXPECT_EQ(attackLabel(3, Side::Player, 3), "attack3");
    EXPECT_EQ(attackLabel(2, Side::Opponent, 2), "attack2");
    // The suffix needs both the arena and the side: the player in arena 3 and the opponent in
    // arena 2 keep the plain label.
    EXPECT_EQ(attackLabel(3, Side::Opponent, 2), "attack2x");
}

TEST(BattleStart, TakesBothSidesFromTheLevelPassAndTheStage) {
    GameState gs;
    gs.totalhp = 29;
    gs.totalatk = 21;
    gs.enemyhp = 30'129;
    gs.enemyatk = 30'014;
    gs.xpneed = 150;
    gs.xphigh = 100;
    gs.slot = 4;
    // The pet's needs are found in two steps: slot 4 names pet 57, and 57 is the index of its own
    // pair of values. The sum 20 + 30 gives the 50 expected below.
    gs.pet[4] = 57;
    gs.xpneedN[57] = 20;
    gs.xphighN[57] = 30;
    // These three start at values other than 1 so that the checks can tell a reset from a field
    // that was left alone.
    gs.exitmap = 4;
    gs.giveup = 3;
    gs.nextstagego = 2;
    startBattle(gs);
    EXPECT_EQ(gs.hp, 29);
    EXPECT_EQ(gs.maxhp, 29);
    EXPECT_EQ(gs.ehp, 30'129);
    EXPECT_EQ(gs.emaxhp, 30'129);
    // Base damage is a tenth of the attack total, rounded down: 21 gives 2, and 30,014 gives
    // 3,001.
    EXPECT_EQ(gs.mydamage, 2);
    EXPECT_EQ(gs.enedamage, 3'001);
    // The threshold is the sum of both parts, 150 + 100.
    EXPECT_EQ(gs.levelneed, 250);
    EXPECT_EQ(gs.petlevelneed, 50);
    EXPECT_EQ(gs.exitmap, 1);
    EXPECT_EQ(gs.giveup, 1);
    EXPECT_EQ(gs.nextstagego, 1);
    EXPECT_EQ(gs.updatechar, 2);
    EXPECT_EQ(gs.gethit, 1);
    EXPECT_EQ(gs.returnpose, 1);
    EXPECT_EQ(gs.winner, 1);
    EXPECT_EQ(gs.turn, 1) << "the player opens";
    EXPECT_EQ(baseDamage(9), 0);
    // Plain integer division would cut -1 / 10 to 0, so this value pins rounding towards minus
    // infinity.
    EXPECT_EQ(baseDamage(-1), -1) << "rounded down";
}

// A battle that is about to be decided: stage 7 of arena 2 at its progress
// stage, a tier-3 pet equipped.
struct Settle : ::testing::Test {
    GameState gs;
    // Also called directly by tests that loop over cases. It puts winner back to 1, without which
    // the next settleBattle would treat the battle as already settled. Fields not listed here,
    // such as updatelevel, keep what the previous case left.
    void SetUp() override {
        gs.arenachoice = 2;
        gs.arena[2] = 7;
        gs.opponent = 7;
        gs.prize = 1;
        gs.amount = 5;
        gs.xpget = 28;
        gs.slot = 3;
        gs.pet[3] = 45;
        gs.levelnum = 10;
        gs.petlv[45] = 30;
        gs.xp = 2'700;
        gs.xpN[45] = 400;
        gs.o[1] = 10;
        gs.o[2] = 3;
        gs.o[3] = 1;
        gs.totalwins = 6;
        gs.totalloses = 2;
        gs.winner = 1;
        gs.hp = 5;
        gs.ehp = 0;
        // Only 10 above the starting 2,700, so a gain of 28 crosses it, while the pet's threshold
        // of 1,000 stays far above 428.
        gs.levelneed = 2'710;
        gs.petlevelneed = 1'000;
    }
};

TEST_F(Settle, AWinPaysRaisesTheProgressAndAsksForALevelPass) {
    EXPECT_EQ(settleBattle(gs), 2);
    EXPECT_EQ(gs.arena[2], 8);
    EXPECT_EQ(gs.o[1], 15);
    EXPECT_EQ(gs.xp, 2'728);
    EXPECT_EQ(gs.xpN[45], 428);
    EXPECT_EQ(gs.totalwins, 7);
    EXPECT_EQ(gs.totalloses, 2);
    EXPECT_EQ(gs.updatelevel, 3);
    EXPECT_EQ(gs.levelme, 2) << "2,728 reaches 2,710";
    EXPECT_EQ(gs.levelpet, 1);
    // A repeated call still reports the win, but winner is no longer 1, so the tallies and
    // payments are not booked again.
    EXPECT_EQ(settleBattle(gs), 2) << "settled once";
    EXPECT_EQ(gs.totalwins, 7);
}

TEST_F(Settle, ThePrizeGoesToItsOwnCounter) {
    for (const std::int64_t prize : {1, 2, 3}) {
        SCOPED_TRACE(prize);
        SetUp();
        gs.prize = prize;
        gs.amount = 6;
        // Copied before settling, because SetUp gives the three counters different amounts.
        // Checking all of them shows that the 6 goes to the chosen one and the other two stay as
        // they were.
        const std::int64_t before[] = {gs.o[1], gs.o[2], gs.o[3]};
        settleBattle(gs);
        for (std::int64_t k = 1; k <= 3; ++k) EXPECT_EQ(gs.o[k], before[k - 1] + (k == prize ? 6 : 0)) << k;
    }
}

TEST_F(Settle, ProgressMovesOnlyAtTheProgressStageAndStopsAt999) {
    struct Case {
        std::int64_t progress, stage, after;
    };
    // The cases are progress, stage fought, progress afterwards. Winning stage 3 with progress 7
    // is a replay and moves nothing; 998 may still rise to 999, and from there even a stage beyond
    // the progress adds nothing.
    const Case cases[] = {{7, 7, 8}, {7, 3, 7}, {998, 998, 999}, {999, 999, 999}, {999, 1'200, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.stage);
        SetUp();
        gs.arena[2] = c.progress;
        gs.opponent = c.stage;
        settleBattle(gs);
        EXPECT_EQ(gs.arena[2], c.after);
        EXPECT_EQ(gs.arena[1], 0) << "only the chosen arena";
    }
}

TEST_F(Settle, ExperienceStopsAtThePlayersAndThePetsCaps) {
    struct Case {
        std::int64_t levelnum, pet, petlv;
        bool playerGains, petGains;
    };
    // The player gains at level 899 but not at 900. The pet's cap depends on which pet it is: 45
    // stops at 440 and 20 at 400, while at level 480 pet 101 still gains and pet 81 does not. The
    // two sides are capped separately, so one can gain while the other stands still.
    const Case cases[] = {
        {899, 45, 439, true, true}, {900, 45, 440, false, false}, {10, 20, 399, true, true},
        {10, 20, 400, true, false}, {10, 101, 499, true, true},   {10, 101, 480, true, true},
        {10, 81, 480, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelnum << " pet " << c.pet << " at " << c.petlv);
        SetUp();
        gs.levelnum = c.levelnum;
        gs.pet[3] = c.pet;
        gs.petlv[c.pet] = c.petlv;
        gs.xpN[c.pet] = 1'000;
        settleBattle(gs);
        EXPECT_EQ(gs.xp, 2'700 + (c.playerGains ? 28 : 0));
        EXPECT_EQ(gs.xpN[c.pet], 1'000 + (c.petGains ? 28 : 0));
    }
}

TEST_F(Settle, ADefeatCountsTheLossAndPaysNothing) {
    gs.ehp = 3;
    gs.hp = 0;
    EXPECT_EQ(settleBattle(gs), 3);
    EXPECT_EQ(gs.totalloses, 3);
    EXPECT_EQ(gs.totalwins, 6);
    EXPECT_EQ(gs.arena[2], 7);
    EXPECT_EQ(gs.o[1], 10);
    EXPECT_EQ(gs.xp, 2'700);
    EXPECT_EQ(gs.updatelevel, 0);
    // The battle above is already settled, so winner must be opened again by hand. With both sides
    // above zero the result is 1, the value for an undecided battle.
    gs.hp = gs.ehp = 1;
    gs.winner = 1;
    EXPECT_EQ(settleBattle(gs), 1) << "both still stand";
}

// A fight in its running state: the countdown is over, the player's turn.
struct Fight : ::testing::Test {
    GameState gs;
    FightMemo memo;
    ScriptedDraw rng;
    // Gives the player a base damage of 10 and the enemy 5. The memo is not touched, so a second
    // call within a test keeps what the earlier passes stored there.
    void begin(const std::int64_t arena) {
        gs.arenachoice = arena;
        gs.totalhp = 1'000;
        gs.totalatk = 100;
        gs.enemyhp = 1'000;
        gs.enemyatk = 50;
        startBattle(gs);
        // Set after startBattle, so that the passes run the fight itself rather than the
        // countdown.
        gs.startgame = 2;
    }
    FightPass pass() { return fightPass(gs, memo, rng.draw()); }
};

TEST_F(Fight, AnAttackLandsOnItsBlowSignalAndTheTurnPassesAfterItsLength) {
    begin(1);
    rng.numbers = {2};
    FightPass p = pass();
    ASSERT_TRUE(p.attackStarts);
    EXPECT_EQ(*p.attackStarts, Side::Player);
    EXPECT_EQ(gs.randomatk, 2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pass().blow) << "no blow before the body signals one";
    // Stands in for the attack animation reaching its point of contact. The next pass consumes the
    // signal and moves gethit on to 3.
    gs.gethit = 2;
    rng.numbers = {50, 50, 11, 3};  // no miss, no critical, roll 11, hit sound 3
    p = pass();
    ASSERT_TRUE(p.blow);
    EXPECT_EQ(p.blow->kind, BlowKind::Hit);
    // Base damage times the roll over ten: 10 * 11 / 10 = 11. The roll therefore acts as a
    // percentage in steps of ten.
    EXPECT_EQ(p.blow->damage, 11);
    EXPECT_EQ(p.blow->sound, 3);
    EXPECT_EQ(gs.ehp, 989);
    EXPECT_EQ(gs.totaldamage, 11);
    EXPECT_EQ(memo.lastHit, Side::Opponent);
    // The red tint: three passes, then done.
    EXPECT_EQ(gs.gethit, 3);
    EXPECT_DOUBLE_EQ(*p.tint, 1.0);
    EXPECT_GT(*pass().tint, 0.0);
    EXPECT_GT(*pass().tint, 0.0);
    EXPECT_DOUBLE_EQ(*pass().tint, 0.0);
    EXPECT_EQ(gs.gethit, 4);
    while (gs.turn == 1) pass();
    EXPECT_EQ(gs.timer, 0);
    rng.numbers = {1};
    p = pass();
    ASSERT_TRUE(p.attackStarts);
    EXPECT_EQ(*p.attackStarts, Side::Opponent);
}

TEST_F(Fight, MissesAndCriticalsFollowTheirDraws) {
    struct Case {
        std::deque<std::int64_t> numbers;
        BlowKind kind;
        std::int64_t damage;
    };
    // The first number is the miss draw, where 10 still misses and 11 does not. The second is the
    // critical draw, where 15 is still critical and 16 is not. A critical doubles the damage: roll
    // 10 on base 10 gives 20.
    const Case cases[] = {
        {{10}, BlowKind::Miss, 0},
        {{11, 15, 10, 2}, BlowKind::Critical, 20},
        {{11, 16, 8, 1}, BlowKind::Hit, 8},
        {{100, 100, 12, 4}, BlowKind::Hit, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        begin(1);
        // Starts the attack before the blow is signalled. The script is empty here, so the attack
        // number is simply the lowest one.
        pass();
        gs.gethit = 2;
        rng.numbers = c.numbers;
        const FightPass p = pass();
        ASSERT_TRUE(p.blow);
        EXPECT_EQ(p.blow->kind, c.kind);
        EXPECT_EQ(p.blow->damage, c.damage);
        EXPECT_EQ(gs.ehp, 1'000 - c.damage);
    }
}

TEST_F(Fight, EveryBlowThatLandsDoesAtLeastOne) {
    begin(1);
    // With a base of 0 the roll of 8 also gives 0, so the 1 expected below can only come from the
    // lower limit.
    gs.mydamage = 0;
    pass();
    gs.gethit = 2;
    rng.numbers = {50, 50, 8, 1};
    EXPECT_EQ(pass().blow->damage, 1);
}

TEST_F(Fight, TheBlowThatFellsTheEnemyEndsTheBattle) {
    begin(1);
    gs.ehp = 5;
    pass();
    gs.gethit = 2;
    rng.numbers = {50, 50, 12, 1};
    const FightPass p = pass();
    EXPECT_EQ(p.ended, 2);
    EXPECT_EQ(gs.winner, 2);
    EXPECT_FALSE(pass().attackStarts) << "nothing more is fought";
    // A result of 2 or 3 is reported only by the pass that decides the battle; later passes answer
    // 1, so a caller can react to the end exactly once.
    EXPECT_EQ(pass().ended, 1) << "ended once";
}

TEST_F(Fight, AFighterWithoutHpLosesOnTheFirstPass) {
    begin(1);
    gs.hp = 0;
    EXPECT_EQ(pass().ended, 3);
}

TEST(ElementGame, EachElementBeatsOneAndLosesToOne) {
    // The first argument is the player's element and the second the opponent's: 1 beats 3, 3 beats
    // 2 and 2 beats 1.
    EXPECT_EQ(elementOutcome(1, 3), ElementOutcome::Won);
    EXPECT_EQ(elementOutcome(2, 1), ElementOutcome::Won);
    EXPECT_EQ(elementOutcome(3, 2), ElementOutcome::Won);
    EXPECT_EQ(elementOutcome(3, 1), ElementOutcome::Lost);
    EXPECT_EQ(elementOutcome(1, 2), ElementOutcome::Lost);
    EXPECT_EQ(elementOutcome(2, 2), ElementOutcome::Draw);
}

TEST_F(Fight, AnElementRoundDecidesThePlayersNextBlow) {
    begin(2);
    rng.numbers = {3};
    ASSERT_EQ(playElement(gs, 1, rng.draw()), ElementOutcome::Won);
    EXPECT_EQ(gs.elementpickN[1], 1);
    EXPECT_EQ(gs.opponentpick[1], 3);
    // The outcome is stored under the round's index, and elementpick then points at the next free
    // place in the row.
    EXPECT_EQ(gs.elementwin[1], 2);
    EXPECT_EQ(gs.elementpick, 2);
    EXPECT_FALSE(playElement(gs, 2, rng.draw())) << "one round per blow";
    pass();
    gs.gethit = 2;
    rng.numbers = {10, 2};  // the roll and the crit sound; no miss or crit draw
    const FightPass p = pass();
    EXPECT_EQ(p.blow->kind, BlowKind::Critical);
    EXPECT_EQ(p.blow->damage, 20);
    // The blow uses up the round, and elementturn back at 1 lets the next one be played.
    EXPECT_EQ(gs.elementturn, 1);

    rng.numbers = {3};
    // Played during the rest of the player's turn, this round waits for the next blow of the
    // player. The loop below runs through the opponent's turn and stops after the first pass of
    // the player's new turn.
    ASSERT_EQ(playElement(gs, 2, rng.draw()), ElementOutcome::Lost);
    while (gs.turn == 2 || gs.timer != 1) pass();
    gs.gethit = 2;
    EXPECT_EQ(pass().blow->kind, BlowKind::Miss);
}

TEST_F(Fight, TheElementRowStartsAgainAfterFiveRounds) {
    begin(2);
    for (int round = 1; round <= 6; ++round) {
        // Stands in for the blow that would normally use up the round; without it each further
        // call would be refused.
        gs.elementturn = 1;
        rng.numbers = {1};
        playElement(gs, 3, rng.draw());
    }
    // The sixth round finds the row of five full, clears it and writes into place 1. That is why
    // place 2 is empty again and the next free place is 2.
    EXPECT_EQ(gs.elementpick, 2);
    EXPECT_EQ(gs.elementpickN[1], 3);
    EXPECT_EQ(gs.elementpickN[2], 0);
    begin(1);
    EXPECT_FALSE(playElement(gs, 1, rng.draw())) << "arena 2 only";
}

// The opponent of arena 3 attacks; its blow lands `blowAt` passes into its turn.
struct Dodge : Fight {
    // Jumps straight into the opponent's turn instead of playing the player's first. The single
    // pass starts the attack and leaves the timer at 1.
    void opponentTurn() {
        begin(3);
        gs.turn = 2;
        gs.timer = 0;
        pass();
    }
    FightPass blowAt(const std::int64_t pass) {
        while (gs.timer < pass - 1) this->pass();
        // The signal is given one pass short of the target, so the blow falls on the pass asked
        // for. The two numbers are the roll and the hit sound.
        gs.gethit = 2;
        rng.numbers = {10, 1};
        return this->pass();
    }
};

TEST_F(Dodge, InTimeItMakesTheBlowMiss) {
    opponentTurn();
    // Brings the timer to 4, so the press comes four passes before the blow on pass 8. The next
    // test presses at 1, seven passes ahead, and that is too early.
    for (int i = 0; i < 3; ++i) pass();
    ASSERT_TRUE(pressDodge(gs, memo));
    EXPECT_FALSE(pressDodge(gs, memo)) << "one per turn";
    const FightPass p = blowAt(8);
    EXPECT_EQ(p.blow->kind, BlowKind::Miss);
    EXPECT_TRUE(p.blow->dodged);
    EXPECT_EQ(gs.hp, 1'000);
    EXPECT_FALSE(memo.offBalance);
}

TEST_F(Dodge, TooEarlyTheBlowLandsAndThePlayersNextTurnIsLong) {
    opponentTurn();
    ASSERT_TRUE(pressDodge(gs, memo));
    const FightPass p = blowAt(8);
    EXPECT_EQ(p.blow->kind, BlowKind::Hit);
    EXPECT_FALSE(p.blow->dodged);
    EXPECT_LT(gs.hp, 1'000);
    while (gs.turn == 2) pass();
    int passes = 0;
    // Counting starts at zero because the loop above ends on the very pass that hands over the
    // turn. The 24 passes are the doubled turn, and the memo's flag is cleared once it is over.
    while (gs.turn == 1) {
        pass();
        ++passes;
    }
    EXPECT_EQ(passes, 24);
    EXPECT_FALSE(memo.offBalance);
}

TEST_F(Dodge, CountsOnlyInArenaThreeDuringTheOpponentsTurn) {
    begin(3);
    pass();
    EXPECT_FALSE(pressDodge(gs, memo)) << "the player's own turn";
    begin(1);
    gs.turn = 2;
    pass();
    EXPECT_FALSE(pressDodge(gs, memo));
    opponentTurn();
    EXPECT_FALSE(blowAt(6).blow->dodged);
    EXPECT_FALSE(pressDodge(gs, memo)) << "after the blow has landed";
}

TEST_F(Dodge, WithoutADodgeTheOpponentOfArenaThreeNeverMisses) {
    opponentTurn();
    const FightPass p = blowAt(6);
    // The first scripted number is 10, which would be a miss in a miss draw and a critical in a
    // critical draw. A plain hit shows that it was taken as the roll.
    EXPECT_EQ(p.blow->kind, BlowKind::Hit) << "no miss draw";
}

}  // namespace
}  // namespace kl
