/*
 * Drives the title screen through GameHarness and checks what taps and entries into "main" do to
 * the game state, the clips on show and the sound commands. Each case builds a fresh harness and
 * passes the splash with skipSplash before its checks. The title draws from the state on entry, so
 * several tests write state first and then enter "main" again to see it. Reading sounds() also
 * empties the list, so a bare call discards earlier commands and the next read holds only what
 * followed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "build_settings.h"
#include "rules/pet_catalogue.h"
#include "support/game_harness.h"

namespace kl {
namespace {

// Sound commands are compared as whole strings. Clicks play on myChannel2 and the music on
// myChannel, so kStopMusic names the music's channel alone.
const std::string kClick = "sound myChannel2 clicksfx 1";
const std::string kMenuMusic = "sound myChannel menux 999";
const std::string kStopMusic = "stop myChannel";

// Loaded on the first call and shared afterwards. Entries count from zero, while the pet arrays in
// the game state count from one.
const PetCatalogue& catalogue() {
    static const PetCatalogue c = loadPetCatalogue(KL_ASSETS);
    return c;
}

TEST(TitleMusicButton, FollowsTheMusicSwitchAndSetsBothSwitches) {
    struct Case {
        // For both switches 1 is on and 2 is off.
        std::int64_t mutemusic, mutesfx;
        int shownBefore;
        std::vector<std::string> sounds;
        std::int64_t after;  // both switches
    };
    // The music switch alone decides the direction, and the effects switch is overwritten to
    // match: {1, 2} ends with both at 2, {2, 1} with both at 1.
    const Case cases[] = {
        {1, 1, 1, {kClick, kStopMusic}, 2},
        {1, 2, 1, {kStopMusic}, 2},  // effects already off: no click
        // Starting the music stops the channel first, so two copies never play.
        {2, 1, 2, {kClick, kClick, kStopMusic, kMenuMusic}, 1},  // one click before, one after
        {2, 2, 2, {kClick, kStopMusic, kMenuMusic}, 1},          // the click that turns effects on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mutemusic " << c.mutemusic << " mutesfx " << c.mutesfx);
        GameHarness h;
        h.skipSplash();
        h.gs().mutemusic = c.mutemusic;
        h.gs().mutesfx = c.mutesfx;
        h.root().gotoAndStop("main");  // the button shows the switch on entry
        EXPECT_EQ(h.clip("musicbt").frame(), c.shownBefore);
        // Drops whatever the entry into "main" queued, so the comparison below sees the tap's
        // commands only.
        h.sounds();
        h.tap("musicbt");
        EXPECT_EQ(h.sounds(), c.sounds);
        EXPECT_EQ(h.gs().mutemusic, c.after);
        EXPECT_EQ(h.gs().mutesfx, c.after);
        EXPECT_EQ(h.clip("musicbt").frame(), c.after == 1 ? 1 : 2);
        EXPECT_EQ(h.gs().savegame, 1) << "the switch requests no save";
    }
}

TEST(TitleScreen, ShowsTheVersionOfEachPlatform) {
    const std::pair<OsKind, std::string> cases[] = {{OsKind::Android, "Android v.2.1.1 x64"},
                                                    {OsKind::Ios, "iOS v.2.1.1 x64"},
                                                    {OsKind::Desktop, "Windows v.2.1.1 x64"}};
    for (const auto& [os, label] : cases) {
        GameHarness h(os);
        h.skipSplash();
        EXPECT_EQ(h.gs().mapx, 2);
        EXPECT_EQ(h.clip("vnum").text, label);
    }
}

TEST(TitleScreen, FirstEntryStartsTheMenuMusicAndMarksTheGameSaved) {
    GameHarness h;
    // Runs a frame and drops its sounds, so the count below covers only what skipSplash brings.
    h.tick();
    h.sounds();
    h.skipSplash();
    EXPECT_EQ(h.gs().firsttime, 2);
    EXPECT_EQ(h.gs().musicplay, 1);
    const auto sounds = h.sounds();
    // Counts one command instead of comparing the list, so other sounds on the way to the title do
    // not matter but a second music start fails.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kMenuMusic), 1);
    EXPECT_EQ(h.clip("musicbt").frame(), 1);
    // The settings hold the codes as text and the state holds numbers, in slots counted from 1.
    EXPECT_EQ(h.gs().specialcode[1], std::stoll(settings::promoCode1));
    EXPECT_EQ(h.gs().specialcode[2], std::stoll(settings::promoCode2));
    EXPECT_EQ(h.gs().specialcode[3], std::stoll(settings::promoCode3));
    EXPECT_EQ(h.gs().transferonce, 1);
    EXPECT_TRUE(h.clip("fademe").playing());
    EXPECT_EQ(h.clip("fademe").frame(), 2);

    // firsttime moves only from 1.
    h.gs().firsttime = 7;
    // 7 is neither the 1 that allows the move nor the 2 it writes, so a write on this entry would
    // show.
    h.root().gotoAndStop("main");
    EXPECT_EQ(h.gs().firsttime, 7);
}

TEST(TitleScreen, AResetAttachesTheSaveWriterAndTheRouterOnceEachInOrder) {
    GameHarness h;
    h.skipSplash();
    // Starts from 2 so that the return to 1 is visible; musicplay at 1 marks the music as already
    // running, which is why no sound is expected.
    h.gs().transferonce = 2;
    h.gs().musicplay = 1;
    h.sounds();
    h.root().gotoAndStop("loaddata");
    h.tick(3);
    EXPECT_EQ(h.gs().mapx, 2);
    EXPECT_EQ(h.gs().transferonce, 1) << "one more upload after a reset";
    EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "the running music is left alone";

    // Keeps attachment order and duplicates, so the one comparison below proves both the count and
    // the order.
    std::vector<std::string> ours;
    for (const auto& name : h.stage().attachedNames())
        if (name == "loopsave" || name == "loopmap") ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"loopsave", "loopmap"}));

    // The router still serves one request per flag.
    h.gs().mapgo = 6;
    h.gs().switchmap = 2;
    h.tick();
    EXPECT_EQ(h.gs().mapx, 5);
}

TEST(TitleScreen, TheStartAreaFadesToTheCreationScreen) {
    GameHarness h;
    h.skipSplash();
    // Set to 2 so that the tap's change to 1 can be seen.
    h.gs().musicplay = 2;
    h.sounds();
    h.tap("touchx");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(h.gs().mapgo, 4);
    EXPECT_EQ(h.gs().musicplay, 1);
    EXPECT_EQ(h.clip("fadex").frame(), 8) << "a new player sees no fade-out";
    h.tap("touchx");  // falls on the blocker
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    h.tick();
    EXPECT_EQ(h.root().label(), "play");
    h.tick(12);
    // Holds everything since the blocked tap, so a stop issued during the change of screen would
    // be counted too.
    const auto later = h.sounds();
    EXPECT_EQ(std::count(later.begin(), later.end(), kStopMusic), 0) << "the menu music plays on";
}

TEST(TitleScreen, TheRestoreButtonOpensTheLoginPanel) {
    GameHarness h;
    h.skipSplash();
    EXPECT_EQ(h.clip("restorer").frame(), 1);
    h.sounds();
    h.tap("restoreebt");
    EXPECT_EQ(h.clip("restorer").frame(), 2);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
}

TEST(TitleFigure, ShowsTheSelectedCharacterWithTheTitlePetRule) {
    struct Case {
        std::int64_t peton;
        bool body, midpet;
    };
    // Only 4 swaps the body for midpet; 9 shows that a value beyond the others still draws the
    // body.
    const Case cases[] = {{1, true, false}, {2, true, false}, {3, true, false}, {4, false, true}, {9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peton);
        GameHarness h;
        h.skipSplash();
        // The slot selects the index read from every array below. Height, pose and pet get
        // different numbers, so a mix-up between them would show as a wrong frame.
        h.gs().slot = 3;
        h.gs().peton[3] = c.peton;
        h.gs().heightx[3] = 4;
        h.gs().pose[3] = 17;
        h.gs().pet[3] = 42;
        h.root().gotoAndStop("main");
        Clip& holder = h.clip("charmain");
        EXPECT_EQ(holder.frame(), 4);
        EXPECT_EQ(holder.child("char").frame(), 17);
        EXPECT_EQ(holder.child("char").visible, c.body);
        EXPECT_EQ(holder.child("midpet").visible, c.midpet);
        // The pet's frame is set even in the cases where midpet is hidden.
        EXPECT_EQ(holder.child("midpet").frame(), 42);
        EXPECT_FALSE(holder.child("pet").visible);
        EXPECT_FALSE(holder.child("backpet").visible);
        EXPECT_FALSE(holder.find("char/chatx").visible);
    }
}

TEST(TitleFigure, KeepsTheSlotsHiddenEyebrowsHiddenAndWearsItsParts) {
    struct Case {
        std::int64_t eyebrowon, eyebrowonx;
        bool first, second;
    };
    // Each flag governs one eyebrow, with 2 hiding it: {2, 1} hides eyebrow1 and leaves eyebrow2
    // on show.
    const Case cases[] = {{1, 1, true, true}, {2, 1, false, true}, {1, 2, true, false}, {2, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eyebrowon << c.eyebrowonx);
        GameHarness h;
        h.skipSplash();
        h.gs().slot = 5;
        h.gs().eyebrowon[5] = c.eyebrowon;
        h.gs().eyebrowonx[5] = c.eyebrowonx;
        h.gs().hair[5] = 13;
        h.gs().eyebrows[5] = 6;
        h.root().gotoAndStop("main");
        Clip& head = h.clip("charmain/char/head");
        EXPECT_EQ(head.child("eyebrow1").visible, c.first);
        EXPECT_EQ(head.child("eyebrow2").visible, c.second);
        EXPECT_EQ(head.child("hair").frame(), 13);
        // The frame follows the slot's eyebrows value whether or not the eyebrow is visible.
        EXPECT_EQ(head.child("eyebrow1").frame(), 6);
        h.tick(10);  // drawn once per entry: nothing puts them back
        EXPECT_EQ(head.child("eyebrow1").visible, c.first);
        EXPECT_EQ(head.child("eyebrow2").visible, c.second);
    }
}

TEST(PetCatalogue, EveryTitleEntrySetsTheCatalogueAndResetsTheDerivedValues) {
    GameHarness h;
    h.skipSplash();
    GameState& gs = h.gs();
    // Whatever the game held before.
    for (int i = 1; i <= kPetCount; ++i) {
        gs.petname[i] = "x";
        gs.pethp[i] = gs.petatk[i] = 0;
        // 999 differs from the expected 1, so a derived value that the entry skipped would fail
        // below.
        gs.atk[i] = gs.hpN[i] = gs.petlv[i] = gs.xpneedN[i] = gs.xphighN[i] = 999;
    }
    // These stand for progress that the entry must keep, unlike the catalogue and derived values
    // spoiled above.
    gs.xpN[7] = 12345;
    gs.cN[7] = 3;
    gs.totalhp = 77;
    h.root().gotoAndStop("main");
    for (int i = 1; i <= kPetCount; ++i) {
        SCOPED_TRACE(i);
        // The index shifts by one: petname[1] comes from catalogue()[0].
        EXPECT_EQ(gs.petname[i], catalogue()[i - 1].name);
        EXPECT_EQ(gs.pethp[i], catalogue()[i - 1].hp);
        EXPECT_EQ(gs.petatk[i], catalogue()[i - 1].atk);
        for (const std::int64_t derived : {gs.atk[i], gs.hpN[i], gs.petlv[i], gs.xpneedN[i], gs.xphighN[i]})
            EXPECT_EQ(derived, 1);
    }
    EXPECT_EQ(gs.xpN[7], 12345) << "saved pet values are not touched";
    EXPECT_EQ(gs.cN[7], 3);
    EXPECT_EQ(gs.totalhp, 77);
}

}  // namespace
}  // namespace kl
