/*
 * Checks how the tutorial moves from step 2 to step 22, what it pays and when it is saved. The
 * step lives in the game state, and the overlay clip shows it as its frame, catching up on the
 * next tick. Steps move either by a tap on the overlay or by the one control a step waits for; a
 * skip jumps straight to 22. Rewards change the state at once, but the save is written on a later
 * tick, so the tests tick before they look at the store.
 */
#include "game/tutorial.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rules/member_table.h"
#include "shell/options_panel.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// Both the flush count and the direct reads of saved keys look in this store, so the name must
// match the one the game writes to.
constexpr const char* kStore = "kiraloomsave";

// Puts the game on `step` and lets the overlay show it.
void showStep(GameHarness& h, const std::int64_t step) {
    // Sets the step directly, passing by the rules for moving. The tick is needed because the
    // overlay does not follow the state until then.
    h.gs().tutorial = step;
    h.tick();
}

int storeFlushes(GameHarness& h) {
    const MemoryKeyValueStore* const store = h.saves.find(kStore);
    // A store that does not exist yet counts as zero flushes, so this may be called before the
    // first save.
    return store ? store->flushes : 0;
}

TEST(Tutorial, ANewGameShowsStepTwoOnTheCreationScreen) {
    GameHarness h;
    enterCreation(h);
    EXPECT_EQ(h.gs().tutorial, 2);
    EXPECT_EQ(h.clip("tutorialx").frame(), 2);
    EXPECT_TRUE(h.exists("tutorialx/tapper"));
    EXPECT_TRUE(h.exists("tutorialx/skipbt"));
}

// Decision: A tap moves on only a tap step (docs/decisions.md).
TEST(Tutorial, TheTapAreaStandsOnTheTapStepsAndMovesThemOnByOne) {
    GameHarness h;
    enterCreation(h);
    for (std::int64_t step = 2; step <= 22; ++step) {
        SCOPED_TRACE(step);
        showStep(h, step);
        const bool tap = isTutorialTapStep(step);
        ASSERT_EQ(h.exists("tutorialx/tapper"), tap);
        // The skip button stands on steps 2 to 21 and is gone at 22, the finished step.
        EXPECT_EQ(h.exists("tutorialx/skipbt"), step < 22);
        if (!tap) continue;
        // Drops the sounds made so far, so that the single click checked below must come from this
        // tap.
        h.sounds();
        h.tap("tutorialx/tapper");
        EXPECT_EQ(h.gs().tutorial, step + 1);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{"sound myChannel2 clicksfx 1"});
    }
}

// Decision: A tap moves on only a tap step (docs/decisions.md).
TEST(Tutorial, TwoTapsBeforeTheOverlayMovesStopAtAStepThatWaitsForAControl) {
    GameHarness h;
    enterCreation(h);
    showStep(h, 4);
    h.tap("tutorialx/tapper");
    h.tap("tutorialx/tapper");  // the overlay still shows step 4
    // The first tap moves 4 to 5. The second finds the state at 5, which is not a tap step, and
    // does nothing: the state decides, not the frame on show.
    EXPECT_EQ(h.gs().tutorial, 5);
}

TEST(Tutorial, EachControlMovesOnlyItsOwnStep) {
    struct Case {
        const char* what;
        std::int64_t mapgo, mapx;  // where the control stands
        const char* control;
        TutorialMove move;
    };
    const Case cases[] = {
        {"studio button", 4, 3, "bottombar/studiobt", tutorial_moves::studioButton},
        {"arena button", 4, 3, "bottombar/arenabt", tutorial_moves::arenaButton},
        {"studio back", 5, 4, "topbar/backbt", tutorial_moves::studioBack},
        {"side bar gacha", 8, 6, "leftside/gachabt", tutorial_moves::sideBarGacha},
    };
    // On a tap step the overlay's tap area covers the screen and takes the tap.
    const std::int64_t waitingSteps[] = {5, 7, 8, 9, 10, 12, 13, 18, 22};
    // Each of the 36 pairs gets a fresh game, because a control may also change the screen and
    // would spoil the next pair.
    for (const Case& c : cases)
        for (const std::int64_t step : waitingSteps) {
            SCOPED_TRACE(std::string(c.what) + " at step " + std::to_string(step));
            GameHarness h;
            enterCreation(h);
            // enterCreation already ends on screen 3, so just the controls that stand elsewhere
            // need another move.
            if (c.mapx != 3) enterScreen(h, c.mapgo, c.mapx);
            showStep(h, step);
            h.tap(c.control);
            // With the studio button, step 5 becomes 6, while step 7 stays 7 although the button
            // itself still works.
            EXPECT_EQ(h.gs().tutorial, step == c.move.from ? c.move.to : step);
        }
}

TEST(Tutorial, StepMovesOfOtherScreensTakeOnlyTheirExactStep) {
    GameHarness h;
    for (const TutorialMove& move : kTutorialMoves)
        for (std::int64_t step = 0; step <= 23; ++step) {
            SCOPED_TRACE(std::string(move.control) + " at " + std::to_string(step));
            h.gs().tutorial = step;
            // The return value tells whether the step moved, so callers can rely on it.
            EXPECT_EQ(tutorialStep(h.game(), move), step == move.from);
            EXPECT_EQ(h.gs().tutorial, step == move.from ? move.to : step);
        }
}

