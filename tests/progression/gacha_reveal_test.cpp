// The pull screen: what its entry decides and sets up, the machine's
// scripted frames and sounds, the balls' taps, the skip, the retry and the
// way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "progression/gacha_flow.h"

namespace kl {
namespace {

using GachaPull = GachaFixture;

// Sound lines as h.sounds() hands them back: the machine's two sounds use myChannel3 and the ball
// openings myChannel4. The tests compare whole strings, so a changed channel fails them too. Each
// call of h.sounds() also empties the log, which is why a bare call is used to drop what earlier
// steps played.
const std::string kWater = "sound myChannel3 watersfx 1";
const std::string kStars = "sound myChannel3 starssfx 1";
const std::string kOpen = "sound myChannel4 openstarsfx 1";
const std::string kOpen5 = "sound myChannel4 openstar5sfx 1";
const std::string kOpen6 = "sound myChannel4 openstar6sfx 1";

TEST_F(GachaPull, TheEntryPaysDrawsSetsUpTheBallAndAsksForASave) {
    GameState& gs = h.gs();
    // Exactly the price of one ball of kind 1, so the entry must accept a balance equal to the
    // cost and leave 0.
    gs.o[1] = 5;
    gs.cN[30] = -1;
    buy(1);
    EXPECT_EQ(gs.o[1], 0);
    EXPECT_EQ(gs.savegame, 2);
    EXPECT_EQ(gs.ongacha, 2);
    EXPECT_EQ(gs.onongacha, 2);
    EXPECT_EQ(gs.gachaani, 1);
    EXPECT_EQ(gs.totaltaps, 10);
    EXPECT_EQ(gs.starsound, 1);
    for (const char* hidden : {"gachabackbt", "skipbt", "retrygachabt"}) EXPECT_FALSE(h.clip(hidden).visible) << hidden;
    EXPECT_EQ(h.clip("retrygachabt").frame(), 1);
    EXPECT_EQ(h.clip("retrygachabt/moneyx").text, "0");
    EXPECT_EQ(h.clip("retrygachabt/moneyx2").text, "0");
    EXPECT_EQ(h.clip("machinex/fountain").frame(), 1);
    EXPECT_EQ(gs.gacharate[1], 27);
    EXPECT_EQ(gs.gacharate[5], 99);

    // Pets are numbered in blocks of twenty per tier, so the tier follows from the number: pet 20
    // gives 19 / 20 + 1 = 1, pet 21 gives 2 and pet 101 gives 6. The draw is random, so the test
    // checks this relation and not a fixed pet.
    const std::int64_t pet = gs.catget, tier = gs.catrarity;
    EXPECT_EQ((pet - 1) / 20 + 1, tier);
    EXPECT_GE(gs.cN[pet], 0) << "a drawn pet is owned";
    const std::string ball = "onepull/gachaball/";
    EXPECT_EQ(h.clip(ball + "gachaball").frame(), tier);
    EXPECT_EQ(h.clip(ball + "rarity").frame(), tier);
    EXPECT_EQ(h.clip(ball + "rarity/rarity").frame(), tier);
    EXPECT_EQ(h.clip(ball + "rarity/levelx").text, "LB." + std::to_string(gs.cN[pet]));
    EXPECT_EQ(h.clip(ball + "pet").frame(), pet);
    EXPECT_TRUE(h.clip(ball + "pet/chatx").visible);
    EXPECT_FALSE(h.clip(ball + "pet/chatx/chatx").visible);
    EXPECT_FALSE(h.clip(ball + "pet/chatorigin").visible);
    EXPECT_EQ(h.clip(ball + "pet/chatx/namex/namex").text, gs.petname[pet]);
    EXPECT_EQ(h.clip(ball + "pet/chatx/namex/namex2").text, gs.petname[pet]);
    EXPECT_EQ(h.clip(ball + "pet/chatx").x, h.clip(ball + "pet/chatorigin").x);
    EXPECT_EQ(h.clip(ball + "pet/chatx").y, h.clip(ball + "pet/chatorigin").y);

    // The save is written on a following frame, the cost and the counts with it.
    h.tick();
    // The request stood at 2 after the entry; the tick that writes the save puts it back to 1.
    EXPECT_EQ(gs.savegame, 1);
    EXPECT_EQ(h.saves.open("kiraloomsave").get("o1"), Value(std::int64_t{0}));
}

TEST_F(GachaPull, TenBallsEachShowTheirOwnDrawWithoutNames) {
    GameState& gs = h.gs();
    // Kind 4 costs 10 of o[2], and the retry button must show the 2 left after paying, not the 12
    // held before.
    gs.o[2] = 12;
    buy(4);
    EXPECT_EQ(gs.o[2], 2);
    EXPECT_EQ(h.clip("retrygachabt").frame(), 2);
    EXPECT_EQ(h.clip("retrygachabt/moneyx").text, "2");
    EXPECT_EQ(h.clip("machinex/gem").frame(), 2);
    // Ten-ball draws go to catgetN[1] to catgetN[10]. With tiers of 5 and up the drawn pets are
    // numbered 81 or higher, so a 1 here cannot be one of them.
    EXPECT_EQ(gs.catget, 1);
    // Rebuilds the count each ball should show, in draw order. A pet not owned before goes to 0 on
    // its first draw and rises by one on each repeat, so pet 85 drawn twice shows LB.0 on the
    // earlier ball and LB.1 on the later.
    std::map<std::int64_t, std::int64_t> drawn;
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const std::int64_t pet = gs.catgetN[k];
        EXPECT_GE(gs.catrarityN[k], 5);
        EXPECT_EQ(tenBall(k).child("gachaball").frame(), gs.catrarityN[k]);
        EXPECT_EQ(tenBall(k).find("rarity/rarity").frame(), gs.catrarityN[k]);
        EXPECT_EQ(tenBall(k).child("rarity").frame(), 1) << "the panel keeps its frame";
        EXPECT_EQ(tenBall(k).child("pet").frame(), pet);
        EXPECT_FALSE(tenBall(k).find("pet/chatx").visible);
        EXPECT_FALSE(tenBall(k).find("pet/chatorigin").visible);
        // Each ball shows the count its own draw reached.
        drawn[pet] = drawn.count(pet) ? drawn[pet] + 1 : (pet <= 10 ? 1 : 0);
        EXPECT_EQ(tenBall(k).find("rarity/levelx").text, "LB." + std::to_string(drawn[pet]));
    }
}

TEST_F(GachaPull, TheMachinePlaysItsSoundsOnItsFramesAndBranchesByKind) {
    struct Case {
        std::int64_t gachapick;
        std::map<int, std::string> sounds;  // machine frame -> the sound it starts
        int afterBranch;
    };
    // Kind 1 stands for the single pulls and kind 2 for the ten-ball ones. At frame 76 the single
    // pull jumps to its own segment and is next seen at 178, while the ten-ball pull plays on to
    // 77. Each segment starts the stars sound on its own frame, 181 or 79.
    const Case cases[] = {
        {1, {{62, kWater}, {181, kStars}}, 178},
        {2, {{62, kWater}, {79, kStars}}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachapick);
        GameState& gs = h.gs();
        // Enough for either case, since kind 1 costs 5 and kind 2 costs 45.
        gs.o[1] = 45;
        if (gs.mapx != 9) h.root().gotoAndStop("gacha");
        buy(c.gachapick);
        h.sounds();
        std::map<int, std::string> heard;
        std::vector<int> frames;
        h.tap("machinex/tapperh");
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(machine().frame(), 30);
        // Ticks until the machine reaches its last frame; the limit of 400 ends the loop if it
        // never gets there. The machine stops at kMachineWait until it is tapped, so the loop has
        // to tap it to go on. The click is read at once, which keeps it out of the sounds
        // collected by frame.
        for (int i = 0; i < 400 && machine().frame() != 239; ++i) {
            if (machine().frame() == kMachineWait && !machine().playing()) {
                h.tap("machinex/tapper");
                EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
                EXPECT_EQ(machine().frame(), 40);
            }
            h.tick();
            frames.push_back(machine().frame());
            // Keyed by the frame the tick ended on. Comparing the whole map afterwards also proves
            // that no other frame made a sound.
            for (const std::string& s : h.sounds()) heard[machine().frame()] = s;
        }
        EXPECT_EQ(heard, c.sounds);
        EXPECT_EQ(machine().frame(), 239) << "it stops at its end";
        // Arriving at 76 goes on at once from the branch, and 177 from the end.
        const auto before76 = std::find(frames.begin(), frames.end(), 75);
        // Stops the test before an end iterator is dereferenced. Once 75 is found the element
        // after it exists, because the recording runs on to 239.
        ASSERT_NE(before76, frames.end());
        EXPECT_EQ(*(before76 + 1), c.afterBranch);
        if (c.gachapick == 2) {
            const auto before177 = std::find(frames.begin(), frames.end(), 176);
            ASSERT_NE(before177, frames.end());
            EXPECT_EQ(*(before177 + 1), 200);
            EXPECT_TRUE(h.clip("skipbt").visible);
        } else {
            EXPECT_EQ(h.clip("onepull").frame(), 2);
            EXPECT_FALSE(h.clip("skipbt").visible) << "a single pull offers no skip";
        }
        h.root().gotoAndStop("gacha");
    }
}

TEST_F(GachaPull, TheSingleStarShowsTheTierAndTheSecondTapAreaSkipsToTheEnd) {
    GameState& gs = h.gs();
    gs.o[3] = 1;
    buy(5);
    // The first tap puts the machine at 30, nine ticks bring it to its wait at 39, and the next
    // tap sends it on to 40.
    h.tap("machinex/tapperh");
    h.tick(9);
    h.tap("machinex/tapper");
    h.tick(36);  // 40 on to 76, which goes on from the single segment
    EXPECT_EQ(machine().frame(), 178);
    // Kind 5 draws only six-star pets, so the star's frame is known without reading the draw.
    EXPECT_EQ(h.clip("machinex/star1/star").frame(), 6);
    EXPECT_TRUE(h.clip("machinex/star1").playing());
    h.tap("machinex/tapper2");
    EXPECT_EQ(machine().label(), "end");
    h.sounds();
    // The "end" label is frame 200, so this many ticks lead exactly to the reveal. The jump from
    // 178 passes over frame 181, where the stars sound would have started, so nothing is heard.
    h.tick(kMachineReveal - 200);
    EXPECT_EQ(h.clip("onepull").frame(), 2);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

TEST_F(GachaPull, TheSingleBallOpensOnceAtItsReadyFrameWithTheSoundOfItsTier) {
    GameState& gs = h.gs();
    pullToReveal(1);
    h.tick(3);
    h.tap("onepull/gachaball/balltap");
    EXPECT_EQ(gs.gachaani, 1) << "a tap while the ball comes out does nothing";
    // In a single pull gachaani goes from 1 while the ball comes out, to 4 when it can be tapped,
    // to 5 once it is open. A ten-ball pull uses 8 for ready.
    tickUntilReady(4);
    EXPECT_EQ(h.clip("onepull/gachaball").frame(), 17);
    h.sounds();
    h.tap("onepull/gachaball/balltap");
    EXPECT_EQ(gs.gachaani, 5);
    EXPECT_EQ(h.clip("onepull/gachaball").label(), "end");
    EXPECT_TRUE(h.clip("gachabackbt").visible);
    EXPECT_TRUE(h.clip("retrygachabt").visible);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "no click; the sound waits for the next frame";
    h.tick();
    // Tiers 1 to 4 share one opening sound; only 5 and 6 have their own.
    const std::string expected = gs.catrarity == 6 ? kOpen6 : gs.catrarity == 5 ? kOpen5 : kOpen;
    EXPECT_EQ(h.sounds(), std::vector<std::string>{expected});
    h.tap("onepull/gachaball/balltap");
    h.tick();
    EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "an open ball opens no more";
}

TEST_F(GachaPull, EachOfTheTenBallsOpensOnItsTapWithTheSoundOfItsTier) {
    GameState& gs = h.gs();
    pullToReveal(2);
    h.tick(4);
    h.tap("elevenpull/gachaball1/balltap");
    EXPECT_EQ(gs.openball[1], 1) << "no ball opens before all are out";
    // Waits for the shared ready state. The further twenty ticks let the remaining balls finish
    // and show that none of them moves gachaani off 8.
    tickUntilReady(8);
    h.tick(20);
    EXPECT_EQ(gs.gachaani, 8) << "the last balls, still coming out, set no ready state of their own";
    // The reveal reads the tiers the pull stored.
    const std::int64_t tiers[] = {1, 2, 3, 4, 5, 6, 1, 5, 6, 2};
    // The sound expected for each entry of the tiers above, in the same order. Both lists repeat
    // tiers 1, 2, 5 and 6, so a sound left over from the ball before would be noticed.
    const std::string sounds[] = {kOpen, kOpen, kOpen, kOpen, kOpen5, kOpen6, kOpen, kOpen5, kOpen6, kOpen};
    for (int k = 1; k <= 10; ++k) gs.catrarityN[k] = tiers[k - 1];
    h.sounds();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // Checked before each tap, the tenth included: back and retry may appear only once
        // totaltaps has come down to 0.
        EXPECT_FALSE(h.clip("gachabackbt").visible);
        h.tap("elevenpull/gachaball" + std::to_string(k) + "/balltap");
        EXPECT_EQ(gs.openball[k], 2);
        EXPECT_EQ(gs.totaltaps, 10 - k);
        EXPECT_EQ(tenBall(k).label(), "end");
        h.tap("elevenpull/gachaball" + std::to_string(k) + "/balltap");
        EXPECT_EQ(gs.totaltaps, 10 - k) << "an open ball takes no tap";
        // An opening sound waits for the next frame, so a tick after every tap is needed to hear
        // each ball separately.
        h.tick();
        EXPECT_EQ(h.sounds(), std::vector<std::string>{sounds[k - 1]});
        // Opening a ball of ten leaves the state at 8, unlike the single ball, which moves on to
        // 5.
        EXPECT_EQ(gs.gachaani, 8);
    }
    EXPECT_TRUE(h.clip("gachabackbt").visible);
    EXPECT_TRUE(h.clip("retrygachabt").visible);
    EXPECT_FALSE(h.clip("skipbt").visible);
    EXPECT_FALSE(h.clip("elevenpull/hey").visible);
}

TEST_F(GachaPull, TwoOpeningsInOneFrameGiveOneSoundThatOfTheLater) {
    GameState& gs = h.gs();
    pullToReveal(2);
    tickUntilReady(8);
    // Ball 3 gets the higher tier but is tapped first. Only the five-star sound is heard, so the
    // later tap replaces the waiting sound whatever the tiers are.
    gs.catrarityN[3] = 6;
    gs.catrarityN[4] = 5;
    h.sounds();
    h.tap("elevenpull/gachaball3/balltap");
    h.tap("elevenpull/gachaball4/balltap");
    h.tick();
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kOpen5});
}

