// The presets page through the real panel, its random look, and its content
// tables checked against the rules they must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor/editor_state.h"
#include "editor/preset_table.h"
#include "editor_hub.h"
#include "rules/game_state.h"

namespace kl {
namespace {

// Starts with the presets page already open. The tap opens the tab, the tick lets that frame
// finish, and sounds() is called for its effect alone: it drops the click of the opening tap, so
// the first test can compare the list with exactly two clicks.
struct Hub : EditorHub {
    explicit Hub(const std::uint32_t seed = 7) : EditorHub(seed) {
        h.tap("rightbar/presetsbt");
        h.tick();
        h.sounds();
    }
    // Read from the running game's module rather than loaded again, so an expected row is the same
    // one the page applied.
    const PresetTables& tables() { return h.game().module<EditorState>().tables; }
    int marker() { return EditorHub::marker("presetpick"); }
};

// What no preset touches.
struct Kept {
    // The defaulted comparison covers all five members, so a member added here is checked by every
    // test that compares two snapshots, with no further edit.
    std::int64_t pet, peton, wallpaper, rarity, element;
    bool operator==(const Kept&) const = default;
};
// A snapshot by value: take it before the press and compare it with a second one afterwards. The
// slot number indexes the arrays directly.
Kept keptOf(const GameState& gs, const std::int64_t s) {
    return {gs.pet[s], gs.peton[s], gs.wallpaper[s], gs.rarity[s], gs.element[s]};
}

// The null test has to come first, because the callers go on to read through f.field. The second
// test relies on the order of SlotAttr: an attribute declared before eyebrowonx takes part in the
// comparisons, one declared after it does not.
bool isLookPart(const LookField& f) { return f.field != nullptr && f.attr <= SlotAttr::eyebrowonx; }

// The thirty values he .. bb of a look, and the slot attributes they go into.
std::vector<std::int64_t> partsOf(const CharacterLook& look) {
    // Both overloads walk lookFields() in the same order with the same filter, so position i means
    // the same attribute in either list. That is what lets a look be compared with a slot by plain
    // vector equality.
    std::vector<std::int64_t> out;
    for (const LookField& f : lookFields()) {
        if (isLookPart(f)) out.push_back(look.*f.field);
    }
    return out;
}
std::vector<std::int64_t> partsOf(const GameState& gs, const std::int64_t s) {
    std::vector<std::int64_t> out;
    for (const LookField& f : lookFields()) {
        // Here member points to one of the per-slot arrays of GameState, so it is applied to gs
        // first and the slot index picks the value out of the array.
        if (isLookPart(f)) out.push_back((gs.*slotAttribute(f.attr).member)[s]);
    }
    return out;
}

TEST(PresetsPage, TwoFixedPresetsInOneFrameGiveOneCopyOfTheLast) {
    Hub hub;
    GameState& gs = hub.gs();
    // Slot 5 rather than the one the hub starts with shows that the copy goes to the current slot.
    // The values set next differ from what a preset writes: pose 40 must come back as 1, while
    // pet, peton and wallpaper must survive.
    gs.slot = 5;
    gs.pose[5] = 40;
    gs.pet[5] = 9;
    gs.peton[5] = 3;
    gs.wallpaper[5] = 77;
    const Kept kept = keptOf(gs, 5);
    const CharacterSlot before = readSlot(gs, 5);

    // The baseline for the redraw request: it has to stay 1 after the presses and become 2 only
    // once the deferred copy has run in the tick.
    gs.updatechar = 1;
    hub.h.tap("char/presetbt2");
    hub.h.tap("char/presetbt3");
    EXPECT_EQ(readSlot(gs, 5), before) << "the press writes nothing itself";
    EXPECT_EQ(gs.updatechar, 1);
    EXPECT_EQ(hub.marker(), 3);
    EXPECT_EQ(hub.h.sounds(), (std::vector<std::string>{kScreenClick, kScreenClick}));
    EXPECT_TRUE(hub.h.stage().attached(kDeferredCopy));

    hub.h.tick();
    // The index reads set, page, button, so this is the row of the second press. The row of button
    // 2 must leave no trace, since both presses share one pending copy.
    const FixedPreset* const preset = hub.tables().preset({1, 1, 3});
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(gs.namex[5], preset->look.na);
    EXPECT_EQ(partsOf(gs, 5), partsOf(preset->look));
    EXPECT_EQ(gs.pose[5], 1);
    EXPECT_EQ(keptOf(gs, 5), kept);
    EXPECT_EQ(gs.updatechar, 2);
    EXPECT_FALSE(hub.h.stage().attached(kDeferredCopy)) << "it runs once";

    // A copy pending when another page opens still lands.
    hub.h.tap("char/presetbt2");
    // No tick comes between the preset and this tab, so the copy is still waiting when the page
    // closes. It is attached to the stage and therefore runs in the next tick all the same.
    hub.h.tap("rightbar/hairbt");
    hub.h.tick();
    EXPECT_EQ(gs.namex[5], hub.tables().preset({1, 1, 2})->look.na);
}

TEST(PresetsPage, TheGivenRowsApplyAsTheyStand) {
    Hub hub;
    GameState& gs = hub.gs();
    struct Case {
        std::string setTab;
        bool nextPage;
        std::vector<std::int64_t> values;  // he .. bb
    };
    // The cases share one hub and run in this order. The third taps malebto again, which leads to
    // page 1 of set 2, and then nextbto, so its button 2 means row (2, 2, 2). The first two read
    // rows (1, 1, 2) and (2, 1, 2).
    const Case cases[] = {
        {"femalebto", false, {5, 1, 59, 10, 80, 7, 7, 2, 1, 2, 1, 48, 1, 2, 1,
                              2, 1, 73, 1,  2,  1, 2, 1, 2, 4, 3, 1,  1, 1, 1}},
        {"malebto", false, {1, 3, 144, 5, 53, 5, 5, 38, 4, 38, 4, 137, 1, 33, 1,
                            2, 1, 2,   1, 2,  1, 2, 2,  2, 4,  1, 4,   2, 1,  1}},
        {"malebto", true, {1, 1, 139, 8, 2, 9, 9, 2, 1,  2, 1, 133, 1, 2, 2,
                           2, 1, 19,  2, 2, 4, 2, 2, 39, 2, 1, 4,   2, 2, 1}},
    };
    for (const Case& c : cases) {
        hub.h.tap("char/" + c.setTab);
        hub.h.tick();
        // The tick between the two taps and the press lets the page change settle, so the button
        // is pressed on the page that is meant.
        if (c.nextPage) {
            hub.h.tap("char/nextbto");
            hub.h.tick();
        }
        hub.h.tap("char/presetbt2");
        hub.h.tick();
        EXPECT_EQ(partsOf(gs, gs.slot), c.values) << c.setTab;
        hub.h.tick();
    }
}

TEST(PresetsPage, TheRandomLookWritesAtOnceAndKeepsTheName) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        for (const char* setTab : {"femalebto", "malebto"}) {
            // A new hub for each pair of seed and set, eight in all, so no roll depends on the
            // draws or slot values of the one before.
            Hub hub(seed);
            GameState& gs = hub.gs();
            hub.h.tap(std::string("char/") + setTab);
            hub.h.tick();
            gs.namex[gs.slot] = "Keeps";
            gs.pose[gs.slot] = 12;
            const Kept kept = keptOf(gs, gs.slot);
            // The marker is parked on frame 7, which this press has no reason to choose. A press
            // that moved or cleared it would show in the check further down.
            hub.at("presetpick").gotoAndStop(7);
            gs.updatechar = 1;
            // No tick follows this press, so everything checked below was written inside the tap
            // itself. A fixed preset, in contrast, leaves the slot alone until the next tick.
            hub.h.tap("char/presetbt1");
            const bool second = std::string(setTab) == "malebto";
            const std::int64_t s = gs.slot;
            EXPECT_EQ(gs.updatechar, 2);
            EXPECT_EQ(gs.namex[s], "Keeps");
            EXPECT_EQ(gs.pose[s], 1);
            EXPECT_EQ(keptOf(gs, s), kept);
            // Both eyes get one shared colour, and the module remembers that same number in
            // sameeyecol. All three have to agree whatever was rolled.
            EXPECT_EQ(gs.eyescolor[s], gs.eyescolorx[s]);
            EXPECT_EQ(gs.eyescolor[s], hub.h.game().module<EditorState>().sameeyecol);
            // The second set's range is not the first one shifted: the lower end moves by 100,
            // from 3 to 103, but the upper end by 80, from 80 to 160. Armor differs in the same
            // way.
            EXPECT_GE(gs.hair[s], second ? 103 : 3);
            EXPECT_LE(gs.hair[s], second ? 160 : 80);
            EXPECT_GE(gs.armor[s], second ? 102 : 2);
            EXPECT_LE(gs.armor[s], second ? 142 : 53);
            EXPECT_EQ(gs.blush[s], second ? 4 : 1);
            EXPECT_EQ(hub.marker(), 7) << "the marker stays where it was";
            EXPECT_FALSE(hub.h.stage().attached(kDeferredCopy));
        }
    }
}

