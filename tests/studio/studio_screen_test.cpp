/*
 * Drives the studio screen the way a player does and checks both the game state and what is drawn.
 * Most tests build a GameHarness, enter the studio, tap controls by clip path, then read GameState
 * and the clips. A tap changes the state at once, but figures, bars and view modes follow on the
 * next tick, so checks on clips come after one. In updatechar and savegame a 2 is a request still
 * waiting and a 1 means it has been served. Two pose tests skip the harness and call stepHeldPose
 * on a bare GameState, one call for each frame.
 */
#include "studio/studio_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "studio/studio_flow.h"

namespace kl {
namespace {

// Compared as a whole line with the harness's sound log. Reading the log also empties it, so tests
// call h.sounds() once before the action to drop earlier sounds.
const std::string kClick = "sound myChannel4 clicksfx 1";

// For checks where other sounds may stand in the log beside the wanted one; the stricter tests
// compare the whole list.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Puts slot `slot` into place `p` with a pick and a place tap, and lets the
// loop draw it.
void placeSlot(GameHarness& h, const std::int64_t slot, const std::int64_t p) {
    // The pick has to come first, since it arms the place buttons. The slot must not be standing
    // in the scene already, because its pick button is hidden then.
    h.tap(pickButton(slot));
    h.tap(place(p));
    // Serves the redraw that the placement asked for; until then the clips still show the old
    // scene.
    h.tick();
}

// Ends without a tick, so a caller can look at the state between the layout change and its redraw.
// Callers that check the drawn places tick afterwards.
void chooseSixPlaces(GameHarness& h) {
    h.tap("topbar/scenebt");
    h.tap("scenex/amountbt66666");
}

// ---------------------------------------------------------------- entry

TEST(StudioEntry, SetsTheStudiosWorkingValuesOnEveryArrival) {
    // Spells out the steps of enterStudio by hand, because the stale values must go in after the
    // creation screen is up and before the studio button is tapped.
    GameHarness h;
    enterCreation(h);
    GameState& gs = h.gs();
    // Left over from an earlier visit.
    gs.selectgo = 2;
    // The stale values here differ from what the entry should set, so a field the entry forgets
    // shows up below. The exception is hider, which is expected to keep its value.
    gs.studioslotpick = 7;
    gs.posego = 3;
    gs.posetimer = 9;
    gs.posecount = -4;
    gs.backgroundpage = 5;
    gs.openbg = 2;
    gs.poseon = 2;
    gs.maxposes = 3;
    gs.scale[3] = 0;
    gs.hider = 1;
    showStep(h, 22);
    // The studio button is tapped only once the fade has uncovered the screen.
    h.tick(kFadeSettleTicks);
    h.tap("bottombar/studiobt");
    settle(h, 4);

    EXPECT_EQ(gs.mapx, 4);
    EXPECT_EQ(gs.selectgo, 1);
    EXPECT_EQ(gs.studioslotpick, 0);
    EXPECT_EQ(gs.posego, 0);
    EXPECT_EQ(gs.posetimer, 1);
    EXPECT_EQ(gs.posecount, 6);
    EXPECT_EQ(gs.backgroundpage, 1);
    EXPECT_EQ(gs.openbg, 1);
    EXPECT_EQ(gs.poseon, 1);
    EXPECT_EQ(gs.maxposes, 128);
    const double scales[] = {1.279, 1.256, 1.182, 1.089, 1.044};
    // The scale array counts from 1, so scales[0] is checked against scale[1], and scale[3],
    // zeroed above, must come back as 1.182.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(gs.scale[i + 1], scales[i]) << i + 1;
    EXPECT_EQ(gs.hider, 1);       // left as the creation screen left it
    EXPECT_EQ(gs.updatechar, 1);  // the entry's redraw has been served
    EXPECT_TRUE(h.stage().attached("loopcccaa"));
    for (std::int64_t n = 1; n <= 12; ++n) {
        EXPECT_TRUE(h.clip(pickButton(n)).visible) << n;
        EXPECT_TRUE(h.clip(pickButton(n)).mouseEnabled) << n;
    }
}

// Entering at step 7 leaves the request at 2 however many ticks pass. Once the step is 22 the loop
// may serve it, and savegame falls to 1.
TEST(StudioEntry, RequestsASaveThatWaitsForTheEndOfTheTutorial) {
    GameHarness h;
    enterStudio(h, 7);
    EXPECT_EQ(h.gs().savegame, 2);
    showStep(h, 22);
    h.tick();
    EXPECT_EQ(h.gs().savegame, 1);
}

// A musicplay of 2 asks for the restart and a mutemusic of 2 holds it back. When muted, the
// request is not used up: musicplay stays 2.
TEST(StudioEntry, RestartsTheMenuMusicOnlyWhenAsked) {
    struct Case {
        std::int64_t musicplay, mutemusic;
        bool restarts;
    };
    for (const Case c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 2, false}}) {
        // Names the failing case by its two digits: musicplay 2 with mutemusic 1 is traced as 21.
        SCOPED_TRACE(c.musicplay * 10 + c.mutemusic);
        GameHarness h;
        enterCreation(h);
        showStep(h, 22);
        h.tick(kFadeSettleTicks);
        h.gs().musicplay = c.musicplay;
        h.gs().mutemusic = c.mutemusic;
        // Drops the sounds made so far, so music started before the studio cannot pass for a
        // restart.
        h.sounds();
        h.tap("bottombar/studiobt");
        settle(h, 4);
        const std::vector<std::string> sounds = h.sounds();
        EXPECT_EQ(has(sounds, "sound myChannel menux 999"), c.restarts);
        EXPECT_EQ(h.gs().musicplay, c.restarts ? 1 : c.musicplay);
    }
}

