/*
 * Presses the side bar's buttons in the running game and checks what they leave in the shared
 * state. A button stores its route in mapgo and, judging by the markers ongacha, onongacha and
 * onarena, may set musicplay to 2 to ask for music. Entering the gacha page or the stage info sets
 * markers, a later press reads them, and the screen reached then restarts the menu music or lets
 * it play on. Reading the harness's sounds empties the list, so tests read it once before a tap to
 * drop older sounds.
 */
#include "shell/side_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_harness.h"

namespace kl {
namespace {

// Compared as whole strings with the recorded sounds, so a change of channel, name or count fails
// the tests.
const std::string kClick = "sound myChannel4 clicksfx 1";
const std::string kMenuMusic = "sound myChannel menux 999";

struct SideBarFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        h.gs().tutorial = 22;
        h.root().gotoAndStop("pet");
        h.sounds();
    }
    // Lets a running change finish, then stands on the pets screen again.
    void backToPets() {
        // More than the 11 ticks of a full fade. Without the wait, a change still running could
        // switch the screen after the jump to the pets.
        h.tick(20);
        h.root().gotoAndStop("pet");
    }
};

TEST_F(SideBarFixture, EachButtonAsksForMusicByTheMarkers) {
    struct Case {
        std::string button;
        std::int64_t ongacha, onongacha, onarena;
        std::int64_t musicplay, ongachaAfter, onarenaAfter, mapgo;
    };
    // The home button alone looks at onongacha: with 2, 2, 1 it asks for nothing and keeps ongacha
    // at 2, while the studio button asks for music and clears it. With 2, 2, 2 the arena marker is
    // enough for home to ask, and both markers are cleared.
    const Case cases[] = {
        // home: after the stage info, or after the gacha page but not the pull
        {"homebt", 1, 1, 1, 1, 1, 1, 4},
        {"homebt", 1, 1, 2, 2, 1, 1, 4},
        {"homebt", 2, 1, 1, 2, 1, 1, 4},
        {"homebt", 2, 2, 1, 1, 2, 1, 4},
        {"homebt", 2, 2, 2, 2, 1, 1, 4},
        // studio, pets, arena: after either music
        {"studiobt", 1, 1, 1, 1, 1, 1, 5},
        {"studiobt", 2, 2, 1, 2, 1, 1, 5},
        {"studiobt", 1, 1, 2, 2, 1, 1, 5},
        {"petsbt", 1, 1, 1, 1, 1, 1, 6},
        {"petsbt", 2, 1, 1, 2, 1, 1, 6},
        {"arenabt", 1, 1, 1, 1, 1, 1, 8},
        {"arenabt", 1, 2, 2, 2, 1, 1, 8},
        // gacha: always, and it keeps the markers
        {"gachabt", 1, 1, 1, 2, 1, 1, 7},
        {"gachabt", 2, 1, 2, 2, 2, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.ongacha << c.onongacha << c.onarena);
        backToPets();
        GameState& gs = h.gs();
        // Set after the pets screen is entered, so the press finds exactly the values of the case.
        gs.musicplay = 1;
        gs.ongacha = c.ongacha;
        gs.onongacha = c.onongacha;
        gs.onarena = c.onarena;
        h.sounds();
        h.tap("leftside/" + c.button);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(gs.mapgo, c.mapgo);
        EXPECT_EQ(gs.musicplay, c.musicplay);
        EXPECT_EQ(gs.ongacha, c.ongachaAfter);
        EXPECT_EQ(gs.onarena, c.onarenaAfter);
        // The bar only reads this marker; a press leaves it as it was.
        EXPECT_EQ(gs.onongacha, c.onongacha);
        EXPECT_EQ(h.clip("fadex").frame(), 3);
    }
}

TEST_F(SideBarFixture, IsSilentWhileEffectsAreOff) {
    h.gs().mutesfx = 2;
    h.tap("leftside/studiobt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    // Muting drops the click but not the press: the route is still stored.
    EXPECT_EQ(h.gs().mapgo, 5);
}

TEST_F(SideBarFixture, TheGachaButtonMovesTheTutorialFromEighteenOnly) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {{18, 19}, {17, 17}, {19, 19}, {22, 22}};
    // The step must be exactly 18 to move on. The last check below shows that another button
    // leaves it at 18.
    for (const auto& [before, after] : cases) {
        backToPets();
        h.gs().tutorial = before;
        h.tap("leftside/gachabt");
        EXPECT_EQ(h.gs().tutorial, after) << before;
    }
    backToPets();
    h.gs().tutorial = 18;
    h.tap("leftside/petsbt");
    EXPECT_EQ(h.gs().tutorial, 18);
}

TEST_F(SideBarFixture, EachScreenMarksItsOwnPage) {
    struct Case {
        std::string screen;
        int frame;
    };
    const Case cases[] = {{"pet", 3}, {"gacha", 4}, {"choosearena", 5}, {"arenainfo", 1}};
    for (const Case& c : cases) {
        h.root().gotoAndStop(c.screen);
        EXPECT_EQ(h.clip("leftside/pageon").frame(), c.frame) << c.screen;
    }
    // Relies on the stage info being the last case: its frame 1 is the one that marks no page.
    EXPECT_EQ(h.clip("leftside/pageon").label(), "none");
}

TEST_F(SideBarFixture, LeavingTheStageInfoForThePetsRestartsTheMenuMusic) {
    h.root().gotoAndStop("arenainfo");
    EXPECT_EQ(h.gs().onarena, 2);
    h.sounds();
    h.tap("leftside/petsbt");
    // The screen switches on the sixth tick and input is free from the eleventh. A shorter wait
    // could let the next tap fall on the blocker.
    h.tick(12);
    EXPECT_EQ(h.gs().mapx, 5);
    EXPECT_EQ(h.gs().onarena, 1);
    const auto sounds = h.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kMenuMusic), 1);

    // Pets to the arena select and back: the menu music plays on.
    h.tap("leftside/arenabt");
    h.tick(12);
    EXPECT_EQ(h.gs().mapx, 6);
    h.tap("leftside/petsbt");
    h.tick(12);
    EXPECT_EQ(h.gs().mapx, 5);
    // Covers both legs, to the arena select and back, because the list was last emptied before the
    // first of them.
    const auto after = h.sounds();
    EXPECT_EQ(std::count(after.begin(), after.end(), kMenuMusic), 0);
}

TEST_F(SideBarFixture, FromTheGachaPageEveryMenuScreenRestartsTheMenuMusic) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"homebt", 3}, {"studiobt", 4}, {"petsbt", 5}, {"arenabt", 6}};
    for (const auto& [button, mapx] : cases) {
        SCOPED_TRACE(button);
        h.tick(20);
        h.gs().musicplay = 2;
        h.root().gotoAndStop("gacha");
        EXPECT_EQ(h.gs().ongacha, 2);
        // Marks the page and not the pull, which is why the home button asks for music here like
        // the others.
        EXPECT_EQ(h.gs().onongacha, 1);
        // Entering the page used up the request, so a restart seen later comes from the button's
        // own request.
        EXPECT_EQ(h.gs().musicplay, 1);
        h.tick(20);
        h.sounds();
        h.tap("leftside/" + button);
        h.tick(12);
        EXPECT_EQ(h.gs().mapx, mapx);
        const auto sounds = h.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kMenuMusic), 1);
        EXPECT_EQ(h.gs().ongacha, 1);
        EXPECT_EQ(h.gs().musicplay, 1);
    }
}

}  // namespace
}  // namespace kl