TEST(PresetsPage, TheRandomRangesAtBothEndsOfTheDraw) {
    // The largest double below 1, which is the highest value a generator on the half-open range
    // from 0 to 1 can return. Together with 0.0 it reaches both ends of a range without depending
    // on a seed.
    const double top = std::nextafter(1.0, 0.0);
    struct Case {
        int set;
        double r;
        std::vector<std::int64_t> values;  // he .. bb
    };
    const Case cases[] = {
        {1, 0.0, {1, 1, 3, 1, 3, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1}},
        {1, top, {5, 10, 80, 12, 84, 12, 12, 29, 6, 2, 1,  53, 3, 50, 4,
                  2, 1,  82, 4,  2,  1,  39, 4,  2, 1, 20, 1,  7, 1,  1}},
        {2, 0.0, {1, 1, 103, 1, 3, 1, 1, 2, 1, 2, 1, 102, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 4, 1, 1, 1}},
        {2, top, {5, 10, 160, 12, 84, 12, 12, 29, 6, 2, 1,  142, 3, 50, 4,
                  2, 1,  82,  4,  2,  1,  39, 4,  2, 1, 20, 4,   7, 1,  1}},
        // A generator that hands back 1 itself stays on the range.
        {1, 1.0, {5, 10, 80, 12, 84, 12, 12, 29, 6, 2, 1,  53, 3, 50, 4,
                  2, 1,  82, 4,  2,  1,  39, 4,  2, 1, 20, 1,  7, 1,  1}},
    };
    for (const Case& c : cases) {
        int draws = 0;
        // The generator is a parameter, so a constant can stand in for it and the calls can be
        // counted. With r = 1.0, scaling over the 78 hair values 3 to 80 without a limit would
        // give 3 + 78 = 81; the expected value stays at 80.
        const CharacterLook look = rollRandomLook(c.set, [&] {
            ++draws;
            return c.r;
        });
        EXPECT_EQ(partsOf(look), c.values) << "set " << c.set << " r " << c.r;
        // The number can be checked from the table: between the row for 0.0 and the row for top,
        // nineteen columns differ, and the two eye colours share one draw. The remaining columns
        // are constants and must not use up a draw.
        EXPECT_EQ(draws, 18) << "the eye colour and seventeen attributes";
    }
}