TEST(StudioEntry, TheLagReducerHidesThePortraitsButThePickButtonsStillPick) {
    GameHarness h;
    enterCreation(h);
    // Set before the studio is entered, so the entry itself meets the reduced mode. The portraits
    // and the pick buttons are separate clips, which is why hiding the first leaves the second
    // working.
    h.gs().lag = 2;
    showStep(h, 22);
    h.tick(kFadeSettleTicks);
    h.tap("bottombar/studiobt");
    settle(h, 4);
    for (std::int64_t n = 1; n <= 12; ++n) EXPECT_FALSE(h.clip("leftbar/slot" + std::to_string(n)).visible) << n;
    h.tap(pickButton(4));
    EXPECT_EQ(h.gs().studioslotpick, 4);
    EXPECT_EQ(h.gs().selectgo, 2);
}

// ---------------------------------------------------------------- tutorial

// Each studio control moves its step on by one, only from that step.
TEST(StudioTutorial, EachControlMovesOnlyItsOwnStep) {
    // Holds plain function pointers, so the lambdas in the table cannot capture anything; each
    // works only on the harness it is given.
    struct Case {
        const char* what;
        std::int64_t step;
        void (*prepare)(GameHarness&);  // before the step is set
        void (*act)(GameHarness&);
    };
    const auto nothing = [](GameHarness&) {};
    const Case cases[] = {
        {"pick slot 1", 7, nothing, [](GameHarness& h) { h.tap(pickButton(1)); }},
        {"place 1 with a pick", 8, [](GameHarness& h) { h.tap(pickButton(4)); },
         [](GameHarness& h) { h.tap(place(1)); }},
        {"scene button", 9, nothing, [](GameHarness& h) { h.tap("topbar/scenebt"); }},
        {"six-place layout", 10, [](GameHarness& h) { h.tap("topbar/scenebt"); },
         [](GameHarness& h) { h.tap("scenex/amountbt66666"); }},
        {"back button", 12, nothing, [](GameHarness& h) { h.tap("topbar/backbt"); }},
    };
    // For the scene button at step 9 the loop tries 8, 9, 10 and 22: the 9 must become 10, and the
    // other three must stay.
    for (const Case& c : cases) {
        // The steps on either side and a finished tutorial stay; steps 6 and
        // 11 are left out, since their tap area covers the screen.
        for (const std::int64_t at : {c.step - 1, c.step, c.step + 1, std::int64_t{22}}) {
            if (at == 6 || at == 11) continue;
            SCOPED_TRACE(std::string(c.what) + " at step " + std::to_string(at));
            // A new game for each step tried, so that no pick, layout or open chooser is carried
            // over from the one before.
            GameHarness h;
            enterStudio(h);
            // Runs while the tutorial is at 22, so the preparing taps cannot move a step
            // themselves. Only then is the step under test set.
            c.prepare(h);
            showStep(h, at);
            c.act(h);
            EXPECT_EQ(h.gs().tutorial, at == c.step ? c.step + 1 : at);
        }
    }
}

