// The look pages driven through the real panel: body, hair, eyes, mouth and
// the two face accessories. Each case opens its page as a player does,
// presses a control and reads the slot, the markers and the figure back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor_hub.h"
#include "rules/game_state.h"

namespace kl {
namespace {

// Drives the editor's look pages with taps on a simulated screen and reads game state, markers and
// clips back. A case usually plants a page counter or a slot value in GameState, calls open(),
// taps a control and lets one frame run with tick(). What the tap itself writes, such as the slot
// value, the counter or updatechar = 2, is read before that frame; thumbnails and the figure are
// read after it. The tables hold pointers to GameState members, so one loop serves pages that keep
// their values in different fields. Where a loop builds its own Hub, no row sees what another left
// behind.
struct Hub : EditorHub {
    std::int64_t slot() { return gs().slot; }

    // The tab or face sub-tab of a page, then the redraw it asks for.
    void open(const std::int64_t custompage) {
        const PageSpec* const page = findEditorPage(custompage);
        // A fatal assertion returns from open() alone, so it keeps the null page from being read
        // below, but the calling test carries on after the failure.
        ASSERT_NE(page, nullptr);
        // A page without a tab of its own is one of the face pages. Its button sits in the strip
        // inside the panel, so the face tab has to be opened before the sub-tab can be tapped.
        if (!page->tab.empty()) {
            h.tap("rightbar/" + std::string(page->tab));
        } else {
            h.tap("rightbar/facebt");
            h.tick();
            h.tap("char/topface/" + std::string(page->subTab));
        }
        h.tick();
        // The result is dropped on purpose: it clears the sounds made while opening, so that a
        // test which later expects exactly one click counts just its own tap.
        h.sounds();
    }
    // Taps a control inside the panel and runs the frame that acts on it. Tests that check
    // updatechar, or that something changes at once, use h.tap() instead, because here a frame has
    // already passed when the call returns.
    void press(const std::string& control) {
        h.tap("char/" + control);
        h.tick();
    }
};

// The path ends in a slash so that a part's name can be appended. The pose rows use it unchanged,
// since a pose is a frame of the whole figure and not of one part.
constexpr const char* kFigure = "char/char/char/";

// ---------------------------------------------------------------- cells

TEST(LookPages, ACellWritesItsValueMarksItAndDressesTheFigure) {
    // One row: which page to open, the counter and page number to plant first, the button to tap,
    // and the slot field, value, marker and figure part that must agree afterwards.
    struct Case {
        std::int64_t custompage;
        CounterMember counter;
        std::int64_t page;
        std::string button;
        SlotMember attr;
        std::int64_t value;
        std::string marker, figurePart;
    };
    const std::string head = std::string(kFigure) + "head/";
    // Pose and eye pages hold 16 cells and mouth pages 20, with value = (page - 1) * size + cell:
    // pose page 3, cell 7 gives 32 + 7 = 39. Hair and both accessories have 20 cells and start one
    // higher: hair page 2, cell 3 gives 20 + 3 + 1 = 24. Hair pages from 11 on are a second set
    // that starts at 102, so page 14, cell 7 gives 60 + 7 + 101 = 168. One eyes value drives both
    // eye1 and eye2, and the rows look at either.
    const Case cases[] = {
        {6, &GameState::posepage, 1, "posebt1", &GameState::pose, 1, "poseselected", kFigure},
        {6, &GameState::posepage, 8, "posebt16", &GameState::pose, 128, "poseselected", kFigure},
        {6, &GameState::posepage, 3, "posebt7", &GameState::pose, 39, "poseselected", kFigure},
        {7, &GameState::hairpage, 1, "hairbt1", &GameState::hair, 2, "hairselected", head + "hair"},
        {7, &GameState::hairpage, 2, "hairbt3", &GameState::hair, 24, "hairselected", head + "hair"},
        {7, &GameState::hairpage, 5, "hairbt19", &GameState::hair, 100, "hairselected", head + "hair"},
        {7, &GameState::hairpage, 11, "hairbt1", &GameState::hair, 102, "hairselected", head + "hair"},
        {7, &GameState::hairpage, 12, "hairbt20", &GameState::hair, 141, "hairselected", head + "hair"},
        {7, &GameState::hairpage, 14, "hairbt7", &GameState::hair, 168, "hairselected", head + "hair"},
        {8, &GameState::eyepage, 1, "eyebt1", &GameState::eyes, 1, "eyesselected", head + "eye1"},
        {8, &GameState::eyepage, 2, "eyebt5", &GameState::eyes, 21, "eyesselected", head + "eye2"},
        {8, &GameState::eyepage, 7, "eyebt16", &GameState::eyes, 112, "eyesselected", head + "eye1"},
        {9, &GameState::mouthpage, 2, "mouthbt3", &GameState::mouth, 23, "mouthselected", head + "mouth"},
        {9, &GameState::mouthpage, 4, "mouthbt20", &GameState::mouth, 80, "mouthselected", head + "mouth"},
        {10, &GameState::shadespage, 1, "shadesbt1", &GameState::shades, 2, "shadesselected", head + "shades"},
        {10, &GameState::shadespage, 1, "shadesbt20", &GameState::shades, 21, "shadesselected", head + "shades"},
        {10, &GameState::shadespage, 3, "shadesbt1", &GameState::shades, 42, "shadesselected", head + "shades"},
        {10, &GameState::shadespage, 3, "shadesbt20", &GameState::shades, 61, "shadesselected", head + "shades"},
        {11, &GameState::shadespagea, 2, "shadesbt1a", &GameState::shadesx, 22, "shadesxselected", head + "shades2"},
        {11, &GameState::shadespagea, 3, "shadesbt20a", &GameState::shadesx, 61, "shadesxselected", head + "shades2"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().slot = 4;
        // The counter is planted before the page opens, so the first draw is already of the wanted
        // page and no arrows have to be pressed to get there.
        hub.gs().*c.counter = c.page;
        hub.open(c.custompage);
        // The parentheses are needed because [] binds tighter than .*; without them the index
        // would apply to the member pointer. Slot 3 is the neighbour of the selected slot 4 and
        // must come through unchanged.
        const std::int64_t before = (hub.gs().*c.attr)[3];
        // With the flag put to 1 here, the 2 expected below can come only from the tap. The same
        // step precedes the flag checks in the other tests.
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.button);
        EXPECT_EQ((hub.gs().*c.attr)[4], c.value) << c.button << " on page " << c.page;
        EXPECT_EQ(hub.gs().updatechar, 2) << c.button;
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick}) << c.button;
        EXPECT_EQ(hub.gs().*c.counter, c.page) << "a cell leaves the page alone";
        EXPECT_EQ((hub.gs().*c.attr)[3], before) << "only the selected slot";
        // The tap has only asked for a redraw. The marker and the figure are compared after this
        // frame, when the redraw has carried the slot value to both.
        hub.h.tick();
        EXPECT_EQ(hub.marker(c.marker), c.value) << c.button;
        EXPECT_EQ(hub.h.clip(c.figurePart).frame(), c.value) << c.button;
    }
}