TEST_F(GachaPull, TheSkipOpensOnlyTheClosedBallsWithOneSoundByCurrency) {
    struct Case {
        std::int64_t gachapick;
        int openedFirst;
        int ticksAfterReveal;  // 0: before the last balls have come out
        std::string sound;
    };
    // A negative tick count means waiting until the balls are ready; 0 and 5 skip while gachaani
    // is still 1. Kind 2 is paid with o[1] and gives the common opening sound, kind 4 is paid with
    // o[2] and gives the five-star one.
    const Case cases[] = {{2, 3, -1, kOpen}, {4, 0, 0, kOpen5}, {2, 0, 5, kOpen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gachapick << " " << c.openedFirst);
        GameState& gs = h.gs();
        if (gs.mapx != 9) h.root().gotoAndStop("gacha");
        pullToReveal(c.gachapick);
        if (c.ticksAfterReveal < 0) {
            tickUntilReady(8);
        } else {
            h.tick(c.ticksAfterReveal);
            ASSERT_EQ(gs.gachaani, 1);
        }
        for (int k = 1; k <= 10; ++k) gs.catrarityN[k] = 6;  // the sound still follows the currency
        for (int k = 1; k <= c.openedFirst; ++k) h.tap("elevenpull/gachaball" + std::to_string(k) + "/balltap");
        // Lets the sound of the last ball opened by hand play, so that the next line can drop it.
        // Otherwise it would still be waiting and mix with the skip's own sound.
        h.tick();
        h.sounds();
        h.tap("skipbt");
        // No tick comes between the tap and this check: the skip plays its sound directly and does
        // not leave it waiting as a ball does.
        EXPECT_EQ(h.sounds(), std::vector<std::string>{c.sound});
        EXPECT_EQ(h.clip("elevenpull").frame(), 32);
        EXPECT_FALSE(h.clip("elevenpull").playing());
        // The skip sets the ready state itself, so this holds also in the cases that were still at
        // 1.
        EXPECT_EQ(gs.gachaani, 8);
        EXPECT_EQ(gs.totaltaps, 0);
        EXPECT_FALSE(h.clip("skipbt").visible);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(gs.openball[k], 2) << k;
            // Balls opened by hand were sent to "end" a tick earlier, so only those the skip
            // opened are expected to stand there now.
            if (k > c.openedFirst) {
                EXPECT_EQ(tenBall(k).label(), "end") << k;
            }
        }
        EXPECT_FALSE(h.clip("gachabackbt").visible) << "back and retry come on the next frame";
        h.tick();
        EXPECT_TRUE(h.clip("gachabackbt").visible);
        EXPECT_TRUE(h.clip("retrygachabt").visible);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "the skip set no waiting sound";
        h.root().gotoAndStop("gacha");
    }
}

