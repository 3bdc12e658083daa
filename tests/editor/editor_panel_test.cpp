// The editor panel's framework: the page table, the page entry and handler
// idioms, the PageDraw dispatch and the card view.
#include "editor/editor_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor_hub.h"
#include "rules/game_state.h"

namespace kl {
namespace {

using Hub = EditorHub;

// Looks up every page by number and checks its frames, then checks numbers just outside the range
// and the two pages that own a second frame.
TEST(EditorPanel, ThePageTableNumbersPagesAndFrames) {
    struct Case {
        std::int64_t custompage;
        int panelFrame, marker;
    };
    // From page 7 on the panel frame is the page number plus one, because page 6 also takes frame
    // 7. Pages 8 to 11 share marker 4, so the marker does not follow from the page number by a
    // fixed offset.
    const Case cases[] = {{5, 5, 1},   {6, 6, 2},   {7, 8, 3},   {8, 9, 4},   {9, 10, 4},  {10, 11, 4}, {11, 12, 4},
                          {12, 13, 5}, {13, 14, 6}, {14, 15, 7}, {15, 16, 8}, {16, 17, 9}, {17, 18, 10}};
    // With equal sizes and each row found below, the table can hold no page that is missing here.
    ASSERT_EQ(editorPages().size(), std::size(cases));
    for (const Case& c : cases) {
        const PageSpec* const page = findEditorPage(c.custompage);
        ASSERT_NE(page, nullptr) << c.custompage;
        EXPECT_EQ(page->panelFrame, c.panelFrame) << c.custompage;
        EXPECT_EQ(page->markerFrame, c.marker) << c.custompage;
        EXPECT_EQ(tabMarkerFrame(c.custompage), c.marker) << c.custompage;
    }
    for (const std::int64_t none : {1, 2, 3, 4, 18, 0, -1}) {
        EXPECT_EQ(findEditorPage(none), nullptr) << none;
        EXPECT_EQ(tabMarkerFrame(none), std::nullopt) << none;
    }
    // Pages 6 and 17 can be dereferenced unchecked: had either lookup failed above, the ASSERT
    // would have ended the test.
    EXPECT_EQ(findEditorPage(6)->secondFrame, 7) << "the widened body page";
    EXPECT_TRUE(findEditorPage(6)->drawnOnSecond);
    EXPECT_EQ(findEditorPage(17)->secondFrame, kCardViewFrame);
    EXPECT_FALSE(findEditorPage(17)->drawnOnSecond) << "the card view is not the profile page";
}

// Runs the dispatch on a small table of its own, whose draw functions only record their page
// number.
TEST(EditorPanel, OnlyTheOpenPageIsDrawnAndOnlyOnItsOwnFrames) {
    std::vector<std::int64_t> drawn;
    // The page number is captured by value, since the parameter is gone once the recorder returns;
    // the list is captured by reference, so it must outlive the table.
    const auto recorder = [&drawn](const std::int64_t n) { return [&drawn, n](Game&, Clip&) { drawn.push_back(n); }; };
    const std::array<PageSpec, 3> table{{
        {.custompage = 7, .panelFrame = 8, .draw = recorder(7)},
        {.custompage = 17, .panelFrame = 18, .secondFrame = kCardViewFrame, .draw = recorder(17)},
        {.custompage = 6, .panelFrame = 6, .secondFrame = 7, .drawnOnSecond = true, .draw = recorder(6)},
    }};
    Hub hub;
    struct Case {
        std::int64_t custompage;
        int panelFrame;
        bool ran;
    };
    // A draw needs both a table entry and a matching frame. Page 17 on the card frame fails
    // because its entry leaves drawnOnSecond unset, page 7 on frame 9 is on a foreign frame, and
    // pages 1 and 5 have no entry in this table.
    const Case cases[] = {{7, 8, true},  {17, 18, true}, {17, kCardViewFrame, false},
                          {6, 6, true},  {6, 7, true},   {7, 9, false},
                          {1, 1, false}, {5, 5, false}};
    for (const Case& c : cases) {
        drawn.clear();
        hub.panel().gotoAndStop(c.panelFrame);
        EXPECT_EQ(runPageDraw(hub.h.game(), hub.panel(), c.custompage, table), c.ran) << c.custompage;
        // Comparing the whole list also catches a page drawn twice or a wrong page drawn.
        EXPECT_EQ(drawn, c.ran ? std::vector<std::int64_t>{c.custompage} : std::vector<std::int64_t>{})
            << c.custompage << " on frame " << c.panelFrame;
    }
}

TEST(EditorPanel, LabelsAndSelectionMarkers) {
    EXPECT_EQ(pageLabel(2, 5), "Page 2/5");
    EXPECT_EQ(pageLabel(18, 18), "Page 18/18");
    Hub hub;
    // The tab marker has one frame per value 1-10 and a frame "none".
    Clip& marker = hub.h.clip("rightbar/customthingy");
    struct Case {
        std::int64_t value, lo, hi;
        int frame;  // 0: "none"
    };
    // Both bounds are inclusive: 1 and 10 keep their frames, while 11 and 0 fall to "none". The
    // last row gives "none" for 3 because the range starts at 4, although the marker has a frame
    // 3.
    const Case cases[] = {{4, 1, 10, 4}, {1, 1, 10, 1}, {10, 1, 10, 10}, {11, 1, 10, 0}, {0, 1, 10, 0}, {3, 4, 8, 0}};
    for (const Case& c : cases) {
        setSelectionMarker(marker, c.value, c.lo, c.hi);
        if (c.frame == 0)
            EXPECT_EQ(marker.label(), "none") << c.value;
        else
            EXPECT_EQ(marker.frame(), c.frame) << c.value;
    }
}

TEST(EditorPanel, TheCardViewShowsTheCardAndGoesBackToTheProfile) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.slot = 3;
    gs.namex[3] = "Mira";
    gs.element[3] = 4;
    gs.rarity[3] = 5;
    // Opening the page through its button wires the back button that the end of this test taps.
    hub.h.tap("rightbar/profilebt");
    hub.h.tick();
    // The profile page's card button does this.
    gs.hider = 4;
    hub.panel().gotoAndStop(kCardViewFrame);
    hub.h.tick();
    EXPECT_EQ(hub.h.clip("char/charname/charname/namex").text, "Mira");
    EXPECT_EQ(hub.h.clip("char/elementxaa").frame(), 4);
    EXPECT_EQ(hub.h.clip("char/spinx/spinx").frame(), 4);
    EXPECT_EQ(hub.h.clip("char/stars").frame(), 5);
    for (const char* bar : {"topbar", "leftbar", "rightbar", "bottombar", "extrabar"})
        EXPECT_FALSE(hub.h.clip(bar).visible) << bar;