TEST(StudioTutorial, OnlySlotOneAndPlaceOneMoveTheirSteps) {
    GameHarness h;
    enterStudio(h);
    showStep(h, 7);
    // Slot 2 arms the place buttons like any other slot, but step 7 waits for slot 1.
    h.tap(pickButton(2));
    EXPECT_EQ(h.gs().tutorial, 7);
    showStep(h, 8);
    h.tap(place(1));  // the pick of slot 2 waits
    // Step 8 looks at the place and not at the character: slot 2 going into place 1 is enough.
    EXPECT_EQ(h.gs().tutorial, 9);

    showStep(h, 22);  // the tutorial's own layout step would hide the left bar
    chooseSixPlaces(h);
    h.tick();
    showStep(h, 8);
    // The layout has filled the places with slots 1 to 6, so a slot above 6 is needed here: 9
    // still has its pick button. It replaces slot 3 in place 3, yet step 8 does not move.
    h.tap(pickButton(9));
    h.tap(place(3));
    EXPECT_EQ(h.gs().tutorial, 8);
    EXPECT_EQ(h.gs().studioslot[3], 9);
}

TEST(StudioTutorial, TheSixPlaceLayoutAtStepTenSetsTheBackdropAndTheTutorialView) {
    GameHarness h;
    enterStudio(h);
    showStep(h, 10);
    // The first of its two taps leaves step 10 alone, since the scene button moves only step 9.
    // The layout tap then takes it to 11.
    chooseSixPlaces(h);
    GameState& gs = h.gs();
    EXPECT_EQ(gs.tutorial, 11);
    EXPECT_EQ(gs.studiobg, 15);
    EXPECT_EQ(gs.hider, 10);  // the re-entry keeps it
    h.tick();
    EXPECT_EQ(h.clip("bgx").frame(), 15);
    EXPECT_EQ(h.clip("tutorialx").frame(), 11);
}

TEST(StudioTutorial, TheSixPlaceLayoutAtAnyOtherStepKeepsTheBackdropAndEndsInTheNormalView) {
    GameHarness h;
    enterStudio(h);
    // Neither the 15 that step ten sets nor a value the change should bring, so any write to the
    // backdrop would be seen.
    h.gs().studiobg = 40;
    chooseSixPlaces(h);
    EXPECT_EQ(h.gs().tutorial, 22);
    EXPECT_EQ(h.gs().studiobg, 40);
    EXPECT_EQ(h.gs().hider, 1);
}

// ---------------------------------------------------------------- controls

TEST(StudioControls, PlaceButtonsDoNothingWithoutAPick) {
    // An unarmed place button must neither change the slot nor click, hence the check that the
    // sound log stays empty.
    GameHarness h;
    enterStudio(h);
    h.sounds();
    h.tap(place(1));
    h.tick();
    EXPECT_EQ(h.gs().studioslot[1], 0);
    EXPECT_TRUE(h.sounds().empty());

    // A placement disarms the buttons again.
    h.tap(pickButton(5));
    h.tap(place(1));
    EXPECT_EQ(h.gs().selectgo, 1);
    chooseSixPlaces(h);
    // Draws the six places, so that place 2 is on the stage to be tapped.
    h.tick();
    h.sounds();
    h.tap(place(2));
    // Place 2 holds slot 2 from the layout. Had the earlier pick of slot 5 still been armed, it
    // would be 5 now.
    EXPECT_EQ(h.gs().studioslot[2], 2);
    EXPECT_TRUE(h.sounds().empty());
}