// What a button does depends on the page as well as its number. Button 1 rolls a look on page 1,
// but on page 2 it moves the marker and defers a copy like its neighbours.
TEST(PresetsPage, ButtonOneOnPageTwoIsAFixedPreset) {
    Hub hub;
    GameState& gs = hub.gs();
    hub.h.tap("char/nextbto");
    hub.h.tick();
    hub.h.tap("char/presetbt1");
    EXPECT_EQ(hub.marker(), 1);
    EXPECT_TRUE(hub.h.stage().attached(kDeferredCopy));
    hub.h.tick();
    EXPECT_EQ(gs.namex[gs.slot], hub.tables().preset({1, 2, 1})->look.na);
}

// The page opened again before the copy ran (a quick second tap on its tab,
// or a tab away and back within one frame) must not blank the character.
TEST(PresetsPage, APendingCopySurvivesThePageOpeningAgain) {
    const std::vector<std::vector<std::string>> taps{
        {"rightbar/presetsbt"},
        {"rightbar/hairbt", "rightbar/presetsbt"},
    };
    // The first path taps the open tab again, the second leaves and comes back. In both, all taps
    // fall before the single tick, so the page's entry code runs while the copy is still pending.
    for (const std::vector<std::string>& between : taps) {
        Hub hub;
        GameState& gs = hub.gs();
        hub.h.tap("char/presetbt3");
        for (const std::string& tab : between) hub.h.tap(tab);
        hub.h.tick();
        const CharacterLook& look = hub.tables().preset({1, 1, 3})->look;
        EXPECT_EQ(gs.namex[gs.slot], look.na) << between.size() << " taps between";
        EXPECT_EQ(partsOf(gs, gs.slot), partsOf(look));
        EXPECT_EQ(hub.marker(), 0) << "the entry still clears the marker";
        // Once it has run, the next entry empties the working copy again.
        hub.h.tap("rightbar/presetsbt");
        // Equality with a default look shows that keeping the working copy is limited to the time
        // a copy is pending. With none waiting, entering the page resets it.
        EXPECT_EQ(hub.h.game().module<EditorState>().working, CharacterLook{});
    }
}