TEST_F(GachaPull, ARetryIsANewPaidPullOfTheSameKindOnlyWithTheBalance) {
    GameState& gs = h.gs();
    // Pays for exactly two pulls of 45: the first one and its retry. The second reveal then has 0
    // left for the popup case.
    gs.o[1] = 90;
    buy(2);
    hurryToReveal();
    tickUntilReady(8);
    h.tap("skipbt");
    h.tick();
    // totalpulls is kept by tier, so the six entries together give the number of balls drawn,
    // whatever the tiers were.
    const std::int64_t pulls =
        gs.totalpulls[1] + gs.totalpulls[2] + gs.totalpulls[3] + gs.totalpulls[4] + gs.totalpulls[5] + gs.totalpulls[6];
    EXPECT_EQ(pulls, 10);

    // Cancelling leaves the reveal as it was.
    h.sounds();
    h.tap("retrygachabt/retrybt");
    EXPECT_EQ(dialog().frame(), 3);
    EXPECT_EQ(h.clip("confirmgacha/coin1").text, "45");
    EXPECT_EQ(h.clip("confirmgacha/coin2").text, "0");
    h.tap("confirmgacha/cancelbt");
    EXPECT_EQ(dialog().frame(), 1);
    EXPECT_EQ(gs.gachaani, 8);
    EXPECT_TRUE(h.clip("gachabackbt").visible);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "the pull screen's handlers play no click";

    h.tap("retrygachabt/retrybt");
    h.tap("confirmgacha/gachabt");
    EXPECT_EQ(gs.mapx, 10);
    EXPECT_EQ(h.root().label(), "gachaplay");
    EXPECT_EQ(gs.o[1], 0);
    EXPECT_EQ(gs.gachapick, 2);
    EXPECT_EQ(gs.gachaani, 1);
    EXPECT_EQ(gs.totaltaps, 10);
    EXPECT_EQ(gs.savegame, 2);
    EXPECT_EQ(machine().frame(), 1) << "the whole machine again";
    EXPECT_EQ(h.clip("elevenpull").frame(), 1);
    EXPECT_EQ(dialog().frame(), 1) << "the new screen's dialog is closed: one confirm buys one pull";
    EXPECT_FALSE(h.clip("retrygachabt").visible);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(gs.openball[k], 1);

    // With 0 gems the retry shows the popup and changes nothing.
    hurryToReveal();
    tickUntilReady(8);
    h.tap("skipbt");
    h.tick();
    // A copy of the whole state, so that a refused retry is shown to leave every compared field
    // alone, not just the balance.
    const GameState before = gs;
    h.tap("retrygachabt/retrybt");
    EXPECT_EQ(dialog().frame(), 1);
    EXPECT_EQ(popup().frame(), 2);
    EXPECT_EQ(h.clip("notenough/notenough/coingem").frame(), 1);
    EXPECT_EQ(gs, before);
}