TEST(StudioControls, APickThenAPlaceTapPutsThatCharacterThere) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    h.sounds();
    h.tap(pickButton(3));
    h.tap(pickButton(5));  // a second pick replaces the first
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{kClick, kClick}));
    h.tick();
    EXPECT_TRUE(h.clip("leftbar/circle").visible);
    EXPECT_EQ(h.clip("leftbar/circle").frame(), 5);

    h.tap(place(1));
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(gs.studioslot[1], 5);
    EXPECT_EQ(gs.selectgo, 1);
    // The tap only asks for the redraw; the tick below does it and sets the value back to 1.
    EXPECT_EQ(gs.updatechar, 2);
    h.tick();
    EXPECT_EQ(gs.updatechar, 1);
    EXPECT_FALSE(h.clip("leftbar/circle").visible);

    // Drawn from slot 5, and slot 5 can no longer be picked.
    Clip& figure = h.clip(holder(1));
    EXPECT_TRUE(figure.visible);
    // The outer clip's frame is the height and the inner char clip's frame is the pose, both taken
    // from the character's slot, 5, and not from the place.
    EXPECT_EQ(figure.frame(), gs.heightx[5]);
    EXPECT_EQ(h.clip(holder(1) + "/char").frame(), gs.pose[5]);
    EXPECT_EQ(h.clip(holder(1) + "/char/head/hair").frame(), gs.hair[5]);
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/namex/namex").text, gs.namex[5]);
    // The name belongs to the character and is read by slot, but the chat text belongs to the
    // place and is read by place number.
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx/chatx").text, gs.chattext[1]);
    EXPECT_EQ(h.clip("studio/poser1/posea").text, std::to_string(gs.pose[5]));
    EXPECT_TRUE(h.clip("studio/poser1").visible);
    // The pick button gives way to the hide clip while the character is in the scene, so the same
    // one cannot be picked a second time.
    EXPECT_FALSE(h.clip(pickButton(5)).visible);
    EXPECT_TRUE(h.clip("leftbar/hide5").visible);
}

TEST(StudioControls, ANewSceneShowsItsOnePlaceEmpty) {
    GameHarness h;
    enterStudio(h);
    EXPECT_EQ(h.clip("studio").frame(), 1);
    EXPECT_FALSE(h.clip(holder(1)).visible);
    // The one-place layout has no clip at all for place 2, so this asks whether it exists, not
    // whether it is visible.
    EXPECT_FALSE(h.exists(holder(2)));
    EXPECT_FALSE(h.clip("studio/poser1").visible);
    for (std::int64_t n = 1; n <= 12; ++n) EXPECT_FALSE(h.clip("leftbar/hide" + std::to_string(n)).visible) << n;
}

TEST(StudioControls, TheSixPlaceLayoutFillsPlacesOneToSixAndEntersAgainThroughTheChange) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    // Watch the arrivals at the studio: the frame they came from and mapx then.
    std::vector<std::pair<int, std::int64_t>> arrivals;
    // Installed after the first entry, so only the arrival caused by the layout change is
    // recorded. The hook calls studioEntry itself, because the checks below depend on the entry's
    // work being done.
    h.stage().onFrame(Stage::mainClass, "studiogo", [&](Clip& main, int from) {
        arrivals.emplace_back(from, gs.mapx);
        studioEntry(h.game(), main);
    });
    // Slot 9 is outside the 1 to 6 the layout brings in, so the end of the test can show that the
    // change removed it.
    placeSlot(h, 9, 1);
    h.tap("topbar/scenebt");
    EXPECT_EQ(gs.hider, 3);
    EXPECT_EQ(h.clip("scenex").frame(), 2);
    h.tap(pickButton(11));  // a pick armed before the change is dropped
    h.sounds();
    h.tap("scenex/amountbt66666");

    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].first, 19);  // "studiochange"
    // The change leaves the studio's own mapx of 4 for 99 while it runs, and the entry puts 4
    // back. This is what makes it a real second arrival.
    EXPECT_EQ(arrivals[0].second, 99);
    EXPECT_EQ(gs.mapx, 4);
    EXPECT_EQ(gs.studioscene, 30);
    EXPECT_EQ(gs.studioamount, 6);
    // By place: 1 faces the normal way and 2 is mirrored, so places 4 and 5 are mirrored in this
    // layout.
    const std::int64_t flips[] = {1, 1, 1, 2, 2, 1};
    for (std::int64_t p = 1; p <= 6; ++p) {
        EXPECT_EQ(gs.studioslot[p], p);
        EXPECT_EQ(gs.charflip[p], flips[p - 1]);
    }
    EXPECT_EQ(gs.selectgo, 1);
    EXPECT_EQ(gs.studioslotpick, 0);
    EXPECT_EQ(gs.hider, 1);
    // No tick has run since the tap, so the redraw and the save are both still waiting.
    EXPECT_EQ(gs.updatechar, 2);
    EXPECT_EQ(gs.savegame, 2);
    EXPECT_EQ(h.clip("scenex").frame(), 1);
    EXPECT_EQ(h.clip("studio").frame(), 31);  // until the redraw

    // The next tick dresses all six.
    h.tick();
    EXPECT_EQ(gs.updatechar, 1);
    // The redraw moves the scene clip from the in-between frame 31 to the frame named by
    // studioscene.
    EXPECT_EQ(h.clip("studio").frame(), 30);
    for (std::int64_t p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        Clip& figure = h.clip(holder(p));
        EXPECT_TRUE(figure.visible);
        EXPECT_EQ(figure.frame(), gs.heightx[p]);
        EXPECT_EQ(h.clip(holder(p) + "/char").frame(), gs.pose[p]);
        EXPECT_EQ(h.clip(holder(p) + "/char/head/hair").frame(), gs.hair[p]);
        EXPECT_EQ(h.clip(holder(p) + "/char/chatx/namex/namex2").text, gs.namex[p]);
        EXPECT_FALSE(h.clip(pickButton(p)).visible);
        EXPECT_TRUE(h.clip("leftbar/hide" + std::to_string(p)).visible);
    }
    EXPECT_TRUE(h.clip(pickButton(9)).visible);  // left the scene with the change
}