TEST(PresetsPage, AFixedPresetOverwritesARandomLookOfTheSameFrame) {
    // The order of the taps must not matter. The random look is written during its tap and the
    // preset during the tick, so the preset lands last even when the random button was pressed
    // second.
    for (const bool randomFirst : {true, false}) {
        Hub hub;
        GameState& gs = hub.gs();
        if (randomFirst) hub.h.tap("char/presetbt1");
        hub.h.tap("char/presetbt4");
        if (!randomFirst) hub.h.tap("char/presetbt1");
        // Read before the tick, while the slot still holds the rolled hair. It only feeds the
        // failure message, to show what the preset should have replaced.
        const std::int64_t rolledHair = gs.hair[gs.slot];
        hub.h.tick();
        const CharacterLook& look = hub.tables().preset({1, 1, 4})->look;
        EXPECT_EQ(gs.hair[gs.slot], look.hz) << "random first: " << randomFirst << ", rolled " << rolledHair;
        EXPECT_EQ(gs.namex[gs.slot], look.na);
        EXPECT_EQ(gs.pose[gs.slot], 1);
        EXPECT_EQ(hub.marker(), 4);
    }
}

TEST(PresetsPage, SetTabsArrowsAndTheMarker) {
    Hub hub;
    GameState& gs = hub.gs();
    EXPECT_EQ(hub.at("genderthingy2").frame(), 1);
    EXPECT_EQ(hub.marker(), 0) << "none on entry";
    hub.h.tap("char/presetbt6");
    hub.h.tick();
    hub.h.tap("char/nextbto");
    // The marker and the page number change within the tap and are checked before the tick. The
    // page text and the visibility of randomthing are read after it.
    EXPECT_EQ(hub.marker(), 0);
    EXPECT_EQ(gs.presetpage, 2);
    hub.h.tick();
    EXPECT_FALSE(hub.at("randomthing").visible);
    EXPECT_EQ(hub.at("pagenum").text, "Page 2/2");

    // Changing sets from page 2 goes back to page 1, so the page number does not carry over from
    // one set to the other.
    hub.h.tap("char/malebto");
    EXPECT_EQ(gs.genderpresetpage, 2);
    EXPECT_EQ(gs.presetpage, 1);
    EXPECT_EQ(hub.at("genderthingy2").frame(), 2);
    hub.h.tick();
    EXPECT_TRUE(hub.at("randomthing").visible);
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/2");
    hub.h.tap("char/nextbto");
    hub.h.tick();
    hub.h.tap("char/malebto");
    EXPECT_EQ(gs.presetpage, 1) << "a tab on its own set returns to page 1";

    // Reopened later: the set and page last used, no marker, a fresh working copy.
    hub.h.tap("char/presetbt9");
    hub.h.tick();
    hub.h.tap("rightbar/bodybt");
    hub.h.tick();
    hub.h.tap("rightbar/presetsbt");
    EXPECT_EQ(hub.marker(), 0);
    EXPECT_EQ(hub.at("genderthingy2").frame(), 2);
    EXPECT_EQ(hub.h.game().module<EditorState>().working, CharacterLook{});
    hub.h.tick();
    // Page 1 here is the page last used, not a reset on entry: the second tap on malebto had
    // already led back from page 2.
    EXPECT_EQ(hub.at("pagenum").text, "Page 1/2");
}

