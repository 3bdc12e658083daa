// The creation screen: its entry, its controls and the creation loop.
#include "creation/creation_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "rules/game_state.h"
#include "rules/level_table.h"
#include "rules/member_table.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

const std::string kScreenClick = "sound myChannel4 clicksfx 1";
const std::string kMenuMusic = "sound myChannel menux 999";
const std::string kGachaMusic = "sound myChannel gachax 999";
// Stopping is a request of its own, so a change of music appears in the list as two entries, the
// stop before the new start.
const std::string kStopMusic = "stop myChannel";

// The editor's twenty page counters and layer switches.
const char* const kPageCounters[] = {"presetpage", "genderpresetpage", "posepage",     "skinpage",   "hairpage",
                                     "eyepage",    "eyeselect",        "mouthpage",    "shadespage", "shadespagea",
                                     "genderpage", "armorpage",        "hatequippage", "hatpage",    "weaponequippage",
                                     "weaponpage", "capeequippage",    "capepage",     "petpage",    "wppage"};
// Guards the list against a dropped name, which would otherwise leave a counter untested without
// any failure.
static_assert(std::size(kPageCounters) == 20);

// On the creation screen with the tutorial done, so its overlay takes no taps.
struct Hub {
    GameHarness h;
    Hub() {
        enterCreation(h);
        h.gs().tutorial = 22;
        // The overlay takes up the new step on a tick. Without this one it would still stand on
        // the earlier step and could catch the first tap of a test.
        h.tick();
        h.sounds();
    }
    GameState& gs() { return h.gs(); }
    // Arrives at "play" straight from another frame, as the returns do.
    void arriveFrom(const char* label) {
        h.root().gotoAndStop(label);
        h.root().gotoAndStop("play");
    }
};

// ---------------------------------------------------------------- entry

TEST(CreationEntry, EveryArrivalCapsAndResetsTheEditor) {
    Hub hub;
    GameState& gs = hub.gs();
    // Both numbers lie above their caps, which the arrival has to apply: 20'000'000 comes down to
    // 13'308'995 and 51 to 50.
    gs.xpN[5] = 20'000'000;
    gs.cN[101] = 51;
    gs.custompage = 12;
    gs.hider = 2;
    gs.zoom = 3;
    gs.expand = 2;
    // The counters are reached by name, and the check for Ok catches a misspelt one, which would
    // otherwise pass unnoticed. Any value but 1 would do, as 1 is what the arrival resets them to.
    for (const char* counter : kPageCounters) ASSERT_EQ(setMember(gs, counter, Value(std::int64_t{4})), SetResult::Ok);
    gs.savegame = 1;
    hub.arriveFrom("pet");
    EXPECT_EQ(gs.mapx, 3);
    EXPECT_EQ(gs.savegame, 2);
    EXPECT_EQ(gs.xpN[5], 13'308'995);
    EXPECT_EQ(gs.cN[101], 50);
    EXPECT_EQ(gs.custompage, 1);
    EXPECT_EQ(gs.hider, 1);
    EXPECT_EQ(gs.zoom, 1);
    EXPECT_EQ(gs.expand, 1);
    EXPECT_EQ(gs.updatechar, 2);
    EXPECT_EQ(gs.updatelevel, 3);
    for (const char* counter : kPageCounters) EXPECT_EQ(getMember(gs, counter), Value(std::int64_t{1})) << counter;
    // The resting place of the right bar is kept as a whole number, so the fraction is cut off
    // here too. The loop later places the widened bar relative to it.
    EXPECT_EQ(gs.originalright, static_cast<std::int64_t>(hub.h.clip("rightbar").x));
}

TEST(CreationEntry, TheProfileNumberAndMessageAreSetOnce) {
    // Built without Hub, which would already have arrived on the screen and set the tutorial to 22
    // before the first values could be seen.
    GameHarness h;
    h.skipSplash();
    // Lies outside the range checked below, so the arrival must have replaced it.
    ASSERT_EQ(h.gs().o[18], 1);
    h.tap("touchx");
    settle(h, 3);
    const std::int64_t number = h.gs().o[18];
    EXPECT_GE(number, 100'000'000);
    EXPECT_LE(number, 999'999'998);
    EXPECT_EQ(h.gs().o17, Value("Welcome to my profile!"));
    EXPECT_EQ(h.gs().tutorial, 2) << "reaching the screen is the first step";
    EXPECT_EQ(h.gs().firsttime, 2);

    h.gs().o17 = Value("my own words");
    // A step in the middle of the tutorial: a further arrival must neither set it back to 2 nor
    // move it on.
    h.gs().tutorial = 5;
    h.root().gotoAndStop("pet");
    h.root().gotoAndStop("play");
    EXPECT_EQ(h.gs().o[18], number);
    EXPECT_EQ(h.gs().o17, Value("my own words"));
    EXPECT_EQ(h.gs().tutorial, 5);

    h.gs().tutorial = 22;
    h.root().gotoAndStop("pet");
    h.root().gotoAndStop("play");
    EXPECT_EQ(h.gs().tutorial, 22);
    EXPECT_EQ(h.gs().firsttime, 2);
}

