// The backdrop panel: seven pages of 23, the pick, and what the studio loop
// draws from them on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "studio/studio_flow.h"

namespace kl {
namespace {

void openBackdrops(GameHarness& h) {
    // The tap changes the state, and the studio loop draws the panel from it on the following
    // tick.
    h.tap("topbar/backdropbt");
    h.tick();
}

TEST(BackdropPanel, OpensOnPageOneAndTurnsRoundBothWays) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    gs.studiobg = 40;  // on page 2: no marker on page 1
    openBackdrops(h);
    EXPECT_EQ(gs.openbg, 2);
    EXPECT_EQ(gs.hider, 3);
    EXPECT_EQ(h.clip("backdrops/pageshow/pagenum").text, "1/7");
    EXPECT_EQ(h.clip("backdrops/bgselected").label(), "none");
    for (std::int64_t c = 1; c <= 23; ++c) EXPECT_EQ(h.clip("backdrops/bg" + std::to_string(c) + "/bgx").frame(), c);

    // Left from page 1 wraps to 7, and the two steps right that follow go from 7 to 1 and on to 2.
    h.tap("backdrops/leftbta");
    h.tick();
    EXPECT_EQ(h.clip("backdrops/pageshow/pagenum").text, "7/7");
    // A cell shows backdrop (page - 1) * 23 + cell: 6 * 23 + 23 = 161, the last one.
    EXPECT_EQ(h.clip("backdrops/bg23/bgx").frame(), 161);
    h.tap("backdrops/rightbta");
    h.tap("backdrops/rightbta");
    h.tick();
    EXPECT_EQ(gs.backgroundpage, 2);
    // Backdrop 40 is cell 17 of page 2, as 23 + 17 = 40, so its marker appears once that page is
    // shown.
    EXPECT_EQ(h.clip("backdrops/bgselected").frame(), 40);
    EXPECT_EQ(gs.studiobg, 40) << "turning pages picks nothing";
}

TEST(BackdropPanel, ACellPicksItsBackdropAndThePanelStaysOpen) {
    struct Case {
        std::int64_t page, cell, backdrop;
    };
    // The lowest cell after a page break (23 + 1 = 24), the very last cell, and one on the first
    // page, where cell and backdrop agree.
    for (const Case c : {Case{2, 1, 24}, Case{7, 23, 161}, Case{1, 15, 15}}) {
        SCOPED_TRACE(c.backdrop);
        GameHarness h;
        enterStudio(h);
        openBackdrops(h);
        for (std::int64_t p = 1; p < c.page; ++p) h.tap("backdrops/rightbta");
        h.tick();
        h.sounds();
        h.tap("backdrops/bgbt" + std::to_string(c.cell));
        EXPECT_EQ(h.sounds(), std::vector<std::string>{"sound myChannel4 clicksfx 1"});
        EXPECT_EQ(h.gs().studiobg, c.backdrop);
        // The pick stores the number and sets this flag at once; the stage backdrop and the marker
        // are looked at after the next tick.
        EXPECT_EQ(h.gs().updatechar, 2);
        h.tick();
        EXPECT_EQ(h.clip("bgx").frame(), c.backdrop);
        EXPECT_EQ(h.clip("backdrops").frame(), 2);
        EXPECT_EQ(h.clip("backdrops/bgselected").frame(), c.backdrop);
        EXPECT_EQ(h.gs().backgroundpage, c.page);
    }
}

TEST(BackdropPanel, ThePageIsKeptWithinAVisitAndResetByTheNext) {
    GameHarness h;
    enterStudio(h);
    openBackdrops(h);
    h.tap("backdrops/rightbta");
    h.tap("backdrops/rightbta");
    h.tap("backdrops/closebt");
    EXPECT_EQ(h.gs().openbg, 1);
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_EQ(h.clip("backdrops").frame(), 1);
    openBackdrops(h);
    // Two turns from page 1 reached 3, and closing the panel kept it. Leaving the studio and
    // entering again starts over at 1.
    EXPECT_EQ(h.clip("backdrops/pageshow/pagenum").text, "3/7");
    h.tap("backdrops/closebt");
    h.tap("topbar/backbt");
    settle(h, 3);
    h.tap("bottombar/studiobt");
    settle(h, 4);
    openBackdrops(h);
    EXPECT_EQ(h.clip("backdrops/pageshow/pagenum").text, "1/7");
}

TEST(BackdropPanel, AStoredBackdropOutsideTheRangeShowsNoMarker) {
    GameHarness h;
    enterStudio(h);
    // Well above 161, so it matches no cell on any page. The number must also come through the
    // visit unchanged, not be pulled into range.
    h.gs().studiobg = 500;
    openBackdrops(h);
    for (int page = 1; page <= 7; ++page) {
        EXPECT_EQ(h.clip("backdrops/bgselected").label(), "none") << page;
        h.tap("backdrops/rightbta");
        h.tick();
    }
    EXPECT_EQ(h.gs().studiobg, 500);
}

}  // namespace
}  // namespace kl