// Starts each row from a planted page, taps one arrow and compares the counter at once, then the
// label after a frame. The whole slot is compared before and after, so browsing can never alter
// the character.
TEST(LookPages, TheArrowsWrapAtBothEnds) {
    struct Case {
        std::int64_t custompage;
        CounterMember counter;
        std::string arrow;
        std::int64_t from, to;
        std::string label;
    };
    // Each counter runs from 1 to its page count, except hair, which has two closed ranges: 1 to 5
    // and 11 to 14. An arrow wraps inside the range it starts in, so 14 goes to 11 and not to 1.
    // The label counts within the set: page 12 steps to 13 and reads 13 - 10 = 3, "Page 3/4".
    const Case cases[] = {
        {5, &GameState::presetpage, "nextbto", 2, 1, "Page 1/2"},
        {5, &GameState::presetpage, "prevbto", 1, 2, "Page 2/2"},
        {6, &GameState::posepage, "nextbtf", 8, 1, "Page 1/8"},
        {6, &GameState::posepage, "prevbtf", 1, 8, "Page 8/8"},
        {6, &GameState::posepage, "nextbtf", 3, 4, "Page 4/8"},
        {7, &GameState::hairpage, "nextbt", 5, 1, "Page 1/5"},
        {7, &GameState::hairpage, "prevbt", 1, 5, "Page 5/5"},
        {7, &GameState::hairpage, "nextbt", 14, 11, "Page 1/4"},
        {7, &GameState::hairpage, "prevbt", 11, 14, "Page 4/4"},
        {7, &GameState::hairpage, "nextbt", 12, 13, "Page 3/4"},
        {8, &GameState::eyepage, "nextbta", 7, 1, "Page 1/7"},
        {8, &GameState::eyepage, "prevbta", 1, 7, "Page 7/7"},
        {9, &GameState::mouthpage, "nextbtb", 4, 1, "Page 1/4"},
        {9, &GameState::mouthpage, "prevbtb", 1, 4, "Page 4/4"},
        {10, &GameState::shadespage, "nextbtc", 3, 1, "Page 1/3"},
        {10, &GameState::shadespage, "prevbtc", 1, 3, "Page 3/3"},
        {11, &GameState::shadespagea, "nextbtd", 3, 1, "Page 1/3"},
        {11, &GameState::shadespagea, "prevbtd", 1, 3, "Page 3/3"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.counter = c.from;
        hub.open(c.custompage);
        const CharacterSlot before = readSlot(hub.gs(), hub.slot());
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.arrow);
        EXPECT_EQ(hub.gs().*c.counter, c.to) << c.arrow << " from " << c.from;
        EXPECT_EQ(hub.gs().updatechar, 2);
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
        hub.h.tick();
        EXPECT_EQ(hub.at("pagenum").text, c.label) << c.arrow << " from " << c.from;
        EXPECT_EQ(readSlot(hub.gs(), hub.slot()), before) << "the arrows change no value of the slot";
        // The pose page draws its cells as one sheet with a frame for each page, so the sheet's
        // frame must equal the counter.
        if (c.custompage == 6) {
            EXPECT_EQ(hub.at("poseshow").frame(), c.to) << "the pose sheet follows";
        }
    }
}