TEST(CreationEntry, ReturnsAreForwardedByBackx) {
    struct Case {
        std::int64_t backx;
        const char* label;
        std::int64_t mapx, backxAfter;
        std::vector<std::string> sounds;
        int fadeFrame;  // where the fade stands after the arrival
    };
    // A value of 1 stays on the creation screen, the others forward to another frame, and in all
    // rows backx ends at 1. Values 2 and 4 both lead to the gacha page and differ in the music.
    const Case cases[] = {
        {2, "gacha", 9, 1, {}, 1},
        // backx is still 3 when the stage info's entry runs: it only fades in
        // and clears it.
        {3, "arenainfo", 7, 1, {}, 9},
        // After a lost battle the gacha page starts its own music.
        {4, "gacha", 9, 1, {kStopMusic, kGachaMusic}, 1},
        {1, "play", 3, 1, {}, 1},
    };
    for (const Case& c : cases) {
        Hub hub;
        GameState& gs = hub.gs();
        hub.h.root().gotoAndStop("gachaplay");
        // Music counts as running, so the creation screen has no reason to restart it; what is
        // heard comes from the frame the arrival ends on.
        gs.musicplay = 1;
        gs.backx = c.backx;
        gs.hatpage = 4;
        gs.savegame = 1;
        gs.updatelevel = 1;
        // Parked on its first frame, so that the frame read at the end tells whether the arrival
        // itself moved the fade.
        hub.h.clip("fadex").gotoAndStop(1);
        hub.h.sounds();
        hub.h.root().gotoAndStop("play");
        EXPECT_EQ(hub.h.root().label(), c.label) << c.backx;
        EXPECT_EQ(gs.mapx, c.mapx) << c.backx;
        EXPECT_EQ(gs.backx, c.backxAfter) << c.backx;
        // This and the two checks after it hold for the forwarded rows too: the arrival saves,
        // resets the editor and asks for the levels even when the player does not stay.
        EXPECT_EQ(gs.savegame, 2) << c.backx;
        EXPECT_EQ(gs.hatpage, 1) << c.backx;
        EXPECT_EQ(gs.updatelevel, 3) << c.backx;
        EXPECT_EQ(hub.h.sounds(), c.sounds) << c.backx;
        EXPECT_TRUE(hub.h.stage().attached("levelloop")) << c.backx;
        EXPECT_EQ(hub.h.clip("fadex").frame(), c.fadeFrame) << c.backx;
    }
}

TEST(CreationEntry, RestartsTheMenuMusicOnlyWhileMusicIsOn) {
    struct Case {
        std::int64_t mutemusic;
        std::vector<std::string> sounds;
        std::int64_t musicplayAfter;
    };
    // musicplay 2 asks for a restart. With music on it is served and goes back to 1; with music
    // off it stays at 2 and nothing is stopped or started.
    const Case cases[] = {
        {1, {kStopMusic, kMenuMusic}, 1},
        {2, {}, 2},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.h.root().gotoAndStop("pet");
        hub.gs().mutemusic = c.mutemusic;
        hub.gs().musicplay = 2;
        hub.h.sounds();
        hub.h.root().gotoAndStop("play");
        EXPECT_EQ(hub.h.sounds(), c.sounds) << c.mutemusic;
        EXPECT_EQ(hub.gs().musicplay, c.musicplayAfter) << c.mutemusic;
    }
}

TEST(CreationEntry, ElevenArrivalsKeepOneOfEachLoop) {
    Hub hub;
    // Ten more arrivals after the one made by Hub, alternating between two frames to come from. A
    // second copy of a loop would do its work twice on a tick.
    for (int i = 0; i < 10; ++i) hub.arriveFrom(i % 2 ? "pet" : "gachaplay");
    const std::vector<std::string> names = hub.h.stage().attachedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "loopccca"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "levelloop"), 1);
}

TEST(CreationEntry, TheLagReducerHidesTheStripPortraits) {
    Hub hub;
    hub.gs().lag = 2;
    hub.arriveFrom("pet");
    // The loop runs once after the arrival and must not bring the portraits back. Their buttons
    // stay visible, so the slots can still be chosen.
    hub.h.tick();
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FALSE(hub.h.clip("leftbar/slot" + std::to_string(n)).visible) << n;
        EXPECT_TRUE(hub.h.clip("leftbar/slotbt" + std::to_string(n)).visible) << n;
    }
}