TEST(Tutorial, TheSixPlaceLayoutSetsTheBackdropAndViewOnlyAtStepTen) {
    GameHarness h;
    for (const std::int64_t step : {9, 10, 11}) {
        SCOPED_TRACE(step);
        h.gs().tutorial = step;
        h.gs().studiobg = 3;
        h.gs().hider = 1;
        tutorialSixPlaceLayout(h.game());
        // At step 10 all three values change together; at 9 and 11 the call must leave the
        // player's own backdrop and view as they are.
        const bool moves = step == 10;
        EXPECT_EQ(h.gs().tutorial, moves ? 11 : step);
        EXPECT_EQ(h.gs().studiobg, moves ? 15 : 3);
        EXPECT_EQ(h.gs().hider, moves ? 10 : 1);
    }
}

TEST(Tutorial, AStepStaysWhileThePlayerVisitsOtherScreens) {
    GameHarness h;
    enterCreation(h);
    showStep(h, 5);
    enterScreen(h, 6, 5);  // the pets screen shows no overlay
    EXPECT_FALSE(h.exists("tutorialx"));
    enterScreen(h, 4, 3);
    EXPECT_EQ(h.gs().tutorial, 5);
    // Coming back builds a new overlay, which takes its frame from the kept step and does not
    // start over at 2.
    EXPECT_EQ(h.clip("tutorialx").frame(), 5);
}