// Redraws one open hair page with different counters and checks, cell by cell, that thumbnail and
// button appear and vanish together.
TEST(LookPages, TheLastPageOfASetHidesItsSpareCells) {
    struct Case {
        std::int64_t hairpage;
        int shown;
        std::int64_t firstValue;
    };
    // The first set ends at 100, so page 5 starts at 4 * 20 + 2 = 82 and fills 19 cells; the
    // second ends at 168, so page 14 starts at 162 and fills 7. The order matters because the rows
    // share one Hub: page 13 comes straight after page 14 and proves that hidden cells are shown
    // again.
    const Case cases[] = {{5, 19, 82}, {14, 7, 162}, {13, 20, 142}, {1, 20, 2}, {11, 20, 102}};
    Hub hub;
    hub.open(7);
    for (const Case& c : cases) {
        hub.gs().hairpage = c.hairpage;
        // Writing the counter directly asks for no redraw, unlike an arrow, so the flag has to be
        // raised by hand before the frame.
        hub.gs().updatechar = 2;
        hub.h.tick();
        for (int k = 1; k <= 20; ++k) {
            const bool shown = k <= c.shown;
            EXPECT_EQ(hub.at("item" + std::to_string(k)).visible, shown) << c.hairpage << " cell " << k;
            EXPECT_EQ(hub.at("hairbt" + std::to_string(k)).visible, shown) << c.hairpage << " button " << k;
            // A hairstyle is drawn in two layers, in front of and behind the head. Both must stand
            // on the same frame, and this is checked for the hidden cells too.
            EXPECT_EQ(hub.at("item" + std::to_string(k) + "/hair").frame(),
                      hub.at("item" + std::to_string(k) + "/backhair").frame());
        }
        EXPECT_EQ(hub.at("item1/hair").frame(), c.firstValue) << c.hairpage;
    }
    // A hidden button takes no tap.
    hub.gs().hairpage = 5;
    // The loop ended on page 11, where all 20 buttons show, so page 5 must be drawn again to hide
    // button 20. By the page's rule that button would write 80 + 20 + 1 = 101, which lies past the
    // end of the set.
    hub.gs().updatechar = 2;
    hub.h.tick();
    const std::int64_t hair = hub.gs().hair[hub.slot()];
    hub.h.tap("char/hairbt20");
    EXPECT_EQ(hub.gs().hair[hub.slot()], hair);

    // The mouth page never changes its cells' visibility; the others show all.
    Hub mouth;
    mouth.gs().mouthpage = 4;
    mouth.open(9);
    // The cell is hidden by hand and must stay hidden through a redraw. Cell 19 standing on 3 * 20
    // + 19 = 79 shows that the redraw did run, so the hidden cell was not merely left undrawn.
    mouth.at("mouth20").visible = false;
    mouth.gs().updatechar = 2;
    mouth.h.tick();
    EXPECT_FALSE(mouth.at("mouth20").visible);
    EXPECT_EQ(mouth.at("mouth19").frame(), 79);
}

// Nothing is tapped here: a value is planted in the slot, the page is opened, and the marker must
// stand either on that value's frame or on "none".
TEST(LookPages, TheMarkerShowsNoneWhenTheValueLiesOnAnotherPage) {
    struct Case {
        std::int64_t custompage;
        CounterMember counter;
        std::int64_t page;
        SlotMember attr;
        std::int64_t value;
        std::string marker;
        int frame;  // 0: "none"
    };
    // Each page marks a fixed range. Pose page 2 covers 17 to 32, so 20 is marked there and not on
    // page 1. The first page of a hair or accessory set also accepts the value just below its
    // first cell: 1 on page 1, 101 on hair page 11. That 101 is not marked on page 5, although a
    // full page 5 would reach it. Hair page 14 accepts 175 even though its shown cells stop at
    // 168.
    const Case cases[] = {
        {6, &GameState::posepage, 1, &GameState::pose, 20, "poseselected", 0},
        {6, &GameState::posepage, 2, &GameState::pose, 20, "poseselected", 20},
        {7, &GameState::hairpage, 11, &GameState::hair, 120, "hairselected", 120},
        {7, &GameState::hairpage, 12, &GameState::hair, 120, "hairselected", 0},
        {7, &GameState::hairpage, 1, &GameState::hair, 120, "hairselected", 0},
        {7, &GameState::hairpage, 1, &GameState::hair, 1, "hairselected", 1},
        {7, &GameState::hairpage, 11, &GameState::hair, 101, "hairselected", 101},
        {7, &GameState::hairpage, 14, &GameState::hair, 175, "hairselected", 175},
        {7, &GameState::hairpage, 5, &GameState::hair, 101, "hairselected", 0},
        {7, &GameState::hairpage, 3, &GameState::hair, 130, "hairselected", 0},
        {8, &GameState::eyepage, 7, &GameState::eyes, 112, "eyesselected", 112},
        {8, &GameState::eyepage, 1, &GameState::eyes, 112, "eyesselected", 0},
        {8, &GameState::eyepage, 7, &GameState::eyes, 113, "eyesselected", 0},
        {9, &GameState::mouthpage, 4, &GameState::mouth, 80, "mouthselected", 80},
        {9, &GameState::mouthpage, 3, &GameState::mouth, 80, "mouthselected", 0},
        {9, &GameState::mouthpage, 1, &GameState::mouth, 0, "mouthselected", 0},
        {9, &GameState::mouthpage, 4, &GameState::mouth, 81, "mouthselected", 0},
        {10, &GameState::shadespage, 1, &GameState::shades, 1, "shadesselected", 1},
        {10, &GameState::shadespage, 1, &GameState::shades, 2, "shadesselected", 2},
        {10, &GameState::shadespage, 3, &GameState::shades, 62, "shadesselected", 0},
        {11, &GameState::shadespagea, 2, &GameState::shadesx, 22, "shadesxselected", 22},
        {11, &GameState::shadespagea, 1, &GameState::shadesx, 22, "shadesxselected", 0},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.counter = c.page;
        (hub.gs().*c.attr)[hub.slot()] = c.value;
        // Opening comes after both writes, so the marker seen is the one set by the page's entry
        // and first redraw, without any tap on the page.
        hub.open(c.custompage);
        EXPECT_EQ(hub.marker(c.marker), c.frame) << c.marker << " value " << c.value << " page " << c.page;
        // Stored values reach the figure as they stand.
    }
}

