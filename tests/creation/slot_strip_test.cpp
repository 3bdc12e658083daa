// The slot strip dresses a portrait when its slot changes or the strip is
// entered, not on every tick.
#include <gtest/gtest.h>

#include <string>

#include "game/screen_table.h"
#include "rules/game_state.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// The tick after the tutorial value is set lets the strip settle, so what a test marks by hand
// afterwards is not lost to the first dressing.
struct Strip {
    GameHarness h;
    Strip() {
        enterCreation(h);
        h.gs().tutorial = 22;
        h.tick();
    }
    Clip& hair(const int slot) { return h.clip("leftbar/slot" + std::to_string(slot) + "/head/hair"); }
};

TEST(SlotStrip, AQuietTickDressesNothingAndAChangedSlotIsDressed) {
    Strip s;
    const int dressed = s.hair(3).frame();
    // Marked by hand: a tick that re-dressed the portrait would undo this.
    s.hair(3).gotoAndStop(dressed + 1);
    s.h.tick(3);
    EXPECT_EQ(s.hair(3).frame(), dressed + 1) << "no slot changed";

    s.h.gs().hair[5] = 40;
    s.h.tick();
    EXPECT_EQ(s.hair(5).frame(), 40);
    EXPECT_EQ(s.hair(3).frame(), dressed + 1) << "only the changed slot is dressed";

    // The portrait still carries the hand-set frame, so its return to the dressed frame shows that
    // a colour change rewrites the style as well as the colour.
    s.h.gs().haircolor[3] = s.h.gs().haircolor[3] + 1;
    s.h.tick();
    EXPECT_EQ(s.hair(3).frame(), dressed) << "a colour change dresses the whole portrait";
    EXPECT_EQ(s.hair(3).child("hairc").frame(), s.h.gs().haircolor[3]);

    // With these values the portrait swaps its head for the pet, whose frame is the stored pet
    // number, 12.
    s.h.gs().peton[3] = 4;
    s.h.gs().pet[3] = 12;
    s.h.tick();
    EXPECT_FALSE(s.h.clip("leftbar/slot3/head").visible);
    EXPECT_EQ(s.h.clip("leftbar/slot3/pet").frame(), 12);
}

TEST(SlotStrip, EnteringAScreenWithTheStripDressesEveryPortrait) {
    struct Case {
        ScreenId away, back;
    };
    // The mark is one past the stored hair and the later change two past it, so neither check can
    // pass on a frame left over from the step before.
    for (const Case c : {Case{ScreenId::Pets, ScreenId::Creation}, Case{ScreenId::Pets, ScreenId::Studio}}) {
        Strip s;
        const std::int64_t want = s.h.gs().hair[8];
        s.hair(8).gotoAndStop(static_cast<int>(want) + 1);
        enterScreen(s.h, mapgoOf(c.away), mapxOf(c.away));
        enterScreen(s.h, mapgoOf(c.back), mapxOf(c.back));
        EXPECT_EQ(s.hair(8).frame(), want) << mapxOf(c.back);
        s.h.gs().hair[8] = want + 2;
        s.h.tick();
        EXPECT_EQ(s.hair(8).frame(), want + 2) << mapxOf(c.back);
    }
}

// The entry itself says the strip is new: coming back to the same frame
// between two ticks, with no tick missed, dresses every portrait again.
TEST(SlotStrip, AnEntryWithoutAMissedTickStillDressesEveryPortrait) {
    Strip s;
    const std::int64_t want = s.h.gs().hair[8];
    s.hair(8).gotoAndStop(static_cast<int>(want) + 1);
    s.h.root().gotoAndStop(labelOf(ScreenId::Creation));
    s.h.tick();
    EXPECT_EQ(s.hair(8).frame(), want);
}

// The loop's texts are made again only when their numbers change.
TEST(CreationTexts, ATextIsWrittenOnlyWhenItsNumberChanges) {
    Strip s;
    Clip& level = s.h.clip("topbar/xpbar/lvlx");
    Clip& gems = s.h.clip("topbar/gemx/gemx");
    level.text = "kept";
    gems.text = "kept";
    s.h.tick(2);
    EXPECT_EQ(level.text, "kept");
    EXPECT_EQ(gems.text, "kept");
    s.h.gs().levelnum += 1;
    s.h.gs().o[1] = 12'345;
    s.h.tick();
    EXPECT_EQ(level.text, "Lv." + std::to_string(s.h.gs().levelnum));
    EXPECT_EQ(gems.text, "12,345");
}

}  // namespace
}  // namespace kl