TEST(Tutorial, SkipAtStepTwoPaysEndsAndWritesTheWaitingSave) {
    GameHarness h;
    enterCreation(h);
    // A savegame of 2 is a request still to be written; it goes back to 1 once the store is
    // flushed.
    ASSERT_EQ(h.gs().savegame, 2);  // the creation entry's request waits
    EXPECT_EQ(storeFlushes(h), 0);
    const std::int64_t gems = h.gs().o[1], tickets = h.gs().o[2];
    h.sounds();
    h.tap("tutorialx/skipbt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"sound myChannel2 clicksfx 1"});
    EXPECT_EQ(h.gs().tutorial, 22);
    EXPECT_EQ(h.gs().o[1], gems + 100);
    EXPECT_EQ(h.gs().o[2], tickets + 1);
    EXPECT_EQ(h.clip("tutorialx").frame(), 22);  // hidden at once
    EXPECT_FALSE(h.exists("tutorialx/skipbt"));
    EXPECT_EQ(storeFlushes(h), 0);
    h.tick();
    // One flush covers both the request from the creation screen and the skip, so the saved values
    // already include the reward.
    EXPECT_EQ(storeFlushes(h), 1);
    EXPECT_EQ(h.gs().savegame, 1);
    EXPECT_EQ(h.saves.find(kStore)->get("tutorial")->asInt(), 22);
    EXPECT_EQ(h.saves.find(kStore)->get("o1")->asInt(), gems + 100);
}

TEST(Tutorial, SkipFromAnyStepPaysTheRewardAndFinishes) {
    GameHarness h;
    enterCreation(h);
    for (std::int64_t step = 2; step <= 21; ++step) {
        SCOPED_TRACE(step);
        showStep(h, step);
        // Read after showStep, because arriving at 21 pays a reward of its own during that tick.
        // Rewards also add up over the loop, so each pass compares with its own start.
        const std::int64_t gems = h.gs().o[1], tickets = h.gs().o[2];
        h.tap("tutorialx/skipbt");
        EXPECT_EQ(h.gs().tutorial, 22);
        EXPECT_EQ(h.gs().o[1], gems + 100);
        EXPECT_EQ(h.gs().o[2], tickets + 1);
        EXPECT_EQ(h.clip("tutorialx").frame(), 22);
    }
}

// Decision: Whole numbers that come in are bounded (docs/decisions.md).
TEST(Tutorial, TheSkipRewardOnTheLargestCountsThatCanComeInStaysExact) {
    GameHarness h;
    enterCreation(h);
    showStep(h, 5);
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // An empty string means the value was accepted. It is not stored as given but cut to
    // kWholeLimit, as the sums below show.
    ASSERT_EQ(h.game().set("o1", Value(largest)), "");
    ASSERT_EQ(h.game().set("o2", Value(largest)), "");
    h.tap("tutorialx/skipbt");
    // Adding to the uncut maximum would overflow a 64-bit integer; from the limit there is room
    // for the exact sum.
    EXPECT_EQ(h.gs().o[1], kWholeLimit + kTutorialRewardGems);
    EXPECT_EQ(h.gs().o[2], kWholeLimit + kTutorialRewardTickets);
}

TEST(Tutorial, SkipWhenFinishedChangesNothing) {
    GameHarness h;
    enterCreation(h);
    showStep(h, 22);
    const GameState before = h.gs();
    // Called directly, since step 22 has no skip button to tap.
    skipbtx(h.game());
    EXPECT_EQ(h.gs(), before);
}

// Decision: The step-21 reward is paid once per tutorial (docs/decisions.md).
TEST(Tutorial, StepTwentyOnePaysOncePerTutorial) {
    GameHarness h;
    enterCreation(h);
    enterScreen(h, 7, 9);  // the gacha page
    showStep(h, 20);
    const std::int64_t gems = h.gs().o[1], tickets = h.gs().o[2];
    h.tap("tutorialx/tapper");
    // The tap alone moves 20 to 21; the reward comes as the overlay arrives there. The extra ticks
    // show that staying on 21 does not pay again.
    h.tick(5);  // the overlay arrives at 21, then stays there
    EXPECT_EQ(h.gs().o[1], gems + 100);
    EXPECT_EQ(h.gs().o[2], tickets + 1);

    // Every entry of the four screens makes a new overlay that arrives at 21.
    enterScreen(h, 4, 3);
    enterScreen(h, 7, 9);
    EXPECT_EQ(h.clip("tutorialx").frame(), 21);
    EXPECT_EQ(h.gs().o[1], gems + 100);
    EXPECT_EQ(h.gs().o[2], tickets + 1);

    // A skip after the reward still adds its own.
    h.tap("tutorialx/skipbt");
    // 100 for arriving at 21 and 100 for the skip: the two rewards are separate, and the first
    // does not block the second.
    EXPECT_EQ(h.gs().o[1], gems + 200);
    EXPECT_EQ(h.gs().o[2], tickets + 2);
}

// Decision: The step-21 reward is paid once per tutorial (docs/decisions.md).
TEST(Tutorial, ANewTutorialAfterAResetPaysStepTwentyOneAgain) {
    GameHarness h;
    enterCreation(h);
    enterScreen(h, 7, 9);
    showStep(h, 21);
    // The reward is paid in this first tutorial, so the payment after the reset shows that the
    // once-only mark was cleared too.
    ASSERT_EQ(h.gs().o[1], 100);
    h.tap("tutorialx/tapper");
    h.tick();

    resetGame(h.game());
    h.tap("touchx");
    // The title screen must be left before the new game stands on the creation screen, at step 2
    // and with empty counts.
    settle(h, 3);
    ASSERT_EQ(h.gs().tutorial, 2);
    ASSERT_EQ(h.gs().o[1], 0);
    enterScreen(h, 7, 9);
    // Steps to 20 first, so that the overlay really arrives at 21 from another step.
    showStep(h, 20);
    showStep(h, 21);
    EXPECT_EQ(h.gs().o[1], 100);
}

// The whole road on the screens there are; the studio's placing steps are
// moved by the calls its controls make.
TEST(Tutorial, ANewGameWalksAllStepsAndSavesOnceAtTheEnd) {
    GameHarness h;
    enterCreation(h);
    const auto tapOn = [&h](const int times) {
        for (int i = 0; i < times; ++i) {
            // The tick after each tap lets the overlay show the new step before the next tap lands
            // on it.
            h.tap("tutorialx/tapper");
            h.tick();
        }
    };
    tapOn(3);  // 2, 3, 4
    ASSERT_EQ(h.gs().tutorial, 5);
    h.tap("bottombar/studiobt");
    settle(h, 4);
    ASSERT_EQ(h.gs().tutorial, 6);
    ASSERT_EQ(h.clip("tutorialx").frame(), 6);
    tapOn(1);
    // These three calls carry the step from 7 to 10 and must run in this order, since each accepts
    // one step alone. The layout call then moves 10 to 11.
    for (const TutorialMove& move :
         {tutorial_moves::studioPickSlot1, tutorial_moves::studioPlace1, tutorial_moves::studioScene})
        ASSERT_TRUE(tutorialStep(h.game(), move));
    ASSERT_TRUE(tutorialSixPlaceLayout(h.game()));
    h.tick();
    tapOn(1);  // 11
    ASSERT_EQ(h.gs().tutorial, 12);
    h.tap("topbar/backbt");
    settle(h, 3);
    ASSERT_EQ(h.gs().tutorial, 13);
    h.tap("bottombar/arenabt");
    settle(h, 6);
    ASSERT_EQ(h.gs().tutorial, 14);
    tapOn(4);  // 14-17
    ASSERT_EQ(h.gs().tutorial, 18);
    h.tap("leftside/gachabt");
    settle(h, 9);
    ASSERT_EQ(h.gs().tutorial, 19);
    // Arriving at 21 pays the 100 and the 1 checked below; the last tap, from 21 to 22, adds
    // nothing.
    tapOn(3);  // 19-21
    EXPECT_EQ(h.gs().tutorial, 22);
    EXPECT_EQ(h.gs().o[1], 100);
    EXPECT_EQ(h.gs().o[2], 1);
    h.tick(30);
    // The save requested on the creation screen waits through the whole tutorial. The 30 ticks
    // give a second write time to show itself.
    EXPECT_EQ(storeFlushes(h), 1);
}

}  // namespace
}  // namespace kl