// Plants a counter that no accessory page has. The draw then leaves the label, the thumbnails and
// the marker alone, but the colour pass, the cell buttons and the arrows go on working from the
// stored number.
TEST(LookPages, ACounterOffItsPagesKeepsTheLabelButStillColoursAndWraps) {
    Hub hub;
    GameState& gs = hub.gs();
    hub.open(10);
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/3");
    gs.shadespage = 7;
    gs.shadescolor[hub.slot()] = 3;
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/3") << "label, thumbnails and marker as they were";
    // Cell 1 still stands on frame 2, the first value of page 1, because page 7 has no thumbnails
    // to draw.
    EXPECT_EQ(hub.at("shades1/shades").frame(), 2);
    EXPECT_EQ(hub.at("shades1/shades/shadesc").frame(), 3) << "the colours still follow the slot";
    hub.h.tap("char/shadesbt1");
    // The cell computes from the counter without checking it: (7 - 1) * 20 + 1 + 1 = 122.
    EXPECT_EQ(gs.shades[hub.slot()], 122) << "the cell's rule, as it stands";
    hub.h.tick();
    hub.press("nextbtc");
    EXPECT_EQ(gs.shadespage, 1) << "past the last page is the first";
}

// ---------------------------------------------------------------- colours and choices

TEST(LookPages, ChoiceButtonsWriteTheirMapAndMoveTheirIndicator) {
    struct Case {
        std::int64_t custompage;
        std::string button;
        std::vector<std::int64_t> values;
        SlotMember attr;
        std::string indicator;
    };
    const Case cases[] = {
        {6, "heightbt", {5, 4, 3, 1, 2}, &GameState::heightx, "heightthingy"},
        {7, "colorbt", {8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}, &GameState::haircolor, "haircolors"},
        {9, "blushbt", {4, 1, 2, 3}, &GameState::blush, "blushpick"},
        {10, "shadescolorbt", {1, 2, 3, 4}, &GameState::shadescolor, "colorpick"},
        {11, "shadesxcolorbt", {1, 2, 3, 4}, &GameState::shadesxcolor, "colorpickx"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.open(c.custompage);
        for (std::size_t n = 1; n <= c.values.size(); ++n) {
            hub.gs().updatechar = 1;
            hub.h.tap("char/" + c.button + std::to_string(n));
            EXPECT_EQ((hub.gs().*c.attr)[hub.slot()], c.values[n - 1]) << c.button << n;
            // Read before the frame runs: the tap moves the indicator itself and does not leave it
            // to the redraw.
            EXPECT_EQ(hub.at(c.indicator).frame(), c.values[n - 1]) << c.button << n;
            EXPECT_EQ(hub.gs().updatechar, 2);
            hub.h.tick();
        }
        // The entry sets the indicator from the slot.
        (hub.gs().*c.attr)[hub.slot()] = c.values[0];
        // The loop left the last value of the list behind, for instance 2 for the height. The
        // first value, 5, was then planted without a tap, so the indicator can show it only if
        // opening the page reads the slot again.
        hub.open(c.custompage);
        EXPECT_EQ(hub.at(c.indicator).frame(), c.values[0]) << c.indicator;
    }
}

// Checks that colours of the character reach the thumbnails as well as the figure, and that each
// colour goes to its own child clip: hairc on both hair layers, skinc on the head.
TEST(LookPages, ThumbnailsWearTheCharactersColours) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.skincolor[hub.slot()] = 6;
    hub.open(7);
    hub.h.tap("char/colorbt10");
    hub.h.tick();
    EXPECT_EQ(gs.haircolor[hub.slot()], 10);
    for (int k = 1; k <= 20; ++k) {
        const std::string item = "item" + std::to_string(k);
        EXPECT_EQ(hub.at(item + "/hair/hairc").frame(), 10) << item;
        EXPECT_EQ(hub.at(item + "/backhair/hairc").frame(), 10) << item;
        EXPECT_EQ(hub.at(item + "/skinc").frame(), 6) << item;
    }
    EXPECT_EQ(hub.h.clip(std::string(kFigure) + "head/hair/hairc").frame(), 10);
    EXPECT_EQ(gs.custompage, 7) << "the same page stays open";

    // Each accessory's thumbnails wear that accessory's colour only.
    Hub acc;
    // The two accessories get different colours, 4 here and 1 by the button below, so a thumbnail
    // that took the wrong one would show it.
    acc.gs().shadesxcolor[acc.slot()] = 4;
    acc.open(10);
    acc.h.tap("char/shadescolorbt1");
    acc.h.tick();
    EXPECT_EQ(acc.at("shades7/shades/shadesc").frame(), 1);
    EXPECT_EQ(acc.h.clip(std::string(kFigure) + "head/shades/shadesc").frame(), 1);
    EXPECT_EQ(acc.h.clip(std::string(kFigure) + "head/shades2/shadesc").frame(), 4);
    acc.h.tap("char/topface/acc2bt");
    acc.h.tick();
    // The thumbnails have the same names on both accessory pages, so the same path now gives the
    // second accessory's colour.
    EXPECT_EQ(acc.at("shades7/shades/shadesc").frame(), 4);
    EXPECT_EQ(acc.at("colorpickx").frame(), 4);
}

