// The pet screen as a player meets it: the card, the grid, equip and the
// limit-break panel.
#include <gtest/gtest.h>

#include <string>

#include "pet_flow.h"
#include "rules/pet_tier_table.h"

namespace kl {
namespace {

// The flow base is constructed for each test, so every test starts from a new game already on the
// pet screen, with the sounds of getting there drained.
struct PetScreen : ::testing::Test, PetScreenFlow {
    std::string card(const std::string& field) { return text("petshow/" + field); }
    int frameOf(const std::string& path) { return h.clip(path).frame(); }
    // The entry again, straight from another frame, and a frame of `petloop`.
    void arriveAgain() {
        h.root().gotoAndStop("play");
        h.root().gotoAndStop("pet");
        h.tick();
        // Drops what the entry played, so that a later click count holds only the test's own taps.
        h.sounds();
    }
};

TEST_F(PetScreen, EachEntryShowsTheSlotsOwnPetOnTheFirstPage) {
    // Each field gets a value that the entry has to replace: the preview by the slot's pet, the
    // page by 1, and the level request by 3.
    gs().pet[gs().slot] = 45;
    gs().petpetpage = 4;
    gs().petpreview = 2;
    gs().updatelevel = 1;
    h.root().gotoAndStop("play");
    h.root().gotoAndStop("pet");
    EXPECT_EQ(gs().mapx, 5);
    EXPECT_EQ(gs().updatelevel, 3);
    EXPECT_EQ(gs().petpreview, 45);
    EXPECT_EQ(gs().petpetpage, 1);
    EXPECT_EQ(frameOf("leftside/pageon"), 3);
    EXPECT_FALSE(h.clip("petshow/pet/chatx").visible);
    EXPECT_FALSE(h.clip("petshow/pet/chatorigin").visible);
    EXPECT_TRUE(h.stage().attached("petloop"));

    // What is checked above is set by the entry itself; the card and the grid are drawn only when
    // a frame passes.
    h.tick();
    EXPECT_EQ(frameOf("petshow/pet"), 45);
    // Pet 45 is of tier (45 - 1) / 20 + 1 = 3, which sets both caps on the card. It has no cell on
    // page 1, hence the label "none" below.
    EXPECT_EQ(frameOf("petshow/rarityshow"), 3);
    EXPECT_TRUE(card("levelx").ends_with("/440"));
    EXPECT_TRUE(card("lbx").ends_with("/400"));
    EXPECT_EQ(frameOf("petshow/starshow"), 1);
    EXPECT_EQ(h.clip("petshow/petselected").label(), "none");
    EXPECT_EQ(frameOf("petshow/pet1/pet"), 1);
    EXPECT_EQ(frameOf("equippetbt"), 2);

    h.sounds();
    h.tap("petshow/petpagebt3");
    h.tick();
    EXPECT_EQ(h.sounds(), clicks(1));
    EXPECT_EQ(gs().petpetpage, 3);
    EXPECT_EQ(gs().petpreview, 45) << "the card keeps its pet";
    // Page 3 holds pets 41 to 60, so pet 45 sits in cell 45 - 40 = 5 and the marker comes back
    // without a new choice.
    EXPECT_EQ(frameOf("petshow/petselected"), 5);
    EXPECT_EQ(frameOf("petshow/starshow"), 3);
    EXPECT_EQ(frameOf("petshow/pet1/pet"), 41);
    EXPECT_EQ(frameOf("petshow/pet20/pet"), 60);
}

TEST_F(PetScreen, ANewGamesCardAndTotals) {
    gs().pet[gs().slot] = 1;
    arriveAgain();
    h.tick(2);
    EXPECT_EQ(card("namex"), gs().petname[1]);
    EXPECT_EQ(card("levelx"), "Lv.1/400");
    EXPECT_EQ(card("lbx"), "LB.0/600");
    EXPECT_EQ(card("bonusx"), "Bonus +0%");
    EXPECT_EQ(card("xpx"), "XP:0/10");
    EXPECT_EQ(h.clip("petshow/xpbar/xpbar").scaleX, 0.0);
    EXPECT_EQ(card("hpx"), "3");
    EXPECT_EQ(card("atkx"), "2");
    EXPECT_EQ(card("totalhpx"), "29");
    EXPECT_EQ(card("totalatkx"), "21");
    EXPECT_EQ(frameOf("petshow/petselected"), 1);
    // A new game owns pets 1 to 10, so only the first ten locks are on frame 2, the open one.
    for (int k = 1; k <= kPetsPerTier; ++k)
        EXPECT_EQ(frameOf("petshow/lock" + std::to_string(k)), k <= 10 ? 2 : 1) << "cell " << k;
}

// Characters 11 and 12 start with pets they do not own: the card shows
// them with the factor 1 - k, and they add nothing to the totals.
TEST_F(PetScreen, ThePetOfACharacterWhoDoesNotOwnItShowsBelowZero) {
    gs().slot = 11;
    gs().pet[11] = 11;
    arriveAgain();
    h.tick(2);
    EXPECT_EQ(card("lbx"), "LB.-1/600");
    EXPECT_EQ(card("bonusx"), "Bonus +-1%");
    EXPECT_EQ(card("hpx"), "3");
    EXPECT_EQ(card("atkx"), "") << "attack 0 formats as the empty text";
    // The same total as in a new game: the pet on the card is left out of it while its count is
    // below 0.
    EXPECT_EQ(card("totalhpx"), "29");
    EXPECT_EQ(frameOf("equippetbt"), 2);
    EXPECT_EQ(frameOf("petshow/lock11"), 1);
}

TEST_F(PetScreen, OnlyAnOwnedPetReachesTheCardAndEquipWritesTheCard) {
    const std::int64_t slot = gs().slot;
    const std::int64_t own = gs().pet[slot];
    // The slot's pet must be owned, or the refusal of pet 15 below would prove nothing about
    // ownership.
    ASSERT_GE(gs().cN[own], 0);
    // Markers: equipping has to leave both at 1, which is checked at the end.
    gs().savegame = 1;
    gs().updatechar = 1;

    h.tap("petshow/petbt15");  // pet 15: not owned
    h.tick();
    EXPECT_EQ(h.sounds(), clicks(1)) << "a locked cell still clicks";
    EXPECT_EQ(gs().petpreview, own);
    h.tap("equippetbt");
    EXPECT_EQ(gs().pet[slot], own) << "the unowned pet was never on the card";

    // A count of 0 is already ownership without any limit break; -1 is the locked state that pet
    // 15 had until now.
    gs().cN[15] = 0;
    gs().cN[16] = 2;
    h.tap("petshow/petbt15");
    h.tick();
    EXPECT_EQ(gs().petpreview, 15);
    EXPECT_EQ(frameOf("petshow/petselected"), 15);
    EXPECT_EQ(frameOf("equippetbt"), 1);
    h.tap("equippetbt");
    EXPECT_EQ(gs().pet[slot], 15);
    // Equipping writes the slot at once, but the button changes its frame only with the next tick.
    h.tick();
    EXPECT_EQ(frameOf("equippetbt"), 2);

    h.tap("petshow/petbt16");
    h.tick();
    EXPECT_EQ(frameOf("equippetbt"), 1);
    EXPECT_EQ(gs().pet[slot], 15) << "choosing is not equipping";
    // Choosing the same pet again and equipping it twice must change nothing further, yet each tap
    // still clicks.
    h.tap("petshow/petbt16");
    h.tap("equippetbt");
    h.tap("equippetbt");
    EXPECT_EQ(gs().pet[slot], 16);
    // Seven taps since the sounds were last read: one equip while pet 15 was locked, pet 15 and
    // its equip, then pet 16 twice and its equip twice.
    EXPECT_EQ(h.sounds(), clicks(7));
    EXPECT_EQ(gs().savegame, 1) << "equip asks for no save";
    EXPECT_EQ(gs().updatechar, 1) << "nor a redraw";
    EXPECT_EQ(gs().updatelevel, 1) << "nor a level pass";

    arriveAgain();
    EXPECT_EQ(gs().petpreview, 16);
    EXPECT_EQ(frameOf("equippetbt"), 2);
}

TEST_F(PetScreen, AnEquipReachesTheStoreWithTheNextSaveOnly) {
    gs().cN[30] = 0;
    h.tap("petshow/petpagebt2");
    // Cell 10 on page 2 is pet 20 + 10 = 30, so the page has to be turned before the cell is
    // tapped.
    h.tap("petshow/petbt10");
    h.tap("equippetbt");
    ASSERT_EQ(gs().pet[gs().slot], 30);
    // Read after the equip, so the comparisons below count only flushes caused by leaving the
    // screen.
    const int flushes = h.saves.flushes;
    h.tap("leftside/arenabt");
    settle(h, mapxOf(ScreenId::ArenaSelect));
    EXPECT_EQ(h.saves.flushes, flushes) << "the arena select saves nothing";

    h.tap("leftside/homebt");
    settle(h, mapxOf(ScreenId::Creation));
    EXPECT_GT(h.saves.flushes, flushes);
    // The restart and reload come after the flush, so pet 30 can only return from what was stored,
    // not from the running game's state.
    h.saves.restart();
    h.root().gotoAndStop("loaddata");
    h.skipSplash();
    EXPECT_EQ(gs().pet[gs().slot], 30);
}

TEST_F(PetScreen, StatsAndTotalsTakeCommasExperienceNever) {
    gs().pet[gs().slot] = 1;
    gs().cN[1] = 600;
    // Level 399 starts at 13'192'340, so the card shows the remaining 1'234 of the 116'655 needed.
    gs().xpN[1] = 13'192'340 + 1'234;  // into level 399
    gs().cN[120] = 50;
    gs().xpN[120] = 28'994'495;
    arriveAgain();
    h.tick(2);
    EXPECT_EQ(card("levelx"), "Lv.399/400");
    EXPECT_EQ(card("lbx"), "LB.600/600");
    EXPECT_EQ(card("bonusx"), "Bonus +200%");
    EXPECT_EQ(card("xpx"), "XP:1234/116655");
    EXPECT_DOUBLE_EQ(h.clip("petshow/xpbar/xpbar").scaleX, 1'234.0 / 116'655.0);
    EXPECT_EQ(card("hpx"), "3,567");  // 399 x 3 x 2.98, rounded down
    EXPECT_EQ(card("atkx"), "2,378");
    // The new game's total of 29 holds 3 from pet 1 at level 1. That part is replaced by its new
    // 3'567, and pet 120 adds its own.
    EXPECT_EQ(gs().totalhp, 29 - 3 + 3'567 + gs().hpN[120]);
    EXPECT_TRUE(card("totalhpx").find(',') != std::string::npos);

    // Experience at the tier's cap reads as the start of the cap level.
    gs().xpN[2] = 13'308'995;
    // Changed experience reaches the card only after a level pass has been requested, and the pass
    // needs the two ticks. Pet 120 below needs one tick, its level having been worked out after
    // the entry.
    gs().updatelevel = 3;
    gs().petpreview = 2;
    h.tick(2);
    EXPECT_EQ(card("levelx"), "Lv.400/400");
    EXPECT_EQ(card("xpx"), "XP:0/117255");
    gs().petpreview = 120;
    h.tick();
    EXPECT_EQ(card("levelx"), "Lv.500/500");
    EXPECT_EQ(card("lbx"), "LB.50/50");
    // The bonus follows the share of the tier's cap: 50 of 50 here gives the same 200% as 600 of
    // 600 for pet 1.
    EXPECT_EQ(card("bonusx"), "Bonus +200%");
    EXPECT_EQ(card("xpx"), "XP:0/197255");
    EXPECT_EQ(frameOf("petshow/rarityshow"), 6);
}

TEST_F(PetScreen, TheCreditsFollowThePetOnTheCard) {
    struct Case {
        std::int64_t pet;
        bool first, second;
    };
    // The order matters: pet 1 follows a pet with a credit, so its empty text shows that the old
    // credit is cleared.
    for (const Case& c : {Case{66, true, false}, Case{1, false, false}, Case{22, true, true}}) {
        gs().petpreview = c.pet;
        h.tick();
        EXPECT_EQ(card("credits").empty(), !c.first) << c.pet;
        EXPECT_EQ(card("credits2").empty(), !c.second) << c.pet;
    }
}

TEST_F(PetScreen, TheLimitBreakPanelOpensAndClosesWithAClick) {
    EXPECT_EQ(frameOf("lbshow"), 1);
    h.tap("lbshowbt");
    EXPECT_EQ(frameOf("lbshow"), 2);
    EXPECT_EQ(h.sounds(), clicks(1));
    // Sent to the frame directly, without a tap, so the single click counted at the end belongs to
    // the close button.
    h.game().stage().root().child("lbshow").gotoAndStop(2);  // opening again keeps it open
    EXPECT_EQ(frameOf("lbshow"), 2);
    h.tap("lbshow/closebt");
    EXPECT_EQ(frameOf("lbshow"), 1);
    EXPECT_EQ(h.sounds(), clicks(1));
}

TEST_F(PetScreen, WithEffectsOffEveryButtonActsSilently) {
    gs().mutesfx = 2;
    gs().cN[12] = 0;
    h.tap("lbshowbt");
    h.tap("lbshow/closebt");
    h.tap("petshow/petbt12");
    // Silence alone would also fit buttons that do nothing, so the state is checked too. Pet 12 is
    // chosen before the page turns, as cell 12 on page 2 would be pet 32.
    h.tap("equippetbt");
    h.tap("petshow/petpagebt2");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    EXPECT_EQ(frameOf("lbshow"), 1);
    EXPECT_EQ(gs().pet[gs().slot], 12);
    EXPECT_EQ(gs().petpetpage, 2);
}

}  // namespace
}  // namespace kl