    // Quality and updatechar start at values other than those expected after the tap, so the
    // checks prove that the tap changed them.
    hub.h.stage().requests.quality = "high";
    gs.updatechar = 1;
    hub.h.sounds();
    hub.h.tap("char/backbta");
    EXPECT_EQ(hub.panel().frame(), 18);
    EXPECT_EQ(gs.hider, 2);
    EXPECT_EQ(hub.h.stage().requests.quality, "low");
    EXPECT_EQ(gs.updatechar, 2) << "the profile page's entry asks for its redraw";
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});

    // The editor's back button is the one the entry wired: the card view
    // does not cost it its handler.
    hub.h.tick();
    // The tap changes custompage and hider at once; the panel's frame is checked after the next
    // tick.
    hub.h.tap("char/backbt");
    EXPECT_EQ(gs.custompage, 1);
    EXPECT_EQ(gs.hider, 1);
    hub.h.tick();
    EXPECT_EQ(hub.panel().frame(), 1);
}

TEST(EditorPanel, ARedrawOnTheCardViewStaysOnTheCard) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.hider = 4;
    gs.custompage = 17;
    gs.wallpaper[gs.slot] = 12;
    hub.panel().gotoAndStop(kCardViewFrame);
    // These two checks fix the premise: the redraw meets a panel that has the figure but no
    // bgselected clip.
    ASSERT_TRUE(hub.h.exists("char/char")) << "the card carries the figure as last drawn";
    ASSERT_FALSE(hub.h.exists("char/bgselected"));
    // A value of 2 requests the redraw and the tick brings it down to 1. The wallpaper reaching
    // frame 12 shows that the redraw really ran.
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_EQ(gs.updatechar, 1);
    EXPECT_EQ(hub.h.clip("bgx").frame(), 12);
    EXPECT_EQ(hub.panel().frame(), kCardViewFrame);
}

}  // namespace
}  // namespace kl