TEST_F(GachaPull, ARetryOfEachKindTestsItsOwnCurrency) {
    struct Case {
        std::int64_t gachapick;
        int currency;
        std::int64_t cost;
        int dialogFrame;
    };
    const Case cases[] = {{1, 1, 5, 2}, {2, 1, 45, 3}, {3, 2, 1, 4}, {4, 2, 10, 5}, {5, 3, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachapick);
        GameState& gs = h.gs();
        if (gs.mapx != 9) h.root().gotoAndStop("gacha");
        // For kind 2 this is 89: the pull takes 45 and leaves 44, so the first retry is refused.
        // Adding 1 below makes it exactly 45, and the dialog opens.
        gs.o[c.currency] = c.cost * 2 - 1;  // one pull, then one short
        buy(c.gachapick);
        h.clip("retrygachabt").visible = true;  // as the end of the reveal shows it
        h.tap("retrygachabt/retrybt");
        EXPECT_EQ(popup().frame(), 2);
        EXPECT_EQ(h.clip("notenough/notenough/coingem").frame(), c.currency);
        EXPECT_EQ(dialog().frame(), 1);
        gs.o[c.currency] += 1;
        h.tap("retrygachabt/retrybt");
        EXPECT_EQ(dialog().frame(), c.dialogFrame);
        EXPECT_EQ(gs.gachapick, c.gachapick);
    }
}

