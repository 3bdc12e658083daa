// A new game walks the whole tutorial the way a player does: taps on the
// overlay and the controls each step points at, over the creation screen,
// the studio, the arena select and the gacha page. Nothing sets the step.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/memory_save_store.h"
#include "studio/studio_flow.h"

namespace kl {
namespace {

void tapOverlay(GameHarness& h) {
    h.tap("tutorialx/tapper");
    h.tick();
}

// One control tap, then the overlay's next frame.
void tapControl(GameHarness& h, const std::string& path) {
    h.tap(path);
    h.tick();
}

TEST(TutorialWalk, ANewGameWalksEveryStepWithoutHelp) {
    GameHarness h;
    GameState& gs = h.gs();
    enterCreation(h);
    const std::int64_t gems = gs.o[1], tickets = gs.o[2];
    EXPECT_EQ(gs.tutorial, 2);

    // Creation screen.
    for (std::int64_t step = 2; step <= 4; ++step) {
        ASSERT_EQ(h.clip("tutorialx").frame(), step);
        tapOverlay(h);
    }
    ASSERT_EQ(gs.tutorial, 5);
    h.tap("bottombar/studiobt");
    settle(h, 4);

    // Studio.
    ASSERT_EQ(gs.tutorial, 6);
    EXPECT_EQ(h.clip("tutorialx").frame(), 6);
    tapOverlay(h);
    ASSERT_EQ(gs.tutorial, 7);
    tapControl(h, pickButton(1));
    ASSERT_EQ(gs.tutorial, 8);
    tapControl(h, place(1));
    ASSERT_EQ(gs.tutorial, 9);
    EXPECT_EQ(gs.studioslot[1], 1);
    tapControl(h, "topbar/scenebt");
    ASSERT_EQ(gs.tutorial, 10);
    tapControl(h, "scenex/amountbt66666");
    ASSERT_EQ(gs.tutorial, 11);
    EXPECT_EQ(gs.studiobg, 15);
    EXPECT_EQ(gs.studioamount, 6);
    EXPECT_EQ(h.clip("tutorialx").frame(), 11);
    EXPECT_TRUE(h.clip(holder(6)).visible);
    tapOverlay(h);
    ASSERT_EQ(gs.tutorial, 12);
    h.tap("topbar/backbt");
    settle(h, 3);

    // Creation screen, on to the arena select.
    ASSERT_EQ(gs.tutorial, 13);
    EXPECT_EQ(h.clip("tutorialx").frame(), 13);
    h.tap("bottombar/arenabt");
    settle(h, 6);
    ASSERT_EQ(gs.tutorial, 14);
    for (std::int64_t step = 14; step <= 17; ++step) {
        ASSERT_EQ(h.clip("tutorialx").frame(), step);
        tapOverlay(h);
    }
    ASSERT_EQ(gs.tutorial, 18);
    h.tap("leftside/gachabt");
    settle(h, 9);

    // Gacha page: the last taps, the reward on arriving at step 21.
    ASSERT_EQ(gs.tutorial, 19);
    for (std::int64_t step = 19; step <= 21; ++step) {
        ASSERT_EQ(h.clip("tutorialx").frame(), step);
        tapOverlay(h);
    }
    EXPECT_EQ(gs.tutorial, 22);
    EXPECT_EQ(gs.o[1], gems + 100);
    EXPECT_EQ(gs.o[2], tickets + 1);

    // The save requests that waited are written now, the scene with them.
    h.tick();
    EXPECT_EQ(gs.savegame, 1);
    const MemoryKeyValueStore* const store = h.saves.find("kiraloomsave");
    ASSERT_NE(store, nullptr);
    EXPECT_GE(store->flushes, 1);
    ASSERT_NE(store->flushed.find("studioamount"), nullptr);
    EXPECT_EQ(*store->flushed.find("studioamount"), Value(6));
    EXPECT_EQ(*store->flushed.find("studiobg"), Value(15));
    EXPECT_EQ(*store->flushed.find("tutorial"), Value(22));
}

}  // namespace
}  // namespace kl