TEST(CreationEntry, TheFreeGemsButtonShowsTheOfferOnlyAfterTheCooldown) {
    Hub hub;
    hub.gs().adrewardready = 1;
    // With the reward ready, the timer alone decides: 500 is still running down and gives frame 2,
    // while 1 gives frame 1, where the offer can be pressed.
    hub.gs().mainadtimer = 500;
    hub.arriveFrom("pet");
    EXPECT_EQ(hub.h.clip("extrabar/freegemsbt").frame(), 2);
    hub.gs().mainadtimer = 1;
    hub.arriveFrom("pet");
    EXPECT_EQ(hub.h.clip("extrabar/freegemsbt").frame(), 1);
}

// ---------------------------------------------------------------- controls

TEST(CreationControls, EachSlotButtonSelectsItsSlot) {
    Hub hub;
    // Counts down because a new game stands on slot 1: starting at 12, every tap really changes
    // the slot.
    for (std::int64_t n = 12; n >= 1; --n) {
        hub.gs().updatechar = 1;
        hub.h.tap("leftbar/slotbt" + std::to_string(n));
        EXPECT_EQ(hub.gs().slot, n);
        EXPECT_EQ(hub.gs().updatechar, 2);
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("leftbar/slotselect").frame(), n);
        EXPECT_EQ(hub.h.clip("char/char/char/head/hair").frame(), hub.gs().hair[n]) << "the figure wears slot " << n;
    }
}

TEST(CreationControls, TheTabsOpenTheirPages) {
    // The tabs are the editor's page rows that name one.
    int tabs = 0;
    // Counting the tabs in the editor's own table ties the list below to it: an eleventh tab fails
    // here until a row is added.
    for (const PageSpec& page : editorPages()) tabs += page.tab.empty() ? 0 : 1;
    EXPECT_EQ(tabs, 10);
    struct Case {
        const char* tab;
        int panelFrame, marker;
        std::int64_t custompage;
    };
    // The number of the page is not that of the panel's frame. They agree for the first two tabs,
    // and from the hair tab on the page is one lower, so hair is frame 8 with page 7.
    const Case cases[] = {
        {"presetsbt", 5, 1, 5},   {"bodybt", 6, 2, 6},       {"hairbt", 8, 3, 7},     {"facebt", 9, 4, 8},
        {"clothesbt", 13, 5, 12}, {"hatsbt", 14, 6, 13},     {"weaponbt", 15, 7, 14}, {"capebt", 16, 8, 15},
        {"petbt", 17, 9, 16},     {"profilebt", 18, 10, 17},
    };
    // Shared by all rows on purpose: each tab after the first is tapped while another page is
    // open, as the right bar stays up in the editor.
    Hub hub;
    for (const Case& c : cases) {
        hub.gs().updatechar = 1;
        hub.h.tap(std::string("rightbar/") + c.tab);
        EXPECT_EQ(hub.h.clip("char").frame(), c.panelFrame) << c.tab;
        EXPECT_EQ(hub.h.clip("rightbar/customthingy").frame(), c.marker) << c.tab;
        EXPECT_EQ(hub.gs().custompage, c.custompage) << c.tab;
        EXPECT_EQ(hub.gs().hider, 2) << c.tab;
        EXPECT_EQ(hub.gs().updatechar, 2) << c.tab;
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("char").frame(), c.panelFrame) << "the redraw keeps the page: " << c.tab;
        EXPECT_FALSE(hub.h.clip("topbar").visible) << c.tab;
        EXPECT_TRUE(hub.h.clip("rightbar").visible) << c.tab;
    }
}

TEST(CreationControls, TheBackButtonClosesTheEditor) {
    Hub hub;
    hub.h.tap("rightbar/bodybt");
    // Widened by hand to give the back button something to undo. The bar moves on the tick and not
    // when the value is written, hence the ticks before both position checks.
    hub.gs().expand = 2;
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("rightbar").x, hub.gs().originalright + kWidenedShift);
    hub.gs().savegame = 1;
    hub.h.tap("char/backbt");
    EXPECT_EQ(hub.gs().savegame, 2);
    EXPECT_EQ(hub.gs().custompage, 1);
    EXPECT_EQ(hub.gs().hider, 1);
    EXPECT_EQ(hub.gs().expand, 1);
    EXPECT_EQ(hub.gs().updatechar, 2);
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("char").frame(), 1);
    // No page is open, so the marker leaves the tabs for its own labelled frame.
    EXPECT_EQ(hub.h.clip("rightbar/customthingy").label(), "none");
    EXPECT_EQ(hub.h.clip("rightbar").x, hub.gs().originalright);
    EXPECT_TRUE(hub.h.clip("bottombar").visible);
}