TEST(StudioControls, TheBubblesAndNameTagsFollowTheScenesSwitches) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    placeSlot(h, 2, 1);
    const std::string chat = holder(1) + "/char/chatx";
    EXPECT_TRUE(h.clip(chat + "/chatx").visible);
    // Slot 2 stands here, but the bubble is looked up by place, so the index is 1.
    EXPECT_EQ(h.clip(chat + "/chatx").frame(), gs.chatbubble[1]);
    EXPECT_TRUE(h.clip(chat + "/namex").visible);
    EXPECT_FALSE(h.clip(holder(1) + "/pet/chatx").visible);
    EXPECT_FALSE(h.clip(holder(1) + "/backpet/chatx").visible);

    gs.chatdisplay = 2;
    gs.namedisplay = 2;
    // Changing the two switches draws nothing by itself; the figures read them only when a redraw
    // is asked for.
    gs.updatechar = 2;
    h.tick();
    EXPECT_FALSE(h.clip(chat + "/chatx").visible);
    EXPECT_FALSE(h.clip(chat + "/namex").visible);
}

TEST(StudioControls, TheBackButtonLeadsToTheCreationScreen) {
    GameHarness h;
    enterStudio(h);
    h.sounds();
    h.tap("topbar/backbt");
    EXPECT_TRUE(has(h.sounds(), kClick));
    // The button only sets the request, and the move takes place during the ticks that follow. The
    // two fields number screens differently: a mapgo of 4 ends at a mapx of 3.
    EXPECT_EQ(h.gs().mapgo, 4);
    settle(h, 3);
    EXPECT_EQ(h.gs().mapx, 3);
}

