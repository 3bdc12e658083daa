/*
 * Drives the options panel by taps on clip paths and checks what changes: clip frames and labels,
 * game state members, the log of sound calls and the stored saves. openPanel brings a new game to
 * the open panel and empties the sound log, so what a test reads afterwards comes from its own
 * taps. For the switches 1 is a new game's value and 2 the other; savegame set to 2 asks for a
 * write, which the next tick makes. The later tests follow a reset or a close to see what survives
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/services/browser.h"
#include "shell/options_panel.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kStore = "kiraloomsave";
const Lines kClick{"sound myChannel2 clicksfx 1"};

// The creation screen after the tutorial, with the options panel open by
// the top bar's button.
void openPanel(GameHarness& h) {
    enterCreation(h);
    // The tutorial has to end first, since writes wait for it; the tick after the skip lets the
    // waiting one go out before a test counts flushes.
    h.tap("tutorialx/skipbt");
    h.tick();
    h.tap("topbar/optionsbt");
    ASSERT_EQ(h.clip("optionsx").frame(), 2);
    h.sounds();
}

// The panel opened again, so that it reads the members anew.
void reopen(GameHarness& h) {
    // The panel fills its labels when it opens, so a member set by hand does not show until it is
    // closed and opened.
    h.tap("optionsx/closebt");
    h.tap("topbar/optionsbt");
    h.sounds();
}

// The twelve slots go on and off together; a mixture fails the test here and is returned as not
// shown.
bool portraitsShown(GameHarness& h) {
    int shown = 0;
    for (int n = 1; n <= 12; ++n) shown += h.clip("leftbar/slot" + std::to_string(n)).visible ? 1 : 0;
    EXPECT_TRUE(shown == 0 || shown == 12) << shown;
    return shown == 12;
}

TEST(Options, LagReducerLabelAndPortraitsFollowTheSwitch) {
    // Read a row from left to right: with lag 7 the label is ON, a press sets 1, the label turns
    // to OFF and the portraits come back.
    struct Case {
        std::int64_t lag;
        const char* label;
        std::int64_t after;
        const char* labelAfter;
        bool shownAfter;
    };
    // A transferred game can bring any number: it reads "ON" and acts as off.
    for (const Case c :
         {Case{1, "OFF", 2, "ON", false}, Case{2, "ON", 1, "OFF", true}, Case{7, "ON", 1, "OFF", true}}) {
        SCOPED_TRACE(c.lag);
        GameHarness h;
        openPanel(h);
        h.gs().lag = c.lag;
        reopen(h);
        EXPECT_EQ(h.clip("optionsx/lagreducer").text, c.label);
        // Frame 1 belongs to ON and 2 to OFF. The labels are wrapped in std::string because == on
        // two char pointers compares addresses.
        EXPECT_EQ(h.clip("optionsx/lagswitch").frame(), std::string(c.label) == "ON" ? 1 : 2);
        h.tap("optionsx/lagbt");
        EXPECT_EQ(h.gs().lag, c.after);
        EXPECT_EQ(h.clip("optionsx/lagreducer").text, c.labelAfter);
        // Its box is coloured as the sound switches' box for the same word.
        EXPECT_EQ(h.clip("optionsx/lagswitch").frame(), std::string(c.labelAfter) == "ON" ? 1 : 2);
        EXPECT_EQ(portraitsShown(h), c.shownAfter);
        EXPECT_EQ(h.sounds(), kClick);
        EXPECT_EQ(h.gs().savegame, 1);  // a switch asks no save
    }
}

TEST(Options, MusicSwitchStopsAndStartsTheMenuMusicWithoutTouchingMusicplay) {
    GameHarness h;
    openPanel(h);
    EXPECT_EQ(h.clip("optionsx/bgmb").frame(), 1);
    h.tap("optionsx/bgmbt");
    EXPECT_EQ(h.sounds(), (Lines{"sound myChannel2 clicksfx 1", "stop myChannel"}));
    EXPECT_EQ(h.gs().mutemusic, 2);
    EXPECT_EQ(h.clip("optionsx/bgmb").frame(), 2);

    h.gs().musicplay = 2;  // back from the background while the music was off
    h.tap("optionsx/bgmbt");
    // Switching on stops the channel too, ahead of the new start. musicplay stays 2: the switch
    // does not use up the restart that is waiting.
    EXPECT_EQ(h.sounds(), (Lines{"sound myChannel2 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(h.gs().mutemusic, 1);
    EXPECT_EQ(h.gs().musicplay, 2);
    EXPECT_EQ(h.clip("optionsx/bgmb").frame(), 1);

    // Any value but 1 reads as off, and a press switches the music on.
    h.gs().mutemusic = 5;
    reopen(h);
    EXPECT_EQ(h.clip("optionsx/bgmb").frame(), 2);
    h.tap("optionsx/bgmbt");
    EXPECT_EQ(h.gs().mutemusic, 1);
    EXPECT_EQ(h.sounds(), (Lines{"sound myChannel2 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
}

// The switch leaves a waiting restart to the next screen entry that starts
// music (the studio's button itself asks for none): it plays the menu music
// again from the start.
TEST(Options, SwitchingTheMusicOnLeavesAWaitingRestartForTheNextScreen) {
    GameHarness h;
    openPanel(h);
    h.tick(kFadeSettleTicks);
    h.tap("optionsx/bgmbt");
    h.gs().musicplay = 2;  // back from the background while the music was off
    h.tap("optionsx/bgmbt");
    h.tap("optionsx/closebt");
    h.sounds();
    h.tap("bottombar/studiobt");
    settle(h, 4);
    // The music was already playing, yet it is stopped and started again, because musicplay was
    // still 2; afterwards it is back at 1.
    EXPECT_EQ(h.sounds(), (Lines{"sound myChannel4 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(h.gs().musicplay, 1);
}

TEST(Options, EffectsSwitchClicksOnlyWhenSwitchedOn) {
    GameHarness h;
    openPanel(h);
    EXPECT_EQ(h.clip("optionsx/sfxb").frame(), 1);
    h.tap("optionsx/sfxbt");
    EXPECT_EQ(h.gs().mutesfx, 2);
    EXPECT_EQ(h.clip("optionsx/sfxb").frame(), 2);
    // The switch flips before the click is played: going off is silent, and coming back on is
    // heard.
    EXPECT_TRUE(h.sounds().empty());
    h.tap("optionsx/lagbt");  // no other click either
    EXPECT_TRUE(h.sounds().empty());
    h.tap("optionsx/sfxbt");
    EXPECT_EQ(h.gs().mutesfx, 1);
    EXPECT_EQ(h.clip("optionsx/sfxb").frame(), 1);
    EXPECT_EQ(h.sounds(), kClick);
}

TEST(Options, ResetStartsANewGameAndKeepsTheStoredOneUntilItsTutorialEnds) {
    GameHarness h;
    openPanel(h);
    h.gs().o[1] = 555;
    h.gs().savegame = 2;
    h.tick();
    const MemoryKeyValueStore& store = *h.saves.find(kStore);
    ASSERT_EQ(store.get("o1")->asInt(), 555);
    const std::int64_t oldAccount = h.gs().accountx;
    const int flushes = store.flushes;
    // Members that only the boot sets.
    h.gs().fails = 3;
    // These differ from what the boot gives (it sets fails to 5 and mainadtimer to 100), so a
    // reset that ran the boot again would show.
    h.gs().exporttimer = 40;
    h.gs().mainadtimer = 17;

    h.tap("optionsx/resetbt");
    EXPECT_EQ(h.clip("optionsx/resetdata").frame(), 2);
    h.tap("optionsx/resetdata/nobt");
    EXPECT_EQ(h.clip("optionsx/resetdata").frame(), 1);
    h.tap("optionsx/resetbt");
    h.sounds();
    h.tap("optionsx/resetdata/yesbt");

    EXPECT_EQ(h.root().label(), "main");
    EXPECT_EQ(h.gs().mapx, 2);
    EXPECT_EQ(h.gs().tutorial, 1);
    EXPECT_EQ(h.gs().o[1], 0);
    EXPECT_NE(h.gs().accountx, oldAccount);
    EXPECT_EQ(h.gs().fails, 3);
    EXPECT_EQ(h.gs().exporttimer, 40);
    EXPECT_EQ(h.gs().mainadtimer, 17);
    EXPECT_EQ(h.sounds(), kClick);  // the music goes on
    // The reset writes once, and that write marks the store with firsttime 1 but leaves o1 at 555,
    // so the old game's value is still stored.
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(store.get("firsttime")->asInt(), 1);
    EXPECT_EQ(store.get("o1")->asInt(), 555);

    // The new game's tutorial holds every write back.
    h.tap("touchx");
    settle(h, 3);
    EXPECT_EQ(h.gs().tutorial, 2);
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(store.get("o1")->asInt(), 555);
    h.tap("tutorialx/skipbt");
    h.tick();
    // The end of the tutorial lets the write that was held back through: o1 goes from 555 to the
    // new game's 100, and firsttime becomes 2.
    EXPECT_EQ(store.flushes, flushes + 2);
    EXPECT_EQ(store.get("o1")->asInt(), 100);
    EXPECT_EQ(store.get("firsttime")->asInt(), 2);
}

// Decision: A reset with the music off starts the music (docs/decisions.md).
TEST(Options, AResetWithTheMusicOffLeavesTheSwitchOnAndTheMusicPlaying) {
    GameHarness h;
    openPanel(h);
    h.tap("optionsx/bgmbt");
    ASSERT_EQ(h.gs().mutemusic, 2);
    h.tap("optionsx/resetbt");
    h.sounds();
    h.tap("optionsx/resetdata/yesbt");
    EXPECT_EQ(h.gs().mutemusic, 1);
    EXPECT_EQ(h.gs().musicplay, 1);
    // With the music on, a reset logs just the click, as the test before shows; here it was off,
    // so the menu music starts.
    EXPECT_EQ(h.sounds(), (Lines{"sound myChannel2 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
}

TEST(Options, CloseAppAsksFirstThenExitsWithoutAClick) {
    GameHarness h;
    openPanel(h);
    h.tap("optionsx/closeappbt");
    // The question shares its clip with the one for the reset: frame 2 asks about the reset, frame
    // 3 about closing, with buttons of their own.
    EXPECT_EQ(h.clip("optionsx/resetdata").frame(), 3);
    h.tap("optionsx/resetdata/nobt2");
    EXPECT_EQ(h.clip("optionsx/resetdata").frame(), 1);
    EXPECT_FALSE(h.stage().requests.exit);

    h.tap("optionsx/closeappbt");
    h.sounds();
    const int flushes = h.saves.flushes;
    h.tap("optionsx/resetdata/yesbt2");
    EXPECT_TRUE(h.stage().requests.exit);
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_EQ(h.saves.flushes, flushes);  // nothing was waiting to be written
}

TEST(Options, SwitchesChangedBeforeTheCloseAppAreLostOnTheNextStart) {
    GameHarness h;
    openPanel(h);
    h.tap("optionsx/sfxbt");
    h.gs().savegame = 2;  // something else asks for a save: effects off is stored
    h.tick();
    ASSERT_EQ(h.saves.find(kStore)->get("mutesfx")->asInt(), 2);

    // Three switches change without a save being asked, so the store still has effects off from
    // the write above.
    h.tap("optionsx/sfxbt");
    h.tap("optionsx/bgmbt");
    h.tap("optionsx/lagbt");
    h.tap("optionsx/closeappbt");
    h.tap("optionsx/resetdata/yesbt2");
    ASSERT_TRUE(h.stage().requests.exit);

    // A new start is played by restarting the saves and running loaddata, which reads the members
    // again: effects come back as 2, the stored value, and the two others as 1.
    h.saves.restart();
    h.root().gotoAndStop("loaddata");
    EXPECT_EQ(h.gs().mutesfx, 2);
    EXPECT_EQ(h.gs().mutemusic, 1);
    EXPECT_EQ(h.gs().lag, 1);
}

TEST(Options, CreditsPagesAndTheWebSite) {
    GameHarness h;
    openPanel(h);
    h.tap("optionsx/creditsbt");
    EXPECT_EQ(h.clip("optionsx/credits").frame(), 2);
    h.tap("optionsx/credits/tavrinbt");
    const auto& opened = h.browser.opened;
    EXPECT_EQ(opened, std::vector<std::string>{settings::websiteUrl});
    h.tap("optionsx/credits/betabt");
    EXPECT_EQ(h.clip("optionsx/credits").frame(), 3);
    h.tap("optionsx/credits/closebt");
    // closebt leads from either page back to frame 1, not to the page before.
    EXPECT_EQ(h.clip("optionsx/credits").frame(), 1);
    h.tap("optionsx/creditsbt");
    h.tap("optionsx/credits/musicbt");
    EXPECT_EQ(h.clip("optionsx/credits").frame(), 4);
    h.tap("optionsx/credits/closebt");
    EXPECT_EQ(h.clip("optionsx/credits").frame(), 1);
}

TEST(Options, AccountAndRedeemButtonsOpenTheirPanels) {
    GameHarness h;
    openPanel(h);
    h.tap("optionsx/transferbtz");
    EXPECT_EQ(h.clip("optionsx/transferr").frame(), 2);
    EXPECT_EQ(h.sounds(), kClick);
    reopen(h);
    h.tap("optionsx/redeembt");
    EXPECT_EQ(h.clip("optionsx/redeemer").frame(), 2);
    EXPECT_EQ(h.sounds(), kClick);
    h.tap("optionsx/closebt");
    EXPECT_EQ(h.clip("optionsx").frame(), 1);
}

// A reset runs "loaddata" and the title again but never the boot.
TEST(GameStateReset, KeepsTheBootsValuesAndSetsThePetsDerivedValuesBackToOne) {
    GameHarness h;
    enterCreation(h);
    h.tap("tutorialx/skipbt");
    h.tick();
    // The state is reset in place, so this reference stays good across the reset.
    GameState& gs = h.gs();
    gs.fails = 2;
    gs.gachapage = 3;
    gs.na = "Rival";
    gs.he = 4;
    gs.ps = 9;
    gs.exporttimer = 400;
    for (std::int64_t i = 1; i <= 120; ++i) gs.petlv[i] = gs.hpN[i] = gs.atk[i] = gs.xpneedN[i] = gs.xphighN[i] = 9;
    gs.xp = 5000;

    h.tap("topbar/optionsbt");
    h.tap("optionsx/resetbt");
    h.tap("optionsx/resetdata/yesbt");
    ASSERT_EQ(h.root().label(), "main");
    EXPECT_EQ(gs.xp, 0) << "the saved members are a new game's";
    EXPECT_EQ(gs.fails, 2);
    EXPECT_EQ(gs.gachapage, 3);
    EXPECT_EQ(gs.na, "Rival");
    EXPECT_EQ(gs.he, 4);
    EXPECT_EQ(gs.ps, 9);
    // Read after the reset rather than compared with 400, since the count may already have gone
    // down on the way.
    const std::int64_t timer = gs.exporttimer;
    h.tick(10);
    EXPECT_LT(gs.exporttimer, timer) << "the export cooldown counts on through the title";
    for (std::int64_t i = 1; i <= 120; ++i)
        for (const std::int64_t v : {gs.petlv[i], gs.hpN[i], gs.atk[i], gs.xpneedN[i], gs.xphighN[i]})
            ASSERT_EQ(v, 1) << "pet " << i;
}

}  // namespace
}  // namespace kl