TEST(CreationControls, ZoomCyclesWithoutARedraw) {
    Hub hub;
    std::vector<std::int64_t> seen;
    for (int i = 0; i < 6; ++i) {
        hub.gs().updatechar = 1;
        hub.h.tap("topbar/zoombt");
        // The tap changes zoom alone. The panel takes its frame from that value on the next tick,
        // so the figure need not be dressed again.
        EXPECT_EQ(hub.gs().updatechar, 1);
        seen.push_back(hub.gs().zoom);
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("char").frame(), hub.gs().zoom);
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 3, 4, 1, 2, 3}));
}

TEST(CreationControls, HideAllLastsUntilTheBlockerIsTapped) {
    Hub hub;
    // Starts as low so that both changes can be seen: hiding the bars raises the quality, and
    // leaving that view brings it down again.
    hub.h.stage().requests.quality = "low";
    hub.h.tap("topbar/hidebt");
    EXPECT_EQ(hub.gs().hider, 3);
    EXPECT_EQ(hub.h.stage().requests.quality, "high");
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("hidea").frame(), 2);
    for (const char* bar : {"topbar", "leftbar", "rightbar", "bottombar", "extrabar"})
        EXPECT_FALSE(hub.h.clip(bar).visible) << bar;
    // A tap where a slot button stands falls on the blocker.
    hub.h.tap("leftbar/slotbt5");
    EXPECT_EQ(hub.gs().slot, 1);
    EXPECT_EQ(hub.gs().hider, 1);
    EXPECT_EQ(hub.h.stage().requests.quality, "low");
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("hidea").frame(), 1);
    EXPECT_TRUE(hub.h.clip("leftbar").visible);
}

TEST(CreationControls, LeavingButtonsFadeToTheirScreens) {
    struct Case {
        const char* button;
        std::int64_t mapgo, mapx;
        std::int64_t tutorialBefore, tutorialAfter;
        std::int64_t musicplayAfter;
    };
    // A button moves the tutorial on from one step only: the studio from 5 to 6 and the arena from
    // 13 to 14. The neighbouring steps are listed to show that they stay. The gacha button alone
    // leaves musicplay at 2, since that page has music of its own.
    const Case cases[] = {
        {"studiobt", 5, 4, 5, 6, 1},   {"studiobt", 5, 4, 4, 4, 1},  {"studiobt", 5, 4, 6, 6, 1},
        {"studiobt", 5, 4, 13, 13, 1}, {"petsbt", 6, 5, 5, 5, 1},    {"gachabt", 7, 9, 22, 22, 2},
        {"arenabt", 8, 6, 13, 14, 1},  {"arenabt", 8, 6, 12, 12, 1}, {"arenabt", 8, 6, 14, 14, 1},
        {"arenabt", 8, 6, 5, 5, 1},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().tutorial = c.tutorialBefore;
        hub.gs().musicplay = 1;
        // Comes before the overlay is hidden, so that the loop has already taken up the step set
        // above.
        hub.h.tick();
        // Some steps' overlay takes the tap itself; this is about the button.
        hub.h.clip("tutorialx").visible = false;
        hub.h.sounds();
        hub.h.tap(std::string("bottombar/") + c.button);
        EXPECT_EQ(hub.gs().mapgo, c.mapgo) << c.button;
        EXPECT_EQ(hub.gs().tutorial, c.tutorialAfter) << c.button << " at step " << c.tutorialBefore;
        EXPECT_EQ(hub.gs().musicplay, c.musicplayAfter) << c.button;
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick}) << c.button;
        // The tap merely writes the request; the screen changes later, behind the fade, so the
        // arrival has to be waited for.
        settle(hub.h, c.mapx);
        EXPECT_EQ(hub.gs().mapx, c.mapx) << c.button;
    }
}

TEST(CreationControls, PanelsOpenAtTheirSecondFrame) {
    struct Case {
        const char* button;
        const char* panel;
    };
    const Case cases[] = {
        {"topbar/optionsbt", "optionsx"}, {"extrabar/importbt", "importx"}, {"extrabar/exportbt", "exportx"}};
    for (const Case& c : cases) {
        // A fresh screen for each row, so that a panel left open cannot lie over the next button.
        Hub hub;
        hub.h.tap(c.button);
        EXPECT_EQ(hub.h.clip(c.panel).frame(), 2) << c.panel;
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick}) << c.panel;
    }
}