// Follows one Hub through the three values of eyeselect: 1 colours both eyes, 2 only the first and
// 3 only the second. The steps build on each other, so their order cannot be changed. Eye 1's
// colour is in eyescolor and eye 2's in eyescolorx.
TEST(LookPages, TheEyeColourButtonsFollowTheColourMode) {
    Hub hub;
    GameState& gs = hub.gs();
    const std::int64_t s = hub.slot();
    hub.open(8);
    hub.press("eyecolorbt3");  // colour 2, both eyes
    EXPECT_EQ(gs.eyescolor[s], 2);
    EXPECT_EQ(gs.eyescolorx[s], 2);

    hub.press("mixrightbt");
    EXPECT_EQ(gs.eyeselect, 3);
    EXPECT_EQ(hub.at("eyechoice").frame(), 3);
    // Eye 1 must stay at 2 while eye 2 turns 8. From here on the two differ, which lets the later
    // checks tell whose colour is being shown.
    hub.press("eyecolorbt1");  // colour 8, eye 2 only
    EXPECT_EQ(gs.eyescolor[s], 2);
    EXPECT_EQ(gs.eyescolorx[s], 8);
    EXPECT_EQ(hub.at("eyecolors").frame(), 8);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(hub.at("eye" + std::to_string(k) + "/eye/eyec").frame(), 2) << "eye 1's colour, whatever the mode";
    EXPECT_EQ(hub.h.clip(std::string(kFigure) + "head/eye2/eyec").frame(), 8);

    // A change of mode writes no colour, but the marker must jump from eye 2's 8 to eye 1's 2,
    // because it shows the eye being edited.
    hub.press("mixleftbt");
    EXPECT_EQ(gs.eyeselect, 2);
    EXPECT_EQ(hub.at("eyecolors").frame(), 2) << "the marker shows eye 1's colour";
    hub.press("eyecolorbt12");
    EXPECT_EQ(gs.eyescolor[s], 12);
    EXPECT_EQ(gs.eyescolorx[s], 8);

    // The same mode is kept across a visit elsewhere; the entry shows eye 2's
    // colour in mode 3.
    hub.press("mixrightbt");
    // The hair page is opened in between so that the eye page is really entered anew. Mode and
    // marker must then come from game state and not from clips left standing.
    hub.open(7);
    hub.open(8);
    EXPECT_EQ(gs.eyeselect, 3);
    EXPECT_EQ(hub.at("eyecolors").frame(), 8);
    EXPECT_EQ(hub.at("eyechoice").frame(), 3);

    // Before this press eye 1 has 12 and eye 2 has 8, so the result 12 and 12 shows the direction
    // of the copy.
    hub.press("samebt");
    EXPECT_EQ(gs.eyescolorx[s], 12) << "eye 2 takes eye 1's colour, never the reverse";
    EXPECT_EQ(gs.eyescolor[s], 12);
    EXPECT_EQ(gs.eyeselect, 1);
    EXPECT_EQ(hub.at("eyechoice").frame(), 1);
    EXPECT_EQ(hub.at("eyecolors").frame(), 12);
}

TEST(LookPages, TheEyebrowControls) {
    struct Case {
        std::string arrow;
        std::int64_t from, to;
    };
    // Seven styles wrap in both directions. A stored 9 lies outside them: the right arrow sends
    // anything past the end to 1, while the left arrow just takes one off and gives 8.
    const Case cases[] = {{"eyebrowrightbt", 7, 1},
                          {"eyebrowleftbt", 1, 7},
                          {"eyebrowrightbt", 3, 4},
                          {"eyebrowrightbt", 9, 1},
                          {"eyebrowleftbt", 9, 8}};
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().eyebrows[hub.slot()] = c.from;
        hub.open(8);
        EXPECT_EQ(hub.at("eyebrowshow/eyebrows").text, std::to_string(c.from));
        hub.press(c.arrow);
        EXPECT_EQ(hub.gs().eyebrows[hub.slot()], c.to) << c.arrow << " from " << c.from;
        EXPECT_EQ(hub.at("eyebrowshow/eyebrows").text, std::to_string(c.to));
        EXPECT_EQ(hub.h.clip(std::string(kFigure) + "head/eyebrow1").frame(), c.to);
    }
    // One row for each on/off button: the slot field it flips, its indicator, and the eyebrow it
    // shows or hides on the figure.
    struct Toggle {
        std::string button, indicator, figure;
        SlotMember attr;
        std::int64_t from, to;
    };
    // A 1 means shown and a 2 hidden. The button turns 1 into 2 and the other tested values into
    // 1, so the stray 5 in the last row comes back as shown.
    const Toggle toggles[] = {
        {"eyebrowonbt1", "onx/on1", "head/eyebrow1", &GameState::eyebrowon, 1, 2},
        {"eyebrowonbt1", "onx/on1", "head/eyebrow1", &GameState::eyebrowon, 2, 1},
        {"eyebrowonbt2", "onx/on2", "head/eyebrow2", &GameState::eyebrowonx, 1, 2},
        {"eyebrowonbt2", "onx/on2", "head/eyebrow2", &GameState::eyebrowonx, 5, 1},
    };
    for (const Toggle& t : toggles) {
        Hub hub;
        (hub.gs().*t.attr)[hub.slot()] = t.from;
        hub.open(8);
        hub.press(t.button);
        EXPECT_EQ((hub.gs().*t.attr)[hub.slot()], t.to) << t.button << " from " << t.from;
        EXPECT_EQ(hub.at(t.indicator).frame(), t.to);
        EXPECT_EQ(hub.h.clip(std::string(kFigure) + t.figure).visible, t.to == 1);
    }
}