TEST_F(GachaPull, AnArrivalWithoutTheBalanceBuysNothingAndGoesBackToThePage) {
    struct Case {
        std::int64_t gachapick;
        int currency;
        std::int64_t balance;
    };
    // The first three balances are one short of the price, and the fourth is below zero. Kind 7 is
    // not one of the five kinds and is refused even with 100 gems, with the popup showing currency
    // 1.
    const Case cases[] = {{2, 1, 44}, {4, 2, 9}, {5, 3, 0}, {5, 3, -2}, {7, 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gachapick);
        GameState& gs = h.gs();
        gs.o[c.currency] = c.balance;
        gs.gachapick = c.gachapick;
        const std::array<std::int64_t, 3> wallet{gs.o[1], gs.o[2], gs.o[3]};
        const auto counts = gs.cN;
        const auto tallies = gs.totalpulls;
        // Enters the pull directly, past the balance test of the buttons, so the refusal must come
        // from the entry itself.
        h.root().gotoAndStop("gacharetry");
        // The extra parentheses keep the commas in the array type from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<std::int64_t, 3>{gs.o[1], gs.o[2], gs.o[3]}), wallet);
        EXPECT_EQ(gs.cN, counts);
        EXPECT_EQ(gs.totalpulls, tallies);
        EXPECT_EQ(gs.mapx, 9);
        EXPECT_EQ(h.root().label(), "gacha");
        EXPECT_EQ(popup().frame(), 2);
        EXPECT_EQ(h.clip("notenough/notenough/coingem").frame(), c.currency);
        EXPECT_FALSE(h.stage().attached("gachaplayloop"));
    }
}