TEST(StudioControls, TheChoosersCloseButtonOnlyClosesIt) {
    GameHarness h;
    enterStudio(h);
    // Step 10 is the one a layout button would move on, so it proves that closing the chooser does
    // not count as choosing.
    showStep(h, 10);
    h.tap("topbar/scenebt");
    h.tap("scenex/closebt");
    EXPECT_EQ(h.clip("scenex").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_EQ(h.gs().tutorial, 10);
    EXPECT_EQ(h.gs().studioamount, 1);
}

// ---------------------------------------------------------------- poses

TEST(StudioPoses, AStepWrapsAtBothEnds) {
    // A posego of 1 to 6 steps the pose up for that place, and 7 to 12 steps it down for the place
    // six lower. With 12, place 6 holds slot 9, whose pose goes from 3 to 2.
    struct Case {
        std::int64_t posego, slot, pose, expected;
    };
    // Place 1 holds slot 4, place 6 slot 9.
    for (const Case c : {Case{1, 4, 128, 1}, Case{1, 4, 5, 6}, Case{7, 4, 1, 128}, Case{7, 4, 5, 4}, Case{12, 9, 3, 2},
                         Case{6, 9, 128, 1}}) {
        SCOPED_TRACE(c.posego * 1000 + c.pose);
        GameState gs;
        gs.maxposes = 128;
        gs.studioslot[1] = 4;
        gs.studioslot[6] = 9;
        gs.pose[c.slot] = c.pose;
        gs.posego = c.posego;
        // The same timer and count as for a fresh arrow press, which make the very first call take
        // a step.
        gs.posetimer = 0;
        gs.posecount = 5;
        stepHeldPose(gs);
        EXPECT_EQ(gs.pose[c.slot], c.expected);
        EXPECT_EQ(gs.updatechar, 2);
    }
}

TEST(StudioPoses, AStepForAnEmptyPlaceChangesNoCharacter) {
    GameState gs;
    gs.maxposes = 128;
    // Gives each of the twelve characters the same pose, so a step that reached the wrong one
    // would stand out.
    for (std::int64_t s = 1; s <= 12; ++s) gs.pose[s] = 50;
    gs.posego = 2;  // place 2 is empty
    gs.posetimer = 0;
    stepHeldPose(gs);
    for (std::int64_t s = 1; s <= 12; ++s) EXPECT_EQ(gs.pose[s], 50) << s;
}

TEST(StudioPoses, AHeldArrowStepsAtOnceThenEverySixFramesThenEveryOther) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    placeSlot(h, 3, 1);
    gs.pose[3] = 10;
    h.sounds();
    // A press without a release, so the arrow stays held through the ticks below.
    h.press("studio/poser1/poserightbt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    // Frame 2 puts the cover over the screen, so that it takes the release wherever the pointer is
    // by then.
    EXPECT_EQ(h.clip("posecover").frame(), 2);
    EXPECT_EQ(h.clip("studio/poser1/arrows").frame(), 3);
    h.tick(24);
    // Four steps from 10.
    EXPECT_EQ(gs.pose[3], 14);  // frames 1, 7, 13, 19
    h.tick(24);
    // Twelve more steps, from 14 to 26.
    EXPECT_EQ(gs.pose[3], 26);  // 25, then every odd frame up to 47
    EXPECT_EQ(h.clip(holder(1) + "/char").frame(), 26);
    EXPECT_EQ(h.clip("studio/poser1/posea").text, "26");

    // The release lands on the cover and ends the hold.
    h.release("studio/poser1/poserightbt");
    EXPECT_EQ(gs.posego, 0);
    EXPECT_EQ(h.clip("posecover").frame(), 1);
    EXPECT_EQ(h.clip("studio/poser1/arrows").frame(), 1);
    h.tick(10);
    EXPECT_EQ(gs.pose[3], 26);

    h.press("studio/poser1/poseleftbt");
    EXPECT_EQ(h.clip("studio/poser1/arrows").frame(), 2);
    // One tick is enough, since a new hold takes its first step on its first frame: 26 becomes 25.
    h.tick();
    h.release("studio/poser1/poseleftbt");
    EXPECT_EQ(gs.pose[3], 25);
}

// Steps are taken in the frame loop and not by the press. A tap presses and releases with no tick
// between, so the hold is over before the loop sees it.
TEST(StudioPoses, APressAndReleaseBeforeTheNextFrameChangeNoPose) {
    GameHarness h;
    enterStudio(h);
    placeSlot(h, 3, 1);
    const std::int64_t before = h.gs().pose[3];
    h.tap("studio/poser1/poserightbt");
    h.tick(10);
    EXPECT_EQ(h.gs().pose[3], before);
}

}  // namespace
}  // namespace kl

namespace kl {
namespace {

// ---------------------------------------------------------------- flip and remove

TEST(StudioControls, FlipAndRemoveWorkThroughThePoseWidgetAndKeepThePlacesOwnValues) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    // Slots are placed by the layout here, which also gives place 4 the mirrored facing that the
    // end of the test relies on.
    chooseLayout(h, "amountbt4");  // places 1-4 hold slots 1-4, place 4 mirrored
    gs.chatbubble[4] = 12;
    gs.chattext[4] = "mine";

    h.sounds();
    h.tap(poser(1, "flipbt"));
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(gs.charflip[1], 2);
    h.tick();
    // A mirrored figure is drawn with a negative horizontal scale. The sign changes on the redraw,
    // not on the tap.
    EXPECT_LT(h.clip(holder(1)).scaleX, 0);
    h.tap(poser(1, "flipbt"));
    h.tick();
    EXPECT_EQ(gs.charflip[1], 1);
    EXPECT_GT(h.clip(holder(1)).scaleX, 0);

    EXPECT_FALSE(h.clip(pickButton(4)).visible);
    h.tap(poser(4, "closebt"));
    EXPECT_EQ(gs.studioslot[4], 0);
    h.tick();
    EXPECT_FALSE(h.clip(holder(4)).visible);
    EXPECT_FALSE(h.clip("studio/poser4").visible);
    EXPECT_TRUE(h.clip(pickButton(4)).visible);
    EXPECT_FALSE(h.clip("leftbar/hide4").visible);
    // Removing the character empties only the slot. Facing, bubble and text stay with the place
    // for whoever stands there next.
    EXPECT_EQ(gs.charflip[4], 2);
    EXPECT_EQ(gs.chatbubble[4], 12);
    EXPECT_EQ(gs.chattext[4], "mine");