TEST(CreationControls, WithEffectsOffNothingSoundsButEverythingHappens) {
    Hub hub;
    hub.gs().mutesfx = 2;
    hub.h.tap("leftbar/slotbt4");
    EXPECT_EQ(hub.gs().slot, 4);
    hub.h.tap("topbar/zoombt");
    EXPECT_EQ(hub.gs().zoom, 2);
    hub.h.tap("topbar/hidebt");
    EXPECT_EQ(hub.gs().hider, 3);
    // The blocker comes up on this tick and not with the tap, so without it the next tap would not
    // land on it. The later ticks likewise let the bars and pages appear before they are tapped.
    hub.h.tick();
    hub.h.tapAt(640, 360);
    EXPECT_EQ(hub.gs().hider, 1);
    hub.h.tick();
    hub.h.tap("rightbar/hairbt");
    EXPECT_EQ(hub.h.clip("char").frame(), 8);
    hub.h.tick();
    hub.h.tap("char/backbt");
    EXPECT_EQ(hub.gs().custompage, 1);
    hub.h.tick();
    hub.h.tap("extrabar/exportbt");
    EXPECT_EQ(hub.h.clip("exportx").frame(), 2);
    hub.h.tap("bottombar/petsbt");
    EXPECT_EQ(hub.gs().mapgo, 6);
    // The list was last emptied when Hub was built, so this one check covers every tap above.
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{});
}

TEST(CreationControls, TheFreeGemsButtonActsOnThePress) {
    Hub hub;
    hub.gs().adrewardready = 1;
    hub.gs().mainadtimer = 1;
    Clip& notice = hub.h.clip("adnotice");
    // Press and release are sent apart because a tap would do both and could not tell which of
    // them opened the offer.
    hub.h.press("extrabar/freegemsbt/adbt");
    EXPECT_EQ(notice.frame(), 2) << "the offer opens before the finger lifts";
    hub.h.release("extrabar/freegemsbt/adbt");
    // Closed by hand, so that a release acting on its own would show as frame 2 again.
    notice.gotoAndStop(1);
    hub.h.release("extrabar/freegemsbt/adbt");
    EXPECT_EQ(notice.frame(), 1) << "a release alone does nothing";
}

TEST(CreationControls, TheZoomWaitsOutAnOpenPage) {
    Hub hub;
    hub.h.tap("topbar/zoombt");
    hub.h.tap("topbar/zoombt");
    hub.h.tick();
    // Two taps take the zoom from 1 to 3. Confirmed here because the later checks expect this very
    // value to come back.
    ASSERT_EQ(hub.h.clip("char").frame(), 3);
    hub.h.tap("rightbar/hairbt");
    hub.h.tick();
    EXPECT_FALSE(hub.h.clip("topbar").visible);
    // The zoom button is hidden with its bar; a tap where it stands misses it.
    hub.h.tap("topbar/zoombt");
    hub.h.tick();
    // The open page covers the zoom without changing it, which is why closing the page is enough
    // to bring frame 3 back.
    EXPECT_EQ(hub.gs().zoom, 3);
    EXPECT_EQ(hub.h.clip("char").frame(), 8) << "the page keeps the panel";
    hub.h.tap("char/backbt");
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("char").frame(), 3) << "back in view mode the zoom shows again";
    hub.h.tap("leftbar/slotbt6");
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("char").frame(), 3) << "another slot keeps the zoom";
    EXPECT_EQ(hub.h.clip("char/char/char/head/hair").frame(), hub.gs().hair[6]);
}

// ---------------------------------------------------------------- loop

TEST(CreationLoop, TheGemBoxSizesAndFormatsTheCount) {
    struct Case {
        std::int64_t gems;
        int frame;
        const char* text;
    };
    // The box grows at 10'000 and again at 100'000, and the rows stand on both sides of each
    // limit. A negative count is shown as 0 in the smallest box.
    const Case cases[] = {
        {9'999, 1, "9,999"}, {10'000, 2, "10,000"}, {99'999, 2, "99,999"},       {100'000, 3, "100,000"},
        {0, 1, "0"},         {-5, 1, "0"},          {1'234'567, 3, "1,234,567"}, {1, 1, "1"},
    };
    Hub hub;
    for (const Case& c : cases) {
        // The rules are asked directly first and the drawn clips afterwards, so a failure tells
        // whether the size or its use on the screen is off.
        EXPECT_EQ(gemBoxFrame(c.gems), c.frame) << c.gems;
        EXPECT_EQ(gemText(c.gems), c.text) << c.gems;
        hub.gs().o[1] = c.gems;
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("topbar/gemx").frame(), c.frame) << c.gems;
        EXPECT_EQ(hub.h.clip("topbar/gemx/gemx").text, c.text) << c.gems;
    }
}

TEST(CreationLoop, TheLevelBarFollowsTheExperience) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.levelnum = 900;
    // At the cap the start of the level equals the experience, so the bar is empty: nothing has
    // been gained within the level, however large the numbers are.
    gs.xp = kPlayerXpCap;
    gs.xphigh = kPlayerXpCap;
    gs.xpneed = 7'472'550;
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("topbar/xpbar/lvlx").text, "Lv.900");
    EXPECT_EQ(hub.h.clip("topbar/xpbar/xpbar").scaleX, 0.0);
    gs.levelnum = 3;
    gs.xp = 45;
    gs.xphigh = 30;
    gs.xpneed = 20;
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("topbar/xpbar/lvlx").text, "Lv.3");
    // The share gained within the level: (45 - 30) / 20 = 0.75.
    EXPECT_DOUBLE_EQ(hub.h.clip("topbar/xpbar/xpbar").scaleX, 0.75);
}