TEST_F(GachaPull, BackGoesThroughTheCreationScreenToThePageWithTheMusicPlayingOn) {
    GameState& gs = h.gs();
    pullToReveal(5);
    tickUntilReady(4);
    h.tap("onepull/gachaball/balltap");
    h.tick();
    h.sounds();
    // Clears the request left by the pull, so the 2 expected below must come from the way back.
    gs.savegame = 1;
    h.tap("gachabackbt");
    EXPECT_EQ(gs.mapx, 9);
    EXPECT_EQ(gs.backx, 1);
    EXPECT_EQ(gs.musicplay, 1);
    EXPECT_EQ(gs.savegame, 2) << "the creation screen's entry ran on the way";
    EXPECT_EQ(gs.updatelevel, 3);
    EXPECT_FALSE(h.stage().attached("gachaplayloop"));
    EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "no click and no music restarted";
}

TEST_F(GachaPull, APetDrawnCountsInTheBattleTotalsOnceBackOnThePage) {
    GameState& gs = h.gs();
    // Asks for a level pass and lets it run before the totals are read. A pass still pending could
    // otherwise raise them later without the new pet having any part in it.
    gs.updatelevel = 3;
    h.tick(3);
    const std::int64_t hpBefore = gs.totalhp;
    const std::int64_t atkBefore = gs.totalatk;
    pullToReveal(5);  // a six-star pull: a pet that is not owned from the start
    tickUntilReady(4);
    h.tap("onepull/gachaball/balltap");
    h.tick();
    h.tap("gachabackbt");
    h.tick(3);  // the page's level request runs on the next two frames
    EXPECT_GT(gs.totalhp, hpBefore);
    EXPECT_GT(gs.totalatk, atkBefore);
}