    // Character 1 moved to place 4 takes its facing and bubble, keeps its pose.
    gs.pose[1] = 77;
    // Character 1 must leave place 1 first, because its pick button is hidden while it stands in
    // the scene.
    h.tap(poser(1, "closebt"));
    h.tick();
    placeSlot(h, 1, 4);
    EXPECT_EQ(gs.studioslot[4], 1);
    EXPECT_LT(h.clip(holder(4)).scaleX, 0);
    EXPECT_EQ(h.clip(holder(4) + "/char").frame(), 77);
    EXPECT_EQ(h.clip(holder(4) + "/char/chatx/chatx/chatx").text, "mine");
}

// The layout puts slot 2 in place 2. Placing slot 7 there sends slot 2 back to the left bar, with
// no need to empty the place first.
TEST(StudioControls, APlaceTapReplacesTheCharacterStandingThere) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt2");
    placeSlot(h, 7, 2);
    EXPECT_EQ(h.gs().studioslot[2], 7);
    EXPECT_TRUE(h.clip(pickButton(2)).visible);
    EXPECT_FALSE(h.clip(pickButton(7)).visible);
}

// ---------------------------------------------------------------- view modes

TEST(StudioViewModes, EachModeShowsWhatItShouldEveryFrame) {
    struct Case {
        std::int64_t hider;
        bool scene, glow, posers, leftbar, toggle, topbar;
        int overlay;
    };
    // Mode 10 differs from the normal mode 1 only in hiding the left bar. Mode 3 does not touch
    // the top bar or the overlay, so its last two values hold only because the test comes from
    // mode 1.
    const Case cases[] = {
        {1, true, true, true, true, true, true, 1},
        {2, true, false, false, false, false, false, 2},
        {3, false, false, false, false, false, true, 1},  // top bar and overlay as the normal view left them
        {10, true, false, false, false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hider);
        GameHarness h;
        enterStudio(h);
        placeSlot(h, 3, 1);
        h.gs().hider = c.hider;
        h.tick();
        EXPECT_EQ(h.clip("studio").visible, c.scene);
        EXPECT_EQ(h.clip("studio/glow").visible, c.glow);
        EXPECT_EQ(h.clip("studio/poser1").visible, c.posers);
        EXPECT_EQ(h.clip("leftbar").visible, c.leftbar);
        EXPECT_EQ(h.clip("hidebotbt").visible, c.toggle);
        EXPECT_EQ(h.clip("topbar").visible, c.topbar);
        EXPECT_EQ(h.clip("hideaa").frame(), c.overlay);
    }
}

TEST(StudioViewModes, AnUnknownModeChangesNothing) {
    GameHarness h;
    enterStudio(h);
    // Starts from mode 2, where the top bar is hidden and the overlay is on frame 2. A fallback to
    // the normal view at mode 7 would therefore be noticed.
    h.gs().hider = 2;
    h.tick();
    h.gs().hider = 7;
    h.tick();
    EXPECT_FALSE(h.clip("topbar").visible);
    EXPECT_EQ(h.clip("hideaa").frame(), 2);
}