// Decision: The editor panel shows the zoom while no page is open (docs/decisions.md).
TEST(CreationLoop, ViewModesShowTheirBars) {
    struct Case {
        std::int64_t hider;
        int hidea;
        bool top, left, right, bottom, extra;
        int panelFrame;  // with zoom 3 and the hair page open before
    };
    // Modes 3 and 4 hide the same bars, but mode 3 alone raises the blocker on hidea. Mode 2
    // leaves the right bar and mode 5 the left. Mode 1 is the only one that moves the panel, from
    // the hair page on 8 to the zoom on 3.
    const Case cases[] = {
        {1, 1, true, true, true, true, true, 3},      {2, 1, false, false, true, false, false, 8},
        {3, 2, false, false, false, false, false, 8}, {4, 1, false, false, false, false, false, 8},
        {5, 1, false, true, false, false, false, 8},
    };
    for (const Case& c : cases) {
        const ViewMode* const mode = viewModeFor(c.hider);
        ASSERT_NE(mode, nullptr);
        // Built anew for each mode, so that no bar owes its state to the mode tested before.
        Hub hub;
        hub.gs().zoom = 3;
        hub.h.clip("char").gotoAndStop(8);
        hub.gs().hider = c.hider;
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("hidea").frame(), c.hidea) << c.hider;
        EXPECT_EQ(hub.h.clip("topbar").visible, c.top) << c.hider;
        EXPECT_EQ(hub.h.clip("leftbar").visible, c.left) << c.hider;
        EXPECT_EQ(hub.h.clip("rightbar").visible, c.right) << c.hider;
        EXPECT_EQ(hub.h.clip("bottombar").visible, c.bottom) << c.hider;
        EXPECT_EQ(hub.h.clip("extrabar").visible, c.extra) << c.hider;
        EXPECT_EQ(hub.h.clip("char").frame(), c.panelFrame) << c.hider;

        // A value without a mode leaves everything as the last one left it.
        hub.gs().hider = 6;
        // Moved to a frame that no mode above gives, so that any write to the panel would show.
        hub.h.clip("char").gotoAndStop(9);
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("hidea").frame(), c.hidea) << c.hider;
        EXPECT_EQ(hub.h.clip("topbar").visible, c.top) << c.hider;
        EXPECT_EQ(hub.h.clip("leftbar").visible, c.left) << c.hider;
        EXPECT_EQ(hub.h.clip("char").frame(), 9) << c.hider;
    }
    EXPECT_EQ(viewModeFor(0), nullptr);
    EXPECT_EQ(viewModeFor(6), nullptr);
}

TEST(CreationLoop, TheRedrawMovesTheTabMarkerByPage) {
    struct Case {
        std::int64_t custompage;
        int frame;  // 0: "none"
    };
    // Pages 8 to 11 share the face tab, marker 4. Pages 5 to 8 lie four above their marker and
    // pages 12 to 17 seven above it, so page 12 gives 5 and page 17 gives 10. Numbers without a
    // tab, below 5 or above 17, take the marker away.
    const Case cases[] = {{1, 0},  {2, 0},  {4, 0},  {5, 1},  {6, 2},  {7, 3},  {8, 4},   {9, 4},  {10, 4},
                          {11, 4}, {12, 5}, {13, 6}, {14, 7}, {15, 8}, {16, 9}, {17, 10}, {18, 0}, {-1, 0}};
    Hub hub;
    for (const Case& c : cases) {
        // Parked on a tab, so that the rows without one show the redraw moving the marker away.
        hub.h.clip("rightbar/customthingy").gotoAndStop(7);
        hub.gs().hider = 4;  // keeps the panel's frame out of it
        hub.gs().custompage = c.custompage;
        hub.gs().updatechar = 2;
        hub.h.tick();
        EXPECT_EQ(hub.gs().updatechar, 1) << c.custompage;
        Clip& marker = hub.h.clip("rightbar/customthingy");
        if (c.frame == 0)
            EXPECT_EQ(marker.label(), "none") << c.custompage;
        else
            EXPECT_EQ(marker.frame(), c.frame) << c.custompage;
    }
}

// Decision: The editor panel shows the zoom while no page is open (docs/decisions.md).
TEST(CreationLoop, TheRedrawDressesTheSelectedSlotOnItsWallpaper) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.zoom = 3;
    gs.slot = 7;
    gs.wallpaper[7] = 42;
    gs.hair[7] = 55;
    // The figure and the wallpaper wait for this request; new values in the slot do not change
    // them by themselves.
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("char").frame(), 3) << "no page open: the panel shows the zoom";
    EXPECT_EQ(hub.h.clip("bgx").frame(), 42);
    EXPECT_EQ(hub.h.clip("char/char/char/head/hair").frame(), 55);
    EXPECT_FALSE(hub.h.clip("char/char/char/chatx").visible);
    EXPECT_EQ(gs.updatechar, 1);
}