// ---------------------------------------------------------------- body

TEST(BodyPage, TheSkinTonesOnTheirTwoPages) {
    Hub hub;
    GameState& gs = hub.gs();
    const std::int64_t s = hub.slot();
    hub.open(6);
    struct Case {
        int button;
        std::int64_t tone;
    };
    // Buttons 1 and 2 are crossed: button 1 writes tone 2 and button 2 writes tone 1. Buttons 3
    // and 10 show that the rest are not shifted by this.
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{10, 10}}) {
        hub.press("skinbt" + std::to_string(c.button));
        EXPECT_EQ(gs.skincolor[s], c.tone) << "page 1, button " << c.button;
        EXPECT_EQ(hub.at("skincolors").frame(), c.tone);
        EXPECT_EQ(hub.h.clip(std::string(kFigure) + "head/skinc").frame(), c.tone);
    }
    hub.press("skinbt5");
    // The same button goes to page 2 and back again, and changes no tone. Tone 5 therefore loses
    // its marker on page 2 and gets it back on page 1.
    hub.press("skinmorebt");
    EXPECT_EQ(gs.skinpage, 2);
    EXPECT_EQ(hub.at("skintones").frame(), 2);
    EXPECT_EQ(hub.marker("skincolors"), 0) << "tone 5 is not on page 2";
    hub.press("skinmorebt");
    EXPECT_EQ(hub.marker("skincolors"), 5);
    hub.press("skinmorebt");
    for (int k = 1; k <= 10; ++k) {
        hub.press("skinbt" + std::to_string(k));
        EXPECT_EQ(gs.skincolor[s], 10 + k);
    }
    // The loop left tone 20 in the slot, which no button of page 1 gives.
    hub.press("skinmorebt");
    EXPECT_EQ(hub.marker("skincolors"), 0) << "a page-2 tone on page 1";
    // The draw keeps the skin buttons shown and taking input.
    hub.at("skinbt4").visible = false;
    // Both properties are spoiled by hand, so the true values below can only have been put back by
    // the redraw.
    hub.at("skinbt4").mouseEnabled = false;
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_TRUE(hub.at("skinbt4").visible);
    EXPECT_TRUE(hub.at("skinbt4").mouseEnabled);
}

// Goes from the narrow body page to the wide one and back. The panel changes frame within the tap,
// but the tab bar moves only with the next frame, so the two are checked at different moments.
TEST(BodyPage, WideningAndNarrowingMoveTheTabsAndKeepTheValues) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.posepage = 3;
    gs.skinpage = 2;
    hub.open(6);
    // The snapshot is compared with the slot at the very end, so whatever the test changes on the
    // way has to be put back first.
    const CharacterSlot before = readSlot(gs, hub.slot());
    const double home = hub.h.clip("rightbar").x;
    EXPECT_EQ(static_cast<double>(gs.originalright), home);

    gs.updatechar = 1;
    hub.h.tap("char/expandbt");
    EXPECT_EQ(gs.expand, 2);
    EXPECT_EQ(hub.panel().frame(), 7);
    // The flag keeps the 1 planted above: widening plays its click but does not ask for the figure
    // to be drawn again.
    EXPECT_EQ(gs.updatechar, 1) << "no redraw";
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
    EXPECT_EQ(hub.h.clip("rightbar").x, home) << "until the next frame";
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("rightbar").x, home + 200);
    EXPECT_EQ(gs.custompage, 6);

    // The wide form carries the controls over, and the page is drawn there.
    hub.press("posebt2");
    EXPECT_EQ(gs.pose[hub.slot()], 34);
    EXPECT_EQ(hub.marker("poseselected"), 34);
    gs.pose[hub.slot()] = before.pose;

    // Running a page's entry puts this clip on frame 2. It is set back to 1 here so that the 2
    // expected after the tap is known to be new.
    hub.at("refresher").gotoAndStop(1);
    gs.updatechar = 1;
    hub.h.tap("char/expandbta");
    EXPECT_EQ(gs.expand, 1);
    EXPECT_EQ(hub.panel().frame(), 6);
    EXPECT_EQ(hub.at("refresher").frame(), 2) << "the narrow frame's entry ran again";
    EXPECT_EQ(gs.updatechar, 1);
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("rightbar").x, home);
    EXPECT_EQ(gs.posepage, 3);
    EXPECT_EQ(gs.skinpage, 2);
    EXPECT_EQ(hub.at("poseshow").frame(), 3);
    EXPECT_EQ(hub.at("skintones").frame(), 2);
    EXPECT_EQ(readSlot(gs, hub.slot()), before);
}

// ---------------------------------------------------------------- framework on the real pages