TEST_F(GachaPull, WithEffectsOffTheRevealWorksInSilence) {
    GameState& gs = h.gs();
    gs.o[1] = 45;
    gs.mutesfx = 2;
    buy(2);
    h.tap("machinex/tapperh");
    h.tick(10);
    h.tap("machinex/tapper");
    // The third machine tap is left out here, so the machine plays through to its reveal; the
    // limit of 300 ticks ends the wait if the ready state never comes.
    for (int i = 0; i < 300 && gs.gachaani != 8; ++i) h.tick();
    h.tap("elevenpull/gachaball1/balltap");
    h.tick();
    h.tap("skipbt");
    h.tick();
    EXPECT_EQ(gs.totaltaps, 0);
    EXPECT_TRUE(h.clip("gachabackbt").visible);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

TEST(GachaSeed, TheSameSeedPullsTheSamePets) {
    auto pull = [](const std::uint32_t seed) {
        // Builds its own harness instead of using the fixture, because the seed has to be given at
        // construction.
        GameHarness h(OsKind::Desktop, seed);
        h.skipSplash();
        h.gs().tutorial = 22;
        enterScreen(h, 7, 9);
        h.gs().o[1] = 90;
        std::vector<std::int64_t> pets;
        for (int n = 0; n < 2; ++n) {
            h.tap("gachabt2");
            h.tap("confirmgacha/gachabt");
            for (int k = 1; k <= 10; ++k) pets.push_back(h.gs().catgetN[k]);
            // Leaves without playing the machine. The entry has already drawn all ten pets, so
            // catgetN could be read right after the confirm.
            h.root().gotoAndStop("gacha");
        }
        return pets;
    };
    EXPECT_EQ(pull(21), pull(21));
    EXPECT_NE(pull(21), pull(22));
}

}  // namespace
}  // namespace kl