TEST(CreationLoop, TheRightBarFollowsTheWidenedBodyPage) {
    Hub hub;
    const double home = static_cast<double>(hub.gs().originalright);
    // Any value above 1 widens, and 1 or less brings the bar home. The place is worked out from
    // the stored one and not added to the current one, so the step from 2 to 7 leaves the bar
    // where it is.
    const std::pair<std::int64_t, double> steps[] = {{2, home + 200}, {7, home + 200}, {1, home}, {0, home}};
    for (const auto& [expand, x] : steps) {
        hub.gs().expand = expand;
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("rightbar").x, x) << expand;
    }
}

TEST(CreationLoop, TheExportCooldownCountsDownOnEveryScreenAndRests) {
    Hub hub;
    hub.gs().exporttimer = 720;
    hub.h.tick(360);
    // One a tick: 720 - 360 = 360.
    EXPECT_EQ(hub.gs().exporttimer, 360);
    enterScreen(hub.h, 6, 5);  // the pets screen
    // Read again because the way to the pets screen takes ticks as well, and the timer runs
    // through them.
    const std::int64_t left = hub.gs().exporttimer;
    hub.h.tick(static_cast<int>(left));
    EXPECT_EQ(hub.gs().exporttimer, 0);
    hub.h.tick();
    // Passes zero once and then rests at -1, so zero is seen for a single tick and the timer does
    // not run on below.
    EXPECT_EQ(hub.gs().exporttimer, -1);
    hub.h.tick(30);
    EXPECT_EQ(hub.gs().exporttimer, -1);
}

TEST(CreationLoop, ARedrawAskedElsewhereWaitsForAScreenThatServesIt) {
    Hub hub;
    enterScreen(hub.h, 6, 5);  // the pets screen serves no redraw
    hub.gs().updatechar = 2;
    hub.h.tick(10);
    EXPECT_EQ(hub.gs().updatechar, 2);
    // The request number of the creation screen is 4, while the screen reached has mapx 3, the
    // number waited for below.
    goToScreen(hub.h.game(), 4);
    settle(hub.h, 3);
    EXPECT_EQ(hub.gs().updatechar, 1);
}

TEST(CreationLoop, TheWalletBarOfTheGachaPageAndArenaSelect) {
    struct Case {
        std::int64_t mapgo, mapx;
    };
    for (const Case& c : {Case{7, 9}, Case{8, 6}}) {
        Hub hub;
        enterScreen(hub.h, c.mapgo, c.mapx);
        // Kept for the whole round, which is possible because nothing below leaves the screen.
        Clip& bar = hub.h.clip("topgems");
        GameState& gs = hub.gs();
        gs.o[1] = 0;
        gs.o[2] = 12345;
        gs.o[3] = 7;
        gs.levelnum = 12;
        gs.xp = 110;
        gs.xphigh = 100;
        gs.xpneed = 40;
        hub.h.tick();
        EXPECT_EQ(bar.find("lvlx/lvlx").text, "Lv.12") << c.mapx;
        // (110 - 100) / 40 = 0.25, the same share as on the creation screen's own bar.
        EXPECT_DOUBLE_EQ(bar.find("lvlx/xpbar").scaleX, 0.25) << c.mapx;
        EXPECT_EQ(bar.find("gems/gems").text, "0") << c.mapx;
        EXPECT_EQ(bar.find("tickets/tickets5").text, "12345") << "no separator";
        EXPECT_EQ(bar.find("tickets/tickets6").text, "7") << c.mapx;
        // A second value on the same visit, followed by a bare tick: the bar follows the count
        // without any redraw being asked for. This count gets a separator, the tickets do not.
        gs.o[1] = 25000;
        hub.h.tick();
        EXPECT_EQ(bar.find("gems/gems").text, "25,000") << c.mapx;
    }
}

TEST(CreationLoop, TheTutorialOverlayShowsTheStep) {
    Hub hub;
    hub.gs().tutorial = 13;
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("tutorialx").frame(), 13);
}