TEST(StudioViewModes, TheViewButtonShowsTheSceneAloneUntilTheOverlayIsTapped) {
    GameHarness h;
    enterStudio(h);
    h.sounds();
    h.tap("topbar/viewbt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(h.gs().hider, 2);
    // The high quality is asked for only while the scene stands alone; leaving that view asks for
    // low again.
    EXPECT_EQ(h.stage().requests.quality, "high");
    h.tick();
    EXPECT_FALSE(h.clip("topbar").visible);
    h.tapAt(640, 360);  // anywhere: the overlay's blocker covers the screen
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_EQ(h.stage().requests.quality, "low");
    h.tick();
    EXPECT_TRUE(h.clip("topbar").visible);
    EXPECT_EQ(h.clip("hideaa").frame(), 1);
}

TEST(StudioViewModes, TheToggleHidesTheLeftBarForTheRestOfTheRun) {
    GameHarness h;
    enterStudio(h);
    h.tap("hidebotbt");
    // The toggle has its own field, apart from hider, so the bar can stay hidden while the view
    // modes come and go.
    EXPECT_EQ(h.gs().hiderbot, 2);
    h.tick();
    EXPECT_FALSE(h.clip("leftbar").visible);
    EXPECT_EQ(h.clip("hidebotbt").frame(), 2);
    // Set to the unarmed value first, since a pick that got through would turn it to 2. The tap
    // goes to the button's position on the stage, so it meets whatever really takes input there.
    h.gs().selectgo = 1;
    h.tapAt(h.clip(pickButton(1)).stageBox().x + 10, h.clip(pickButton(1)).stageBox().y + 10);
    EXPECT_EQ(h.gs().selectgo, 1) << "a hidden bar picks nothing";

    h.tap("topbar/backbt");
    settle(h, 3);
    h.tap("bottombar/studiobt");
    settle(h, 4);
    // Leaving for the creation screen and coming back does not reset the toggle; only a second tap
    // on it brings the bar back.
    EXPECT_FALSE(h.clip("leftbar").visible);
    h.tap("hidebotbt");
    h.tick();
    EXPECT_TRUE(h.clip("leftbar").visible);
}

TEST(StudioViewModes, EveryPanelButtonOpensItsPanelOverTheHiddenScene) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case c :
         {Case{"topbar/scenebt", "scenex"}, Case{"topbar/backdropbt", "backdrops"},
          Case{"topbar/sharebt", "sharestudio"}, Case{"topbar/chatbt", "chatgo"}, Case{"topbar/facebt", "facego"}}) {
        SCOPED_TRACE(c.button);
        GameHarness h;
        enterStudio(h);
        h.sounds();
        h.tap(c.button);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        // The five panels share mode 3, so the scene and left bar are hidden the same way for
        // each, and each close button must return to mode 1.
        EXPECT_EQ(h.gs().hider, 3);
        EXPECT_EQ(h.clip(c.panel).frame(), 2);
        h.tick();
        EXPECT_FALSE(h.clip("studio").visible);
        EXPECT_FALSE(h.clip("leftbar").visible);
        h.tap(std::string(c.panel) + "/closebt");
        EXPECT_EQ(h.clip(c.panel).frame(), 1);
        EXPECT_EQ(h.gs().hider, 1);
        h.tick();
        EXPECT_TRUE(h.clip("studio").visible);
    }
}

// ---------------------------------------------------------------- pose hold

TEST(StudioPoses, AHoldGoesOnUntilTheCoverTakesARelease) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    chooseLayout(h, "amountbt2");
    gs.pose[1] = 1;
    h.press(poser(1, "poseleftbt"));
    h.tick();
    EXPECT_EQ(gs.pose[1], 128);  // below 1 it wraps to the top
    // A long hold must not run out by itself.
    h.tick(200);
    EXPECT_GT(gs.posego, 0);
    // A release over another place's flip button lands on the cover.
    h.release(poser(2, "flipbt"));
    EXPECT_EQ(gs.posego, 0);
    // The two-place layout mirrors place 2. If the release had reached the flip button, this would
    // be 1.
    EXPECT_EQ(gs.charflip[2], 2);
    const std::int64_t reached = gs.pose[1];
    h.tick(30);
    EXPECT_EQ(gs.pose[1], reached);
    EXPECT_EQ(h.clip("studio/poser1/posea").text, std::to_string(reached));
}

TEST(StudioPoses, TheStepsFallOnTheirFrames) {
    GameState gs;
    gs.maxposes = 128;
    // A posego of 3 means a step up for place 3, so the pose that moves is that of slot 6.
    gs.studioslot[3] = 6;
    gs.pose[6] = 120;
    // An arrow press.
    gs.posego = 3;
    gs.posetimer = 0;
    gs.posecount = 5;
    std::vector<int> steps;
    for (int frame = 1; frame <= 40; ++frame) {
        const std::int64_t before = gs.pose[6];
        stepHeldPose(gs);
        if (gs.pose[6] != before) steps.push_back(frame);
    }
    // The gap is six frames up to frame 25 and two from there on.
    EXPECT_EQ(steps, (std::vector<int>{1, 7, 13, 19, 25, 27, 29, 31, 33, 35, 37, 39}));
    // Eight steps reach 128, the ninth wraps to 1 and the twelfth gives 4.
    EXPECT_EQ(gs.pose[6], 4);  // twelve steps from 120 pass 128
}

}  // namespace
}  // namespace kl
