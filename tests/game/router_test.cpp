/*
 * Plays the real game through a harness and checks how one screen gives way to another. A press
 * stores the wanted route in mapgo, starts a covering transition and puts the blocker on frame 2
 * so that further presses land on it. Once the picture is covered the transition sets switchmap to
 * 2, and on the next tick the router moves the main movie to the label for mapgo and sets
 * switchmap back to 1. mapx then tells which screen is shown. Some tests press buttons and count
 * ticks, while others set mapgo and switchmap by hand to exercise the router without a fade.
 */
#include "game/router.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// A game past the title with the tutorial finished, standing on the pets
// screen, whose side bar starts every faded change.
struct RouterFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        // Both values decide where a press starts the fade: 22 with lag 1 gives the full change
        // from frame 3, while an earlier step or lag 2 starts it at frame 8.
        h.gs().tutorial = 22;
        h.gs().lag = 1;
        h.root().gotoAndStop("pet");
    }
    Clip& fade() { return h.clip("fadex"); }
    Clip& blocker() { return h.clip("blocker"); }
};

TEST(Routes, EveryRouteLeadsToALabelOfTheMainMovie) {
    GameHarness h;
    const ClassSpec& main = h.root().classSpec();
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.label);
        EXPECT_TRUE(main.labelFrame(std::string(s.label)).has_value());
        // An entry with mapgo 0 has no route number, so only its label is checked; routeLabel(0)
        // is expected to be empty.
        if (s.mapgo != 0) {
            EXPECT_EQ(routeLabel(s.mapgo), s.label);
        }
    }
    // The numbers the router answers to, as the saved games and the art know them.
    const std::pair<std::int64_t, std::string_view> routed[] = {
        {1, "loaddata"}, {2, "main"},        {4, "play"},       {5, "studiogo"}, {6, "pet"},
        {7, "gacha"},    {8, "choosearena"}, {10, "arenainfo"}, {11, "battle"},
    };
    for (const auto& [mapgo, label] : routed) EXPECT_EQ(routeLabel(mapgo), label) << mapgo;
    for (const std::int64_t none : {0, 3, 9, 12, 77, 99, -1}) EXPECT_TRUE(routeLabel(none).empty()) << none;
}