// A new game, as the player first sees it on the creation screen.
TEST(CreationLoop, ANewGameShowsTheDefaultCharacters) {
    // Left as a new game starts it; Hub would already have moved the tutorial on.
    GameHarness h;
    enterCreation(h);
    // Serves the redraw that the arrival asked for; the pictures below are those of slot 1 after
    // it.
    h.tick();
    GameState& gs = h.gs();
    ASSERT_EQ(gs.slot, 1);
    EXPECT_EQ(gs.namex[1], "Character Name");
    struct Case {
        const char* clip;
        int frame;
    };
    const Case slot1[] = {
        {"char/char", 1},  // the holder's frame is the height
        {"char/char/char/head/hair", 2},
        {"char/char/char/head/hair/hairc", 9},
        {"char/char/char/weapon", 3},
        {"char/char/char/weaponx", 2},
        {"char/char/char/weaponx/sword", 3},
        {"char/char/pet", 1},
    };
    for (const Case& c : slot1) EXPECT_EQ(h.clip(c.clip).frame(), c.frame) << c.clip;
    EXPECT_TRUE(h.clip("char/char/pet").visible) << "pet 1 stands in front";
    EXPECT_FALSE(h.clip("char/char/backpet").visible);
    EXPECT_FALSE(h.clip("char/char/midpet").visible);
    EXPECT_TRUE(h.clip("char/char/char").visible);

    // Slots 11 and 12 bring pets the player does not own; they are drawn.
    for (const std::int64_t n : {11, 12}) {
        ASSERT_EQ(gs.cN[n], -1) << n;
        gs.slot = n;
        // Choosing a slot by hand asks for nothing, unlike its button, so the request has to be
        // written too.
        gs.updatechar = 2;
        h.tick();
        EXPECT_EQ(h.clip("char/char/pet").frame(), n) << n;
        EXPECT_TRUE(h.clip("char/char/pet").visible) << n;
    }
    // Slot 11's second cape is 1, below what the editor offers, and drawn as 1.
    gs.slot = 11;
    gs.updatechar = 2;
    h.tick();
    EXPECT_EQ(h.clip("char/char/char/cape2").frame(), 1);
}

TEST(CreationLoop, PlacementFourShowsThePetAloneOnFigureAndPortrait) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.slot = 2;
    gs.pet[2] = 9;
    gs.peton[2] = 4;
    gs.updatechar = 2;
    hub.h.tick();
    // Placement 4 uses the middle picture and hides the other two pets and the body. The portrait
    // has a single pet picture, which takes the place of the head.
    EXPECT_TRUE(hub.h.clip("char/char/midpet").visible);
    EXPECT_EQ(hub.h.clip("char/char/midpet").frame(), 9);
    EXPECT_FALSE(hub.h.clip("char/char/pet").visible);
    EXPECT_FALSE(hub.h.clip("char/char/backpet").visible);
    EXPECT_FALSE(hub.h.clip("char/char/char").visible);
    EXPECT_TRUE(hub.h.clip("leftbar/slot2/pet").visible);
    EXPECT_EQ(hub.h.clip("leftbar/slot2/pet").frame(), 9);
    EXPECT_FALSE(hub.h.clip("leftbar/slot2/head").visible);

    // Back to a placement with the body: the body and the head come back.
    gs.peton[2] = 2;
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_TRUE(hub.h.clip("char/char/char").visible);
    EXPECT_TRUE(hub.h.clip("char/char/backpet").visible);
    EXPECT_FALSE(hub.h.clip("char/char/midpet").visible);
    EXPECT_TRUE(hub.h.clip("leftbar/slot2/head").visible);
    EXPECT_FALSE(hub.h.clip("leftbar/slot2/pet").visible);
}

TEST(CreationLoop, TheStripLeavesTheLagReducersPortraitsHidden) {
    struct Case {
        std::int64_t mapgo, mapx;
    };
    for (const Case& c : {Case{4, 3}, Case{5, 4}}) {
        Hub hub;
        // Leaves the creation screen first, so that the reducer is already on when the tested
        // screen is entered and builds its strip.
        enterScreen(hub.h, 6, 5);
        hub.gs().lag = 2;
        hub.gs().hair[8] = 91;
        enterScreen(hub.h, c.mapgo, c.mapx);
        // Several ticks, because the loop dresses the portraits on its way and must not show them
        // again while doing so.
        hub.h.tick(5);
        for (int n = 1; n <= 12; ++n)
            EXPECT_FALSE(hub.h.clip("leftbar/slot" + std::to_string(n)).visible) << c.mapx << " slot " << n;
        EXPECT_EQ(hub.h.clip("leftbar/slot8/head/hair").frame(), 91) << "still dressed while hidden";
    }
}

TEST(CreationLoop, TheSlotStripShowsEachSlotsHead) {
    Hub hub;
    hub.gs().hair[9] = 77;
    hub.gs().peton[10] = 4;
    hub.gs().pet[10] = 33;
    // No redraw is requested here: the strip takes up the slots' values on a tick by itself,
    // unlike the large figure.
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("leftbar/slot9/head/hair").frame(), 77);
    EXPECT_FALSE(hub.h.clip("leftbar/slot10/head").visible);
    EXPECT_EQ(hub.h.clip("leftbar/slot10/pet").frame(), 33);
}

}  // namespace
}  // namespace kl
