// The gacha page: its entry, the pages and the featured pet, the card, the
// pull buttons' balance test, the dialog and the popup.
#include <gtest/gtest.h>

#include <set>

#include "progression/gacha_flow.h"

namespace kl {
namespace {

using GachaPage = GachaFixture;

// The fixture has already entered the page, so the first checks see the state that entry left. The
// loop then leaves and re-enters each of the three pages twelve times.
TEST_F(GachaPage, ItsEntryMarksThePageAsksForALevelPassAndKeepsTheChosenPage) {
    GameState& gs = h.gs();
    EXPECT_EQ(gs.mapx, 9);
    EXPECT_EQ(gs.backx, 1);
    EXPECT_EQ(h.clip("leftside/pageon").frame(), 4);
    EXPECT_EQ(gs.ongacha, 2);
    EXPECT_EQ(gs.onongacha, 1);
    EXPECT_EQ(gs.gachatimermax, 80);
    EXPECT_EQ(gs.gachapick, 1);
    EXPECT_FALSE(h.clip("gachashow/pet/chatx").visible);
    EXPECT_FALSE(h.clip("gachashow/pet/chatorigin").visible);
    EXPECT_TRUE(h.stage().attached("gachaloop"));

    // Coming back keeps the page and shows a new pet of it.
    struct Case {
        const char* pageButton;
        std::int64_t page, first, last;
    };
    const Case cases[] = {{"ticket6gacha", 3, 101, 120}, {"ticket5gacha", 2, 81, 100}, {"gachagembt", 1, 1, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        h.tap(std::string("gachashow/") + c.pageButton);
        std::set<std::int64_t> seen;
        for (int visit = 0; visit < 12; ++visit) {
            // A kind other than 1, so the 1 checked below must come from the entry.
            h.gs().gachapick = 4;
            h.root().gotoAndStop("pet");
            h.root().gotoAndStop("gacha");
            EXPECT_EQ(gs.gachapage, c.page);
            EXPECT_EQ(gs.gachapick, 1);
            EXPECT_EQ(gs.updatelevel, 3);
            EXPECT_EQ(gs.gachatimer, 80);
            EXPECT_GE(gs.gachacat, c.first);
            EXPECT_LE(gs.gachacat, c.last);
            seen.insert(gs.gachacat);
        }
        // Twelve arrivals have to feature at least two different pets; a kept pet would leave just
        // one in the set.
        EXPECT_GT(seen.size(), 1u) << "drawn anew on every arrival";
    }
}

TEST_F(GachaPage, TheFeaturedPetTurnsEveryEightyFramesWithinItsPage) {
    GameState& gs = h.gs();
    h.tap("gachashow/ticket6gacha");
    EXPECT_EQ(gs.gachacat, 101);
    // 79 frames keep pet 101 and the 80th brings 102, which pins the period to exactly 80.
    h.tick(79);
    EXPECT_EQ(gs.gachacat, 101);
    h.tick();
    EXPECT_EQ(gs.gachacat, 102) << "the six-star page steps in order";
    gs.gachacat = 120;
    // The last turn started a new period, so 80 frames give exactly one turn: 120 goes back to
    // 101.
    h.tick(80);
    EXPECT_EQ(gs.gachacat, 101) << "and comes round again";

    h.tap("gachashow/ticket5gacha");
    for (int turn = 0; turn < 20; ++turn) {
        h.tick(80);
        EXPECT_GE(gs.gachacat, 81);
        EXPECT_LE(gs.gachacat, 100);
    }
    // The random-pet button turns it on the next frame and starts a new period.
    const std::int64_t timer = gs.gachatimer;
    h.tap("randompetbt");
    // The button only empties the timer; on the next frame the loop turns the pet and sets the
    // timer to 80 again. The check that it was not 0 before shows that the tap emptied it.
    EXPECT_EQ(gs.gachatimer, 0);
    EXPECT_NE(timer, 0);
    h.tick();
    EXPECT_EQ(gs.gachatimer, 80);
    EXPECT_EQ(h.clip("gachashow/gachadisplay").frame(), 2);
}

TEST_F(GachaPage, TheSixStarButtonStepsThroughItsPetsAfterAnotherPageButton) {
    GameState& gs = h.gs();
    h.tap("gachashow/gachagembt");
    EXPECT_EQ(gs.on6starpage, 1);
    for (std::int64_t expected = 101; expected <= 120; ++expected) {
        h.tap("gachashow/ticket6gacha");
        EXPECT_EQ(gs.gachacat, expected);
        EXPECT_EQ(gs.on6starpage, 2);
    }
    h.tap("gachashow/ticket6gacha");
    EXPECT_EQ(gs.gachacat, 101);
    h.tap("gachashow/ticket5gacha");
    h.tap("gachashow/ticket6gacha");
    // Without a fresh start this would be 102, as pet 101 was up before the five-star page was
    // chosen.
    EXPECT_EQ(gs.gachacat, 101) << "another page button starts the circle again";
    // One press of the gem page, 20 in the loop and 3 after it make 24, with one click each.
    EXPECT_EQ(h.sounds(), std::vector<std::string>(24, kClick));
}

TEST_F(GachaPage, TheCardShowsTheNamedLevelsStatsAndTheButtonsOfThePage) {
    GameState& gs = h.gs();
    h.tap("gachashow/ticket6gacha");
    gs.pethp[101] = 30;
    gs.petatk[101] = 1234;
    h.tick();
    EXPECT_EQ(h.clip("gachashow/namex").text, gs.petname[101]);
    EXPECT_EQ(h.clip("gachashow/rarity").frame(), 6);
    EXPECT_EQ(h.clip("gachashow/maxstats").text, "Max Stats (Lv.200)");
    // Base stats times the top level: 30 * 200 = 6,000 here and 1234 * 200 = 246,800 for the
    // attack below.
    EXPECT_EQ(h.clip("gachashow/hpx").text, "6,000");
    EXPECT_EQ(h.clip("gachashow/atkx").text, "246,800");
    EXPECT_EQ(h.clip("gachashow/pet").frame(), 101);
    EXPECT_FALSE(h.clip("gachabt1").visible);
    EXPECT_FALSE(h.clip("gachabt2").mouseEnabled);
    EXPECT_TRUE(h.clip("gachabt3").visible);

    struct Case {
        std::int64_t pet;
        const char* maxstats;
        int rarity;
    };
    // The pets sit at rarity edges: 40 and 41 fall on either side of one, as do 80 and 81. The top
    // level is 100 for rarity 1 and rises by 20 with each further one, up to the 200 checked above
    // for rarity 6.
    const Case cases[] = {{1, "Max Stats (Lv.100)", 1},
                          {40, "Max Stats (Lv.120)", 2},
                          {41, "Max Stats (Lv.140)", 3},
                          {80, "Max Stats (Lv.160)", 4},
                          {81, "Max Stats (Lv.180)", 5}};
    h.tap("gachashow/gachagembt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        gs.gachacat = c.pet;
        // Far enough from 0 that the one tick draws this pet instead of turning to another.
        gs.gachatimer = 10;
        h.tick();
        EXPECT_EQ(h.clip("gachashow/maxstats").text, c.maxstats);
        EXPECT_EQ(h.clip("gachashow/rarity").frame(), c.rarity);
    }
    EXPECT_TRUE(h.clip("gachabt1").visible);
    EXPECT_TRUE(h.clip("gachabt2").mouseEnabled);
    EXPECT_FALSE(h.clip("gachabt3").visible);
}

TEST_F(GachaPage, APullButtonOpensTheDialogOnlyWithTheBalanceElseThePopup) {
    struct Case {
        const char* pageButton;
        const char* button;
        int currency;
        std::int64_t balance;
        std::int64_t gachapick;  // 0: the popup
        int frame;               // the dialog's, or the popup's currency picture
        const char* now;
        const char* after;
    };
    // Each button is tried with exactly its cost and with one less, such as 45 and 44 for ten
    // balls. The dialog's frame is gachapick + 1, and the popup's picture has the currency's
    // number. The 12345 row shows that the dialog writes balances without thousands separators,
    // unlike the card.
    const Case cases[] = {
        {"gachagembt", "gachabt1", 1, 5, 1, 2, "5", "0"},
        {"gachagembt", "gachabt1", 1, 4, 0, 1, "", ""},
        {"gachagembt", "gachabt1", 1, 12345, 1, 2, "12345", "12340"},
        {"gachagembt", "gachabt2", 1, 45, 2, 3, "45", "0"},
        {"gachagembt", "gachabt2", 1, 44, 0, 1, "", ""},
        {"ticket5gacha", "gachabt1", 2, 1, 3, 4, "1", "0"},
        {"ticket5gacha", "gachabt1", 2, 0, 0, 2, "", ""},
        {"ticket5gacha", "gachabt2", 2, 10, 4, 5, "10", "0"},
        {"ticket5gacha", "gachabt2", 2, 9, 0, 2, "", ""},
        {"ticket6gacha", "gachabt3", 3, 1, 5, 6, "1", "0"},
        {"ticket6gacha", "gachabt3", 3, 0, 0, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on " << c.pageButton << " with " << c.balance);
        GameState& gs = h.gs();
        gs.o[c.currency] = c.balance;
        h.tap(std::string("gachashow/") + c.pageButton);
        h.tick();
        // None of the buttons picks 9, so finding it unchanged shows that a short balance left
        // gachapick alone.
        gs.gachapick = 9;
        h.sounds();
        const GameState before = gs;
        // An earlier short case leaves the popup on frame 40, not 1, so an offer is checked
        // against the frame before the tap.
        const int popupBefore = popup().frame();
        h.tap(c.button);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(gs.o, before.o) << "the page takes nothing";
        if (c.gachapick) {
            EXPECT_EQ(gs.gachapick, c.gachapick);
            EXPECT_EQ(dialog().frame(), c.frame);
            EXPECT_EQ(h.clip("confirmgacha/coin1").text, c.now);
            EXPECT_EQ(h.clip("confirmgacha/coin1x").text, c.now);
            EXPECT_EQ(h.clip("confirmgacha/coin2").text, c.after);
            EXPECT_EQ(h.clip("confirmgacha/coin2x").text, c.after);
            EXPECT_EQ(popup().frame(), popupBefore);
            // Cancelling puts the dialog back on frame 1, where a following short case expects to
            // find it.
            h.tap("confirmgacha/cancelbt");
            EXPECT_EQ(dialog().frame(), 1);
            EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        } else {
            EXPECT_EQ(gs.gachapick, 9) << "a short balance leaves the kind";
            EXPECT_EQ(dialog().frame(), 1);
            EXPECT_EQ(popup().frame(), 2);
            EXPECT_EQ(h.clip("notenough/notenough/coingem").frame(), c.frame);
            // Frame 2 to frame 40 is 38 steps; the spare ticks also show that the popup stays
            // there.
            h.tick(45);
            EXPECT_EQ(popup().frame(), 40) << "the popup ends by itself";
        }
    }
}

TEST_F(GachaPage, ConfirmingEntersThePullWithoutTheRouterAndTheMusicGoesOn) {
    GameState& gs = h.gs();
    gs.o[1] = 50;
    // Starts at 2 so that the 1 below must come from confirming.
    gs.musicplay = 2;
    h.tap("gachabt2");
    h.sounds();
    h.tap("confirmgacha/gachabt");
    EXPECT_EQ(gs.mapx, 10);
    EXPECT_EQ(gs.musicplay, 1);
    // 50 - 45 for ten balls: the balance is taken on confirming, not when the dialog opens.
    EXPECT_EQ(gs.o[1], 5);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick}) << "the click, and no music restarted";
}

// Decision: The gacha page's entry closes an open confirm dialog (docs/decisions.md).
TEST_F(GachaPage, TheSideBarBringingThePageBackClosesAnOpenDialog) {
    GameState& gs = h.gs();
    gs.o[1] = 100;
    h.tap("gachabt2");
    ASSERT_EQ(dialog().frame(), 3);
    ASSERT_EQ(gs.gachapick, 2);
    h.tap("leftside/gachabt");
    // Gives the fade at most 30 frames to reach frame 14; the checks below then tell whether the
    // page came back.
    for (int i = 0; i < 30 && h.clip("fadex").frame() < 14; ++i) h.tick();
    EXPECT_EQ(gs.mapx, 9);
    EXPECT_EQ(gs.gachapick, 1);
    EXPECT_EQ(dialog().frame(), 1) << "a ten-ball offer left open would buy one ball";
    h.tap("gachabt1");
    EXPECT_EQ(dialog().frame(), 2);
    h.tap("confirmgacha/gachabt");
    // 100 - 5: the dialog was opened afresh for one ball. A ten-ball pull would have left 55.
    EXPECT_EQ(gs.o[1], 95);
}

TEST_F(GachaPage, WithEffectsOffEveryControlWorksWithoutTheClick) {
    GameState& gs = h.gs();
    gs.mutesfx = 2;
    // Enough for just one six-star pull, so the cancelled dialog must cost nothing for the second
    // opening to work.
    gs.o[3] = 1;
    h.tap("gachashow/ticket6gacha");
    h.tap("randompetbt");
    h.tick();
    h.tap("gachabt3");
    EXPECT_EQ(dialog().frame(), 6);
    h.tap("confirmgacha/cancelbt");
    EXPECT_EQ(dialog().frame(), 1);
    h.tap("gachabt3");
    h.tap("confirmgacha/gachabt");
    EXPECT_EQ(gs.mapx, 10);
    EXPECT_EQ(gs.o[3], 0);
    // The sounds were last read in the fixture's set-up, so the empty list covers every tap above.
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kl