TEST_F(RouterFixture, AFullChangeTakesTheTwelveFramesFromThreeToFourteen) {
    h.tap("leftside/studiobt");
    // The first entry is read straight after the press, before a tick, so frame 3 plus eleven
    // ticks gives the twelve frames up to 14.
    std::vector<int> frames{fade().frame()};
    EXPECT_EQ(blocker().frame(), 2);
    for (int i = 0; i < 11; ++i) {
        h.tick();
        frames.push_back(fade().frame());
        // The flag goes up on frame 8 while mapx still says 5, the pets screen. The router acts
        // one tick later, so the new screen first appears on frame 9, under the cover.
        if (fade().frame() == 8) {
            EXPECT_EQ(h.gs().switchmap, 2);
            EXPECT_EQ(h.gs().mapx, 5) << "covered, but the router switches on the next tick";
        }
        if (fade().frame() == 9) {
            EXPECT_EQ(h.gs().switchmap, 1);
            EXPECT_EQ(h.gs().mapx, 4);
            EXPECT_EQ(h.root().label(), "studiogo");
        }
        // Frame 14 is left out because the blocker is already back on frame 1 there, which is
        // checked after the loop.
        if (fade().frame() < 14) {
            EXPECT_EQ(blocker().frame(), 2) << "frame " << fade().frame();
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(blocker().frame(), 1);

    // It plays out, wraps to frame 1 and rests there.
    h.tick(fade().totalFrames() - 14 + 1);
    EXPECT_EQ(fade().frame(), 1);
    EXPECT_FALSE(fade().playing());
    h.tick(5);
    EXPECT_EQ(fade().frame(), 1);
}

TEST_F(RouterFixture, TheTutorialAndTheLagReducerSkipTheFadeOut) {
    struct Case {
        std::int64_t tutorial, lag;
        bool skipped;
    };
    const Case cases[] = {{22, 1, false}, {21, 1, true}, {1, 1, true}, {22, 2, true}, {5, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << " lag " << c.lag);
        // All cases share one game, so the previous case's fade gets time to run on before the
        // pets screen is set up again.
        h.tick(30);
        h.root().gotoAndStop("pet");
        h.gs().tutorial = c.tutorial;
        h.gs().lag = c.lag;
        h.tap("leftside/arenabt");
        EXPECT_EQ(fade().frame(), c.skipped ? 8 : 3);
        EXPECT_EQ(h.gs().switchmap, c.skipped ? 2 : 1);
        EXPECT_EQ(blocker().frame(), 2);
        h.tick();
        // A skipped fade-out has the flag up at the press, so a single tick already shows the
        // arena screen, 6. The full change is only on frame 4 by then and still shows 5.
        EXPECT_EQ(h.gs().mapx, c.skipped ? 6 : 5);
        h.tick(13);
        EXPECT_EQ(h.gs().mapx, 6);
        EXPECT_EQ(blocker().frame(), 1);
    }
}

TEST_F(RouterFixture, ASecondQuickPressFallsOnTheBlocker) {
    h.tap("leftside/studiobt");
    // Two ticks bring the fade from frame 3 to 5, well before the switch, so the old side bar is
    // still there to aim at.
    h.tick(2);
    const Box b = h.clip("leftside/petsbt").stageBox();
    EXPECT_EQ(h.stage().hitTest(b.x + b.w / 2, b.y + b.h / 2), &blocker());
    h.tap("leftside/petsbt");
    // The second button would have asked for route 6; the 5 left by the first press shows that its
    // handler did not run.
    EXPECT_EQ(h.gs().mapgo, 5);
    EXPECT_EQ(fade().frame(), 5) << "the running fade is not restarted";
    h.tick(20);
    EXPECT_EQ(h.gs().mapx, 4);
    EXPECT_EQ(h.root().label(), "studiogo");
}

TEST(Blocker, TwoQuickPressesOnTheCreationBottomBarGiveOneChange) {
    struct Case {
        std::int64_t tutorial;
        std::string first, second;
        std::int64_t mapgo, mapx, tutorialAfter;
    };
    // In the second case the first press itself moves the tutorial from 5 to 6. A second press
    // getting through would show up in mapgo, in the sounds or in the final screen.
    const Case cases[] = {
        {22, "petsbt", "gachabt", 6, 5, 22},
        {5, "studiobt", "arenabt", 5, 4, 6},  // a new player: covered at once, still blocked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        GameHarness h;
        enterCreation(h);
        h.gs().tutorial = c.tutorial;
        h.tick();  // the overlay shows the step
        h.gs().musicplay = 1;
        h.tap("bottombar/" + c.first);
        // Reads out the first press's sounds and drops them, so the comparison below sees only
        // what the second press caused.
        h.sounds();
        h.tap("bottombar/" + c.second);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "no click: the press fell on the blocker";
        EXPECT_EQ(h.gs().mapgo, c.mapgo);
        EXPECT_EQ(h.gs().musicplay, 1);
        settle(h, c.mapx);
        EXPECT_EQ(h.gs().mapx, c.mapx);
        EXPECT_EQ(h.gs().tutorial, c.tutorialAfter);
    }
}

// Every control on show, with its ancestors shown too.
void collectControls(Clip& clip, std::vector<Clip*>& out) {
    // Returning here leaves out the whole subtree, so a visible child of a hidden clip is not
    // collected.
    if (!clip.visible) return;
    // The parent test keeps the root movie itself out of the list, even if it has handlers.
    if (clip.hasHandlers() && clip.parent()) out.push_back(&clip);
    for (const auto& child : clip.children()) collectControls(*child, out);
}

TEST(Blocker, CoversEveryControlOfEveryScreenAndTutorialStep) {
    const char* screens[] = {"main",      "play",  "studiogo",  "pet",   "choosearena",
                             "arenainfo", "gacha", "gachaplay", "battle"};
    for (const char* screen : screens) {
        GameHarness h;
        h.skipSplash();
        h.root().gotoAndStop("play");  // the creation loop draws the tutorial overlay on later screens
        h.root().gotoAndStop(screen);
        for (std::int64_t step = 1; step <= 22; ++step) {
            SCOPED_TRACE(testing::Message() << screen << " tutorial " << step);
            h.gs().tutorial = step;
            h.tick();
            Clip& blocker = h.clip("blocker");
            // The blocker is raised by hand, without a transition, and no tick runs until it is
            // lowered again, so the hit tests see the screen exactly as this tutorial step left
            // it.
            blocker.gotoAndStop(2);
            std::vector<Clip*> controls;
            collectControls(h.root(), controls);
            // Without this check a screen with nothing collected would pass the loop below without
            // testing anything.
            EXPECT_FALSE(controls.empty());
            for (Clip* control : controls) {
                const Box b = control->stageBox();
                const double x = b.x + b.w / 2, y = b.y + b.h / 2;
                // A control whose centre lies off the stage is passed over, since the blocker is
                // only expected to cover the stage area. A centre exactly on the edge is still
                // tested.
                if (x < 0 || y < 0 || x > Stage::width || y > Stage::height) continue;
                EXPECT_EQ(h.stage().hitTest(x, y), &blocker) << control->path();
            }
            blocker.gotoAndStop(1);
        }
    }
}

// The request is used up even when routeLabel finds nothing: the flag drops to 1 after one tick
// while the label and mapx 5 stay as they were.
TEST_F(RouterFixture, AMapgoWithoutARouteLowersTheFlagAndStays) {
    for (const std::int64_t none : {3, 9, 0}) {
        h.gs().mapgo = none;
        h.gs().switchmap = 2;
        h.tick();
        EXPECT_EQ(h.gs().switchmap, 1);
        EXPECT_EQ(h.root().label(), "pet");
        EXPECT_EQ(h.gs().mapx, 5);
    }
}

// The two numberings differ and must not be mixed: route 7 shows the gacha screen as mapx 9, while
// the battle happens to be 11 in both. The cases run on in one game, each starting from the screen
// before it.
TEST_F(RouterFixture, MapxIsTheShownScreenNotTheRouteNumber) {
    struct Case {
        std::int64_t mapgo;
        std::string label;
        std::int64_t mapx;
    };
    const Case cases[] = {{5, "studiogo", 4},   {6, "pet", 5},      {7, "gacha", 9}, {8, "choosearena", 6},
                          {10, "arenainfo", 7}, {11, "battle", 11}, {2, "main", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        h.gs().mapgo = c.mapgo;
        h.gs().switchmap = 2;
        h.tick();
        EXPECT_EQ(h.root().label(), c.label);
        EXPECT_EQ(h.gs().mapx, c.mapx);
        EXPECT_EQ(h.gs().mapgo, c.mapgo) << "mapgo keeps its value";
    }
}

TEST_F(RouterFixture, TheCreationRouteShowsPlayWithMapxThree) {
    h.gs().mapgo = 4;
    h.gs().switchmap = 2;
    h.tick();
    EXPECT_EQ(h.root().label(), "play");
    EXPECT_EQ(h.root().frame(), 10);
    EXPECT_EQ(h.gs().mapx, 3);
}

TEST_F(RouterFixture, AFadeInAloneRaisesNoFlagAndBlocksNothing) {
    // The gacha pull is entered directly and only uncovers itself.
    h.gs().o[1] = 5;
    h.gs().gachapick = 1;
    h.root().gotoAndStop("gachaplay");
    EXPECT_EQ(h.gs().mapx, 10);
    // Entering the fade at frame 9 passes over frame 8, the one that raises the flag, so the
    // router is never asked to switch during the uncovering.
    EXPECT_EQ(fade().frame(), 9);
    EXPECT_EQ(blocker().frame(), 1);
    for (int i = 0; i < 10; ++i) {
        h.tick();
        EXPECT_EQ(h.gs().switchmap, 1);
        EXPECT_EQ(blocker().frame(), 1);
    }
    EXPECT_EQ(h.root().label(), "gachaplay");

    // A repeated battle: the same fade-in, then the battle at once.
    h.root().gotoAndStop("retrybattle");
    // No tick is needed: the jump to the retry label has already ended on the battle when the call
    // returns.
    EXPECT_EQ(h.root().label(), "battle");
    EXPECT_EQ(h.gs().mapx, 11);
    EXPECT_EQ(fade().frame(), 9);
}

TEST_F(RouterFixture, TheArenaPictureTransitionSwitchesAtItsThirteenthFrame) {
    h.root().gotoAndStop("choosearena");
    h.tap("arenabt2");
    EXPECT_EQ(h.gs().arenachoice, 2);
    EXPECT_EQ(h.clip("picani").frame(), 3);
    EXPECT_EQ(blocker().frame(), 2);
    EXPECT_EQ(h.gs().mapgo, 10);
    // Counted from the press, eleven ticks change nothing, the twelfth raises the flag and the
    // thirteenth shows the arena info screen, mapx 7. The blocker stays up for six more ticks,
    // until the picture has uncovered it.
    h.tick(11);  // the transition's frame 12
    EXPECT_EQ(h.gs().mapx, 6);
    h.tick();  // frame 13 raises the flag
    EXPECT_EQ(h.gs().switchmap, 2);
    h.tick();
    EXPECT_EQ(h.gs().mapx, 7);
    EXPECT_EQ(blocker().frame(), 2);
    h.tick(6);  // frame 19: uncovered, input free, picture back to rest
    EXPECT_EQ(blocker().frame(), 1);
    EXPECT_EQ(h.clip("picani").frame(), 1);

    // The battle button uses the same transition towards the battle.
    h.tap("battlebt");
    EXPECT_EQ(h.gs().mapgo, 11);
    EXPECT_EQ(h.gs().musicplay, 1);
    // The switch comes thirteen ticks after the press, so fourteen are enough to see the battle.
    h.tick(14);
    EXPECT_EQ(h.gs().mapx, 11);
}

TEST_F(RouterFixture, TheNextStageTransitionEntersTheBattleAgain) {
    h.root().gotoAndStop("choosearena");
    h.tap("arenabt3");
    h.tick(20);
    h.tap("battlebt");
    h.tick(20);
    ASSERT_EQ(h.gs().mapx, 11);
    // The next-stage transition below sets no route of its own here; it relies on mapgo still
    // being 11 from the battle button.
    ASSERT_EQ(h.gs().mapgo, 11);
    EXPECT_EQ(h.clip("nextarena").frame(), 1);
    EXPECT_FALSE(h.clip("nextarena").playing());

    // The battle's next-stage exit after a win.
    h.gs().nextstagego = 2;
    h.clip("nextarena").gotoAndPlay(2);
    h.root().gotoAndStop("arenainfo");
    EXPECT_EQ(h.gs().mapx, 7);
    EXPECT_FALSE(h.clip("leftside").visible) << "no side bar between two stages";
    // Started on frame 2, five ticks bring it to 7, one short of the frame that raises the flag.
    h.tick(5);
    EXPECT_EQ(h.clip("nextarena").frame(), 7);
    EXPECT_EQ(h.gs().switchmap, 1);
    h.tick();  // its frame 8 raises the flag
    EXPECT_EQ(h.gs().switchmap, 2);
    EXPECT_EQ(h.gs().mapx, 7);
    h.tick();
    EXPECT_EQ(h.root().label(), "battle");
    EXPECT_EQ(h.gs().mapx, 11);
    EXPECT_EQ(h.gs().switchmap, 1);
    // Extra ticks show that it rests on frame 9 instead of running on and raising the flag a
    // second time.
    h.tick(3);
    EXPECT_EQ(h.clip("nextarena").frame(), 9);
    EXPECT_FALSE(h.clip("nextarena").playing());
}

TEST_F(RouterFixture, TheRouterCountsDownTheAdCooldownEveryFrame) {
    h.gs().mainadtimer = 5;
    h.tick(3);
    EXPECT_EQ(h.gs().mainadtimer, 2);
    // Ten more ticks from 2 would reach -8 if the count did not stop at zero.
    h.tick(10);
    EXPECT_EQ(h.gs().mainadtimer, 0);
}

// One game walks the whole list, so every step starts on the screen the previous one left, and a
// wrong turn makes later steps fail too. Steps that keep the same mapx act within a screen, such
// as opening the gacha confirmation.
TEST(ScreenWalk, FromAColdStartEveryRoutedScreenAndBack) {
    GameHarness h;
    h.skipSplash();
    ASSERT_EQ(h.gs().mapx, 2);
    EXPECT_EQ(h.clip("vnum").text, "Windows v.2.1.1 x64");
    h.gs().tutorial = 22;  // the overlay's own steps are not walked here
    h.gs().o[1] = 100;     // a gem pull on the way
    struct Step {
        std::string tap;
        std::int64_t mapx;
        // Twenty ticks outlast both kinds of change: the full fade frees the input after eleven
        // and the arena picture after nineteen. A step that needs longer gives its own count.
        int ticks = 20;
    };
    const Step steps[] = {
        {"touchx", 3},
        {"bottombar/petsbt", 5},
        {"leftside/studiobt", 4},
        {"topbar/backbt", 3},
        {"bottombar/gachabt", 9},
        {"gachabt1", 9},
        {"confirmgacha/gachabt", 10},
        {"machinex/tapperh", 10},
        {"machinex/tapper", 10},
        {"machinex/tapper2", 10, 60},
        {"onepull/gachaball/balltap", 10},
        {"gachabackbt", 9},  // through the creation screen's pass-through
        {"leftside/arenabt", 6},
        {"arenabt1", 7},
        {"battlebt", 11},
        {"menubt", 11},           // the pause menu
        {"menuxxx/giveupbt", 7},  // through the creation screen, uncovered by the fade-in
        {"leftside/petsbt", 5},
        {"leftside/gachabt", 9},
        {"leftside/homebt", 3},
        {"bottombar/arenabt", 6},
        {"leftside/studiobt", 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        h.tap(s.tap);
        h.tick(s.ticks);
        EXPECT_EQ(h.gs().mapx, s.mapx);
        // The blocker must be at rest here, or the next step's tap would fall on it.
        EXPECT_EQ(h.clip("blocker").frame(), 1);
    }
}

}  // namespace
}  // namespace kl