TEST(LookPages, TheFaceSubTabsMoveBetweenTheFacePagesAndKeepTheirCounters) {
    Hub hub;
    GameState& gs = hub.gs();
    hub.open(8);
    struct Case {
        std::string subTab;
        std::int64_t custompage;
        int frame;
    };
    // On these four pages the panel's frame is one above custompage, because the wide body page
    // takes up a frame of its own: mouth is page 9 on frame 10.
    for (const Case& c :
         {Case{"acc1bt", 10, 11}, Case{"mouthbt", 9, 10}, Case{"acc2bt", 11, 12}, Case{"eyesbt", 8, 9}}) {
        gs.updatechar = 1;
        hub.h.tap("char/topface/" + c.subTab);
        EXPECT_EQ(gs.custompage, c.custompage) << c.subTab;
        EXPECT_EQ(hub.panel().frame(), c.frame) << c.subTab;
        EXPECT_EQ(gs.updatechar, 2) << c.subTab;
        EXPECT_EQ(gs.hider, 2);
        hub.h.tick();
        EXPECT_EQ(hub.h.clip("rightbar/customthingy").frame(), 4) << "the face tab stays marked";
    }
    hub.h.tap("char/topface/acc1bt");
    hub.h.tick();
    // Two steps take the first accessory's counter from 1 to 3. The second accessory must still
    // read 1, and the 3 must be there again on return.
    hub.press("nextbtc");
    hub.press("nextbtc");
    hub.h.tap("char/topface/acc2bt");
    hub.h.tick();
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/3");
    hub.h.tap("char/topface/acc1bt");
    hub.h.tick();
    EXPECT_EQ(hub.at("pagenum").text, "Page 3/3");
    EXPECT_EQ(gs.shadespage, 3);
    EXPECT_EQ(gs.shadespagea, 1);
}

// Enters the same page twice and then taps once. If the second entry hooked the controls up again,
// that single tap would move two pages and play two clicks.
TEST(LookPages, OpeningAPageTwiceRunsItsEntryTwiceAndEachControlAnswersOnce) {
    Hub hub;
    GameState& gs = hub.gs();
    for (int entry = 1; entry <= 2; ++entry) {
        // Tapped directly and not through open(), because open() runs a frame before it returns
        // and the entry's own effects must be seen before that.
        hub.h.tap("rightbar/hairbt");
        EXPECT_EQ(hub.at("refresher").frame(), 2) << "entry " << entry;
        EXPECT_TRUE(hub.at("refresher").playing());
        EXPECT_EQ(hub.at("haircolors").frame(), gs.haircolor[hub.slot()]);
        hub.h.tick();
        hub.h.sounds();
    }
    hub.h.tap("char/nextbt");
    EXPECT_EQ(gs.hairpage, 2) << "one step per press";
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick}) << "one click";
    hub.h.tick();
    hub.h.tap("char/hairbt1");
    // Page 2, cell 1 gives 20 + 1 + 1 = 22, so the cell buttons also work from the single step.
    EXPECT_EQ(gs.hair[hub.slot()], 22);
}

// Follows the hair counter through leaving the editor, changing sets and leaving the whole screen.
// The first keeps it, a set button moves it to 1 or 11, and re-entering the screen starts it at 1.
TEST(LookPages, CountersOutliveTheEditorButNotTheScreen) {
    Hub hub;
    GameState& gs = hub.gs();
    hub.open(7);
    hub.press("malebt");
    EXPECT_EQ(gs.hairpage, 11);
    EXPECT_EQ(hub.at("genderthingy").frame(), 2);
    // Two steps bring the second set to page 13, shown as "Page 3/4". The set button further down
    // must then go back to 11 although its set is already open.
    hub.press("nextbt");
    hub.press("nextbt");
    hub.press("backbt");
    EXPECT_EQ(gs.custompage, 1);
    hub.open(7);
    EXPECT_EQ(hub.at("pagenum").text, "Page 3/4");
    EXPECT_EQ(hub.at("genderthingy").frame(), 2);
    hub.press("malebt");
    EXPECT_EQ(gs.hairpage, 11) << "a tab always opens its set's first page";
    hub.press("femalebt");
    EXPECT_EQ(gs.hairpage, 1);
    EXPECT_EQ(hub.at("genderthingy").frame(), 1);
    // The counter is moved to 3 first, since a counter already at 1 could not show that entering
    // the screen resets it.
    hub.press("nextbt");
    hub.press("nextbt");

    hub.h.root().gotoAndStop("pet");
    hub.h.root().gotoAndStop("play");
    hub.h.tick();
    hub.open(7);
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/5");
}

// Turns sound effects off and taps a control that clicks but asks for no redraw. The page must
// still widen, with no sound recorded and the flag left at 1.
TEST(LookPages, AClickOnlyControlMakesNoRedrawAndTheClickFollowsTheSwitch) {
    Hub hub;
    hub.open(6);
    hub.gs().mutesfx = 2;
    hub.gs().updatechar = 1;
    hub.h.tap("char/expandbt");
    EXPECT_EQ(hub.gs().expand, 2);
    EXPECT_EQ(hub.gs().updatechar, 1);
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{}) << "effects are off";
}

// ---------------------------------------------------------------- art