TEST(PresetsPage, ThumbnailsShowTheirOwnRowsNotTheSlot) {
    Hub hub;
    GameState& gs = hub.gs();
    const auto headOf = [&](const int k) -> Clip& { return hub.at("preset" + std::to_string(k) + "/head"); };
    // The random button's picture stays put whatever it rolled.
    for (int press = 0; press < 3; ++press) {
        hub.h.tap("char/presetbt1");
        hub.h.tick();
        // Frame 3 is the hair in thumbnail row (1, 1, 1). Three presses make it unlikely that a
        // picture following the rolled look would pass by landing on 3 each time.
        EXPECT_EQ(headOf(1).child("hair").frame(), 3);
        EXPECT_EQ(hub.at("preset1/backhair").frame(), 3);
    }
    // Row (1, 2, 9): two different eyes, eyebrow 1 hidden.
    hub.h.tap("char/nextbto");
    hub.h.tick();
    // The row holds eyes 3 and 4, hat 75 in colour 4, mouth 14 and eyebrow colour 3. Eyebrow 1 is
    // marked 2, which hides it, but its colour clip is still set, as the last check shows.
    Clip& head = headOf(9);
    EXPECT_EQ(head.child("eye1").frame(), 3);
    EXPECT_EQ(head.child("eye2").frame(), 4);
    EXPECT_EQ(head.find("eye1/eyec").frame(), 4);
    EXPECT_EQ(head.child("hat").frame(), 75);
    EXPECT_EQ(head.find("hat/hatc").frame(), 4);
    EXPECT_EQ(head.child("mouth").frame(), 14);
    EXPECT_FALSE(head.child("eyebrow1").visible);
    EXPECT_TRUE(head.child("eyebrow2").visible);
    EXPECT_EQ(head.find("eyebrow1/eyec").frame(), 3);
    // Applying it leaves the thumbnails alone: they never show the slot.
    hub.h.tap("char/presetbt9");
    hub.h.tick();
    hub.h.tick();
    // A slot has a single eyes value, here 3, so it cannot hold the thumbnail's second eye, 4. If
    // the picture were drawn from the slot after the copy, eye2 would drop to 3.
    EXPECT_EQ(gs.eyes[gs.slot], 3);
    EXPECT_EQ(head.child("eye2").frame(), 4);
    // Row (2, 1, 3): the one eyebrow colour 1; every second layer empty.
    hub.h.tap("char/malebto");
    hub.h.tick();
    EXPECT_EQ(headOf(3).find("eyebrow2/eyec").frame(), 1);
    EXPECT_EQ(headOf(3).child("hair").frame(), 141);
    EXPECT_EQ(headOf(3).find("shades/shadesc").frame(), 3);
    EXPECT_EQ(headOf(1).child("hair").frame(), 143);
    // Holds for all twenty buttons, because a thumbnail row has just one hat and one accessory.
    // The second layers have no column of their own and are set to frame 2.
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(headOf(k).child("hat2").frame(), 2);
        EXPECT_EQ(headOf(k).child("shades2").frame(), 2);
    }
}

// ---------------------------------------------------------------- content