// A marker drawn over its cell would tint the thumbnail or the colour it
// marks; it lies under it and rings it from behind.
TEST(LookPages, EveryMarkerLiesUnderWhatItMarks) {
    struct Case {
        std::int64_t custompage;
        std::string marker;
        std::vector<std::string> marked;
    };
    // Long rows of cells are sampled by their first and last, or by one in the middle of the frame
    // art such as the sheet or the tone strip.
    const Case cases[] = {
        {5, "presetpick", {"preset1", "preset20", "cellbg1"}},
        {5, "genderthingy2", {"femalebto", "malebto"}},
        {6, "poseselected", {"poseshow"}},
        {6, "heightthingy", {"heightbt1", "heightbt5"}},
        {6, "skincolors", {"skintones"}},
        {7, "hairselected", {"item1", "item20"}},
        {7, "genderthingy", {"femalebt", "malebt"}},
        {7, "haircolors", {"colorbt1", "colorbt12"}},
        {8, "eyesselected", {"eye1", "eye16"}},
        {8, "eyecolors", {"eyecolorbt1", "eyecolorbt12"}},
        {8, "eyechoice", {"samebt", "mixleftbt", "mixrightbt"}},
        {9, "mouthselected", {"mouth1", "mouth20"}},
        {9, "blushpick", {"blushbt1", "blushbt4"}},
        {10, "shadesselected", {"shades1", "shades20"}},
        {10, "colorpick", {"shadescolorbt1", "shadescolorbt4"}},
        {11, "shadesxselected", {"shades1", "shades20"}},
        {11, "colorpickx", {"shadesxcolorbt1", "shadesxcolorbt4"}},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.open(c.custompage);
        const auto& children = hub.panel().children();
        // Finds a direct child of the panel by name. Children are drawn in list order, so a
        // smaller index lies further back. A name that is not there gives -1.
        const auto drawnAt = [&children](const std::string& name) {
            for (std::size_t i = 0; i < children.size(); ++i)
                if (children[i]->name() == name) return static_cast<long>(i);
            return -1L;
        };
        const long marker = drawnAt(c.marker);
        // The check for presence must come first: a missing marker's -1 is smaller than any index
        // and would pass the comparison below unnoticed.
        ASSERT_GE(marker, 0) << c.marker;
        for (const std::string& marked : c.marked) {
            ASSERT_GE(drawnAt(marked), 0) << marked;
            EXPECT_LT(marker, drawnAt(marked)) << c.marker << " is drawn over " << marked;
        }
    }
}

// A stored style that no shown cell gives keeps the marker on its frame,
// but rings no cell: on hair page 14 the cells past 168 are hidden.
TEST(LookPages, AMarkerFrameThatNoShownCellGivesRingsNothing) {
    struct Case {
        std::int64_t hairpage, hair;
        std::string ringedCell;  // "": no ring on the page
    };
    // Page 14 would reach 60 + 20 + 101 = 181 if it were full, so 175 and 181 belong to hidden
    // cells. Values 1 and 101 come just before the first cell of their set. Of the ringed ones,
    // 120 - 101 = 19 gives item19.
    const Case cases[] = {{14, 175, ""},      {14, 181, ""},       {1, 1, ""},     {11, 101, ""},
                          {14, 168, "item7"}, {11, 120, "item19"}, {1, 2, "item1"}};
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().hairpage = c.hairpage;
        hub.gs().hair[hub.slot()] = c.hair;
        hub.open(7);
        // The ring's place means something only once the marker stands on the value's frame, so a
        // wrong frame ends the test here.
        ASSERT_EQ(hub.marker("hairselected"), c.hair) << c.hair;
        const Clip& ring = hub.at("hairselected/ring");
        if (c.ringedCell.empty()) {
            // An unused ring is parked with its right edge left of zero, off the visible page.
            EXPECT_LT(ring.x + ring.width, 0) << "hair " << c.hair << " on page " << c.hairpage;
            continue;
        }
        const Clip& cell = hub.at(c.ringedCell);
        EXPECT_TRUE(cell.visible);
        // The ring must reach past the cell on all four sides, because it lies underneath and a
        // ring of equal size would be covered.
        EXPECT_LT(ring.x, cell.x) << c.hair;
        EXPECT_GT(ring.x + ring.width, cell.x + cell.width) << c.hair;
        EXPECT_LT(ring.y, cell.y) << c.hair;
        EXPECT_GT(ring.y + ring.height, cell.y + cell.height) << c.hair;
    }
}

// The face tab stays marked on all four face pages; the strip shows which
// of them is open.
TEST(LookPages, TheOpenFaceSubTabIsRinged) {
    struct Case {
        std::int64_t custompage;
        std::string subTab;
    };
    for (const Case& c : {Case{8, "eyesbt"}, Case{9, "mouthbt"}, Case{10, "acc1bt"}, Case{11, "acc2bt"}}) {
        Hub hub;
        hub.open(c.custompage);
        // Collects every clip of that name and not just the first, so a second mark on the same
        // page would fail the count as well as a missing one.
        std::vector<const Clip*> rings;
        for (const auto& child : hub.panel().children())
            if (child->name() == "facetabmark") rings.push_back(child.get());
        ASSERT_EQ(rings.size(), 1u) << c.subTab;
        const Clip& strip = hub.at("topface");
        const Clip& tab = hub.at("topface/" + c.subTab);
        // The tab's position is relative to the strip while the ring is a child of the panel, so
        // the strip's offset is added before the two are compared.
        const double left = strip.x + tab.x, top = strip.y + tab.y;
        EXPECT_LT(rings[0]->x, left) << c.subTab;
        EXPECT_GT(rings[0]->x + rings[0]->width, left + tab.width) << c.subTab;
        EXPECT_LT(rings[0]->y, top) << c.subTab;
        EXPECT_GT(rings[0]->y + rings[0]->height, top + tab.height) << c.subTab;
    }
}

}  // namespace
}  // namespace kl