std::string readAsset(const std::string& name) {
    // A file that cannot be opened gives an empty string here, not an error.
    std::ifstream in(std::string(KL_ASSETS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PresetContent, TheTablesKeepTheirIndexAndColumns) {
    const PresetTables t = loadPresetTables(KL_ASSETS);
    // Two sets of two pages of twenty buttons make 80 indexes. The two random buttons have a
    // picture but no preset row, which leaves 78.
    ASSERT_EQ(t.presets.size(), 78u);
    ASSERT_EQ(t.thumbs.size(), 80u);
    for (int set = 1; set <= 2; ++set)
        for (int page = 1; page <= 2; ++page)
            for (int button = 1; button <= 20; ++button) {
                const PresetIndex i{set, page, button};
                // Checks both directions: a missing row is right only for a random button, and a
                // random button must not have a row.
                EXPECT_EQ(t.preset(i) == nullptr, isRandomButton(i)) << set << page << button;
                EXPECT_NE(t.thumb(i), nullptr) << set << page << button;
            }
    // The rows given with the game, kept exactly.
    struct GivenThumb {
        PresetIndex i;
        std::vector<std::int64_t> values;
    };
    const GivenThumb given[] = {
        {{1, 1, 1}, {1, 3, 3, 3, 3, 3, 3, 2, 1, 2, 2, 2, 1, 1, 1, 1, 3}},
        {{2, 1, 1}, {1, 143, 3, 3, 3, 3, 3, 2, 1, 2, 2, 2, 4, 2, 1, 1, 3}},
        {{1, 1, 2}, {1, 59, 10, 80, 80, 7, 7, 73, 1, 2, 1, 3, 1, 1, 1, 1, 3}},
        {{1, 2, 9}, {1, 73, 3, 3, 4, 4, 4, 75, 4, 2, 1, 14, 1, 1, 2, 1, 3}},
        {{2, 1, 3}, {1, 141, 1, 44, 44, 1, 1, 2, 2, 2, 3, 31, 4, 1, 1, 1, 1}},
        {{2, 1, 11}, {1, 140, 10, 16, 16, 10, 10, 2, 1, 29, 1, 1, 4, 1, 2, 2, 3}},
        {{2, 2, 2}, {1, 139, 8, 2, 2, 9, 9, 19, 2, 39, 2, 1, 4, 2, 2, 1, 3}},
        {{2, 2, 12}, {2, 142, 6, 2, 2, 8, 8, 69, 1, 1, 1, 35, 4, 1, 1, 1, 3}},
    };
    for (const GivenThumb& g : given) {
        const PresetThumb& r = *t.thumb(g.i);
        // The order of these columns has to match the numbers in the given rows. In (2, 2, 12),
        // for example, skin is 2, hair 142 and hat 69.
        const std::vector<std::int64_t> row{r.skin,         r.hair,       r.haircolor,       r.eye1,
                                            r.eye2,         r.eye1colour, r.eye2colour,      r.hat,
                                            r.hatcolour,    r.accessory,  r.accessorycolour, r.mouth,
                                            r.blush,        r.eyebrows,   r.eyebrow1shown,   r.eyebrow2shown,
                                            r.eyebrowcolour};
        EXPECT_EQ(row, g.values) << g.i.set << g.i.page << g.i.button;
    }
    // The preset rows' head values that the thumbnail rows tell apart.
    EXPECT_EQ(t.preset({2, 1, 11})->look.sk, 10);
    // The preset has 86 where the thumbnail row above has 16 for both eyes, so one table cannot be
    // filled from the other.
    EXPECT_EQ(t.preset({2, 1, 11})->look.ey, 86);
    EXPECT_EQ(t.preset({2, 1, 11})->look.sb, 14);
    EXPECT_EQ(t.preset({2, 2, 12})->look.br, 7);
    EXPECT_EQ(t.preset({2, 1, 3})->look.hc, 4);
    EXPECT_EQ(t.preset({1, 2, 9})->look.ey, 3);
}

TEST(PresetContent, TheThumbnailsKeepToTheirBounds) {
    const PresetTables t = loadPresetTables(KL_ASSETS);
    int hidden1 = 0, hidden2 = 0, firstFrameAccessory = 0;
    for (const PresetThumb& r : t.thumbs) {
        const std::string where =
            std::to_string(r.index.set) + "," + std::to_string(r.index.page) + "," + std::to_string(r.index.button);
        EXPECT_GE(r.skin, 1) << where;
        EXPECT_LE(r.skin, 9) << where;
        // The hair ranges of the two sets overlap between 64 and 78, so the lower limit for the
        // second set is 64 and not a number past the first set's highest.
        EXPECT_GE(r.hair, r.index.set == 1 ? 3 : 64) << where;
        EXPECT_LE(r.hair, r.index.set == 1 ? 78 : 161) << where;
        for (const std::int64_t colour : {r.haircolor, r.eye1colour, r.eye2colour}) {
            EXPECT_GE(colour, 1) << where;
            EXPECT_LE(colour, 12) << where;
        }
        for (const std::int64_t eye : {r.eye1, r.eye2}) {
            EXPECT_GE(eye, 1) << where;
            EXPECT_LE(eye, 84) << where;
        }
        // Hats start at 2 but accessories at 1. The single accessory 1 is in row (2, 2, 12), and
        // the count at the end allows no other.
        EXPECT_GE(r.hat, 2) << where;
        EXPECT_LE(r.hat, 80) << where;
        EXPECT_GE(r.accessory, 1) << where;
        EXPECT_LE(r.accessory, 42) << where;
        for (const std::int64_t colour : {r.hatcolour, r.accessorycolour}) {
            EXPECT_GE(colour, 1) << where;
            EXPECT_LE(colour, 4) << where;
        }
        EXPECT_GE(r.mouth, 1) << where;
        EXPECT_LE(r.mouth, 40) << where;
        EXPECT_TRUE(std::set<std::int64_t>({1, 2, 4}).count(r.blush)) << where;
        EXPECT_TRUE(std::set<std::int64_t>({1, 2, 4, 5}).count(r.eyebrows)) << where;
        const bool oddOne = r.index == PresetIndex{2, 1, 3};
        EXPECT_EQ(r.eyebrowcolour, oddOne ? 1 : 3) << where;
        hidden1 += r.eyebrow1shown == 2 ? 1 : 0;
        hidden2 += r.eyebrow2shown == 2 ? 1 : 0;
        firstFrameAccessory += r.accessory == 1 ? 1 : 0;
    }
    // Exact totals catch an edit that stays within the bounds, such as an eyebrow switched from
    // shown to hidden in one row.
    EXPECT_EQ(hidden1, 10);
    EXPECT_EQ(hidden2, 7);
    EXPECT_EQ(firstFrameAccessory, 1);
}

TEST(PresetContent, BrokenTablesAreRefusedByName) {
    const std::string presets = readAsset("presets.json");
    const std::string thumbs = readAsset("preset_thumbs.json");
    // The untouched pair has to parse first. Otherwise a case below could throw for a reason that
    // has nothing to do with its own change.
    ASSERT_NO_THROW(parsePresetTables(presets, thumbs));
    // Changes the first match only, in its own copy of the text. If the pattern is not found the
    // text comes back unchanged, the parser accepts it and the case fails as accepted, so a change
    // in the asset's layout does not go unnoticed.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string presets, thumbs, message;
    };
    const Case cases[] = {
        {replaced(presets, "\"he\": 5, ", ""), thumbs, "missing he"},
        {replaced(presets, "\"he\": 5", "\"he\": \"5\""), thumbs, "he is not a whole number"},
        {replaced(presets, "\"button\": 2,", "\"button\": 1,"), thumbs, "random button"},
        {replaced(presets, "\"button\": 2,", "\"button\": 3,"), thumbs, "a second row"},
        {replaced(presets, "\"button\": 2,", "\"button\": 21,"), thumbs, "index outside"},
        {replaced(presets, "\"na\": ", "\"nam\": "), thumbs, "unknown column nam"},
        {presets, replaced(thumbs, "\"mouth\": 2, ", ""), "missing mouth"},
        {presets, "{\"rows\": []}", "expected 80 thumbnail rows"},
        {"[]", thumbs, "no \"rows\" list"},
    };
    for (const Case& c : cases) {
        try {
            parsePresetTables(c.presets, c.thumbs);
            // Reached only when the parser did not throw. An exception of a type other than
            // runtime_error passes the handler and fails the whole test.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kl
