// The outfit pages driven through the real panel: clothes in two sets, and
// hats, weapons and capes in two layers. Each case opens its page by its
// tab, presses a control and reads the slot, the markers and the figure back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor_hub.h"
#include "rules/game_state.h"

namespace kl {
namespace {

// Drives the four outfit pages through taps and reads the slot, the labels and the clips back.
// Clothes have two sets that write the same slot field, while hats, weapons and capes have two
// layers with a field each. A selector in GameState says which set or layer is being edited and
// one page counter serves both, so cases plant the two through Browse before open() draws the
// page. Slot values, counters and indicators change within the tap; thumbnails and the figure
// follow on the next tick(). Tests that leave the selected slot alone read and write index 1.
struct Hub : EditorHub {
    // The page's tab, then the redraw it asks for.
    void open(const std::int64_t custompage) {
        const PageSpec* const page = findEditorPage(custompage);
        ASSERT_NE(page, nullptr);
        h.tap("rightbar/" + std::string(page->tab));
        h.tick();
        h.sounds();
    }
    void redraw() {
        gs().updatechar = 2;
        h.tick();
    }
    std::string label() { return at("pagenum").text; }
};

constexpr std::int64_t kClothes = 12, kHats = 13, kWeapons = 14, kCapes = 15;
constexpr const char* kFigure = "char/char/char/";

// Where a layer or set is chosen before the page opens.
struct Browse {
    CounterMember selector;
    std::int64_t choice;
    CounterMember counter;
    std::int64_t page;
};

// Taps one cell per row and checks both what must change and what must not: the other layer, the
// neighbouring slot, the page and the selector all have to keep their values.
TEST(OutfitPages, ACellWritesItsValueIntoTheChosenSetOrLayer) {
    struct Case {
        std::int64_t custompage;
        Browse at;
        std::string button;
        // The field of the layer that is not being edited. It is null for clothes, whose two sets
        // share one field and have no second one to protect.
        SlotMember attr, otherLayer;
        std::int64_t value;
        std::string marker, figurePart;
    };
    const std::string head = std::string(kFigure) + "head/";
    const std::string body = std::string(kFigure) + "body";
    const Browse clothes1{&GameState::genderpage, 1, &GameState::armorpage, 1};
    // Pages hold 16 cells and value = (page - 1) * 16 + cell + 1: clothes page 2, cell 3 gives 16
    // + 3 + 1 = 20, and hat page 8, cell 4 gives 112 + 4 + 1 = 117. The second clothes set adds
    // 100 more: page 4, cell 16 gives 48 + 16 + 101 = 165. The layers of hats, weapons and capes
    // share one numbering and differ only in the field written and the figure part dressed.
    const Case cases[] = {
        {kClothes, clothes1, "armorbt1", &GameState::armor, nullptr, 2, "armorselected", body},
        {kClothes,
         {&GameState::genderpage, 1, &GameState::armorpage, 2},
         "armorbt3",
         &GameState::armor,
         nullptr,
         20,
         "armorselected",
         body},
        {kClothes,
         {&GameState::genderpage, 1, &GameState::armorpage, 5},
         "armorbt16",
         &GameState::armor,
         nullptr,
         81,
         "armorselected",
         body},
        {kClothes,
         {&GameState::genderpage, 2, &GameState::armorpage, 1},
         "armorbt1",
         &GameState::armor,
         nullptr,
         102,
         "armorselected",
         body},
        {kClothes,
         {&GameState::genderpage, 2, &GameState::armorpage, 4},
         "armorbt16",
         &GameState::armor,
         nullptr,
         165,
         "armorselected",
         body},
        {kHats,
         {&GameState::hatequippage, 1, &GameState::hatpage, 1},
         "hatbt1",
         &GameState::hat,
         &GameState::hatx,
         2,
         "hatselected",
         head + "hat"},
        {kHats,
         {&GameState::hatequippage, 1, &GameState::hatpage, 7},
         "hatbt16",
         &GameState::hat,
         &GameState::hatx,
         113,
         "hatselected",
         head + "hat"},
        {kHats,
         {&GameState::hatequippage, 2, &GameState::hatpage, 8},
         "hatbt4",
         &GameState::hatx,
         &GameState::hat,
         117,
         "hatselected",
         head + "hat2"},
        {kWeapons,
         {&GameState::weaponequippage, 1, &GameState::weaponpage, 6},
         "weaponbt16",
         &GameState::weapon,
         &GameState::weaponx,
         97,
         "weaponselected",
         std::string(kFigure) + "weapon"},
        {kWeapons,
         {&GameState::weaponequippage, 2, &GameState::weaponpage, 2},
         "weaponbt1",
         &GameState::weaponx,
         &GameState::weapon,
         18,
         "weaponselected",
         std::string(kFigure) + "weaponx"},
        {kCapes,
         {&GameState::capeequippage, 1, &GameState::capepage, 5},
         "capebt15",
         &GameState::cape,
         &GameState::capex,
         80,
         "capeselected",
         std::string(kFigure) + "cape"},
        {kCapes,
         {&GameState::capeequippage, 2, &GameState::capepage, 1},
         "capebt1",
         &GameState::capex,
         &GameState::cape,
         2,
         "capeselected",
         std::string(kFigure) + "cape2"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().slot = 5;
        // Selector and counter go in before the page opens, so the first draw already shows the
        // wanted set or layer and no button for it has to be tapped.
        hub.gs().*c.at.selector = c.at.choice;
        hub.gs().*c.at.counter = c.at.page;
        hub.open(c.custompage);
        // A null member pointer must not be applied to an object, so clothes rows skip the read
        // here and the comparison below.
        const std::int64_t other = c.otherLayer ? (hub.gs().*c.otherLayer)[5] : 0;
        const std::int64_t neighbour = (hub.gs().*c.attr)[4];
        // Lowered to 1 so that the 2 checked after the tap is known to be the tap's own request
        // for a redraw.
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.button);
        EXPECT_EQ((hub.gs().*c.attr)[5], c.value) << c.button << " on page " << c.at.page;
        EXPECT_EQ(hub.gs().updatechar, 2) << c.button;
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick}) << c.button;
        EXPECT_EQ(hub.gs().*c.at.counter, c.at.page) << "a cell leaves the page alone";
        EXPECT_EQ(hub.gs().*c.at.selector, c.at.choice) << "and the set or layer";
        if (c.otherLayer) {
            EXPECT_EQ((hub.gs().*c.otherLayer)[5], other) << "the other layer is left alone";
        }
        EXPECT_EQ((hub.gs().*c.attr)[4], neighbour) << "only the selected slot";
        // The marker and the figure are compared after this frame, once the redraw asked for by
        // the tap has run.
        hub.h.tick();
        EXPECT_EQ(hub.marker(c.marker), c.value) << c.button;
        EXPECT_EQ(hub.h.clip(c.figurePart).frame(), c.value) << c.button;
    }
}

// Taps one arrow from a planted page. The counter is read at once and the label after a frame, and
// the whole slot is compared to show that browsing dresses nobody.
TEST(OutfitPages, TheArrowsWrapWithinTheSetOrLayer) {
    struct Case {
        std::int64_t custompage;
        Browse at;
        std::string arrow;
        std::int64_t to;
        std::string label;
    };
    // The clothes rows show that the selector decides where the counter wraps: the first set has 5
    // pages and the second 4, so from page 4 of the second set the next page is 1. Both clothes
    // sets count from 1. The two layers of hats, weapons or capes have equal page counts, 8, 6 and
    // 5.
    const Case cases[] = {
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 5}, "nextbte", 1, "Page 1/5"},
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 1}, "prevbte", 5, "Page 5/5"},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 4}, "nextbte", 1, "Page 1/4"},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 1}, "prevbte", 4, "Page 4/4"},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 2}, "nextbte", 3, "Page 3/4"},
        {kHats, {&GameState::hatequippage, 1, &GameState::hatpage, 8}, "nextbtg", 1, "Page 1/8"},
        {kHats, {&GameState::hatequippage, 2, &GameState::hatpage, 1}, "prevbtg", 8, "Page 8/8"},
        {kWeapons, {&GameState::weaponequippage, 1, &GameState::weaponpage, 6}, "nextbth", 1, "Page 1/6"},
        {kWeapons, {&GameState::weaponequippage, 2, &GameState::weaponpage, 1}, "prevbth", 6, "Page 6/6"},
        {kCapes, {&GameState::capeequippage, 1, &GameState::capepage, 5}, "nextbtz", 1, "Page 1/5"},
        {kCapes, {&GameState::capeequippage, 2, &GameState::capepage, 1}, "prevbtz", 5, "Page 5/5"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.at.selector = c.at.choice;
        hub.gs().*c.at.counter = c.at.page;
        hub.open(c.custompage);
        const CharacterSlot before = readSlot(hub.gs(), hub.gs().slot);
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.arrow);
        EXPECT_EQ(hub.gs().*c.at.counter, c.to) << c.arrow << " from " << c.at.page;
        EXPECT_EQ(hub.gs().*c.at.selector, c.at.choice) << "an arrow keeps the set or layer";
        EXPECT_EQ(hub.gs().updatechar, 2);
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
        hub.h.tick();
        EXPECT_EQ(hub.label(), c.label) << c.arrow << " from " << c.at.page;
        EXPECT_EQ(readSlot(hub.gs(), hub.gs().slot), before) << "the arrows change no value of the slot";
    }
}

// Opens the last page of each kind, compares the 16 cells with the number that should be shown,
// then steps on to page 1, where all 16 must be back.
TEST(OutfitPages, LastPagesHideTheirSpareCellsAndTheNextPageShowsThemAgain) {
    struct Case {
        std::int64_t custompage;
        CounterMember counter;
        std::int64_t lastPage;
        std::string thumbnail, picture, button;
        int shown;
        std::int64_t firstValue;
    };
    // The first value is (page - 1) * 16 + 2: hat page 8 starts at 114 and shows 4 cells, cape
    // page 5 starts at 66 and shows 15. Weapons and clothes fill their last page and are here to
    // show that nothing is hidden without need.
    const Case cases[] = {
        {kHats, &GameState::hatpage, 8, "hat", "hat", "hatbt", 4, 114},
        {kCapes, &GameState::capepage, 5, "cape", "cape", "capebt", 15, 66},
        {kWeapons, &GameState::weaponpage, 6, "weapon", "weapon", "weaponbt", 16, 82},
        {kClothes, &GameState::armorpage, 5, "clothes", "body", "armorbt", 16, 66},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.counter = c.lastPage;
        hub.open(c.custompage);
        for (int k = 1; k <= 16; ++k) {
            const std::string n = std::to_string(k);
            EXPECT_EQ(hub.at(c.thumbnail + n).visible, k <= c.shown) << c.thumbnail << n;
            EXPECT_EQ(hub.at(c.button + n).visible, k <= c.shown) << c.button << n;
            // Only shown cells have a frame that matters, so the pictures of hidden ones are not
            // compared.
            if (k <= c.shown) {
                EXPECT_EQ(hub.at(c.thumbnail + n + "/" + c.picture).frame(), c.firstValue + k - 1) << c.thumbnail << n;
            }
        }
        // A hidden button takes no tap.
        const CharacterSlot before = readSlot(hub.gs(), hub.gs().slot);
        hub.h.tap("char/" + c.button + "16");
        // On weapons and clothes button 16 is visible and the tap rightly changes the slot, so the
        // comparison is made just for the pages that hide it.
        if (c.shown < 16) {
            EXPECT_EQ(readSlot(hub.gs(), hub.gs().slot), before) << c.button << "16";
        }

        hub.gs().*c.counter = c.lastPage;
        // The name of the arrow comes from the page's own description, so the table needs no
        // column for it. From the last page it wraps to page 1.
        hub.h.tap("char/" + std::string(findEditorPage(c.custompage)->next));
        hub.h.tick();
        for (int k = 1; k <= 16; ++k) {
            EXPECT_TRUE(hub.at(c.thumbnail + std::to_string(k)).visible) << "page 1 of " << c.thumbnail;
            EXPECT_TRUE(hub.at(c.button + std::to_string(k)).visible);
        }
        // Page 1 starts at value 2, so this shows that the cells were redrawn and not just made
        // visible again.
        EXPECT_EQ(hub.at(c.thumbnail + "1/" + c.picture).frame(), 2);
    }
}

// Plants a value, opens the page and reads the marker, with no tap on the page. The marker goes by
// the numeric range of the page, which can be wider than the values its cells give.
TEST(OutfitPages, TheMarkerTakesItsPagesRangeWhetherOrNotACellShowsTheValue) {
    struct Case {
        std::int64_t custompage;
        Browse at;
        SlotMember attr;
        std::int64_t value;
        std::string marker;
        int frame;  // 0: "none"
    };
    // A page covers 16 values from (page - 1) * 16 + 2, and the first page of a set also takes the
    // one before: 1 to 17, or 101 to 117 in the second clothes set. Hat page 8 runs from 114 to
    // 129 although its cells end at 117, so 120 is marked and 130 is not. Clothes value 40 would
    // be on page 3 of the first set, 34 to 49, but page 3 of the second covers 134 to 149.
    const Case cases[] = {
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 1}, &GameState::armor, 1, "armorselected", 1},
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 1}, &GameState::armor, 18, "armorselected", 0},
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 2}, &GameState::armor, 18, "armorselected", 18},
        {kClothes, {&GameState::genderpage, 1, &GameState::armorpage, 5}, &GameState::armor, 82, "armorselected", 0},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 1}, &GameState::armor, 101, "armorselected", 101},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 1}, &GameState::armor, 17, "armorselected", 0},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 3}, &GameState::armor, 40, "armorselected", 0},
        {kClothes, {&GameState::genderpage, 2, &GameState::armorpage, 4}, &GameState::armor, 165, "armorselected", 165},
        {kHats, {&GameState::hatequippage, 1, &GameState::hatpage, 1}, &GameState::hat, 1, "hatselected", 1},
        {kHats, {&GameState::hatequippage, 1, &GameState::hatpage, 8}, &GameState::hat, 120, "hatselected", 120},
        {kHats, {&GameState::hatequippage, 1, &GameState::hatpage, 8}, &GameState::hat, 129, "hatselected", 129},
        {kHats, {&GameState::hatequippage, 1, &GameState::hatpage, 8}, &GameState::hat, 130, "hatselected", 0},
        {kHats, {&GameState::hatequippage, 2, &GameState::hatpage, 2}, &GameState::hatx, 18, "hatselected", 18},
        {kHats, {&GameState::hatequippage, 2, &GameState::hatpage, 2}, &GameState::hat, 18, "hatselected", 0},
        {kWeapons,
         {&GameState::weaponequippage, 1, &GameState::weaponpage, 6},
         &GameState::weapon,
         97,
         "weaponselected",
         97},
        {kWeapons,
         {&GameState::weaponequippage, 1, &GameState::weaponpage, 6},
         &GameState::weapon,
         98,
         "weaponselected",
         0},
        {kWeapons,
         {&GameState::weaponequippage, 1, &GameState::weaponpage, 1},
         &GameState::weapon,
         0,
         "weaponselected",
         0},
        {kCapes, {&GameState::capeequippage, 1, &GameState::capepage, 5}, &GameState::cape, 81, "capeselected", 81},
        {kCapes, {&GameState::capeequippage, 1, &GameState::capepage, 4}, &GameState::cape, 66, "capeselected", 0},
        {kCapes, {&GameState::capeequippage, 2, &GameState::capepage, 1}, &GameState::capex, 1, "capeselected", 1},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.at.selector = c.at.choice;
        hub.gs().*c.at.counter = c.at.page;
        // Both hat layers first get 50, which is not on page 2 (18 to 33). In the row that puts 18
        // into hat while layer 2 is edited, the marker must read hatx and find 50. This has to run
        // before the row's own value is written, or it would overwrite it.
        for (const SlotMember m : {&GameState::hat, &GameState::hatx}) (hub.gs().*m)[1] = 50;
        (hub.gs().*c.attr)[1] = c.value;
        hub.open(c.custompage);
        EXPECT_EQ(hub.marker(c.marker), c.frame) << c.marker << " " << c.value << " on page " << c.at.page;
    }
}

// Taps a colour button and follows the colour to the slot, the indicator, a thumbnail and the
// figure, while the other layer's colour stays as it was.
TEST(OutfitPages, ColourButtonsWriteTheShownLayersColourAndTintItsThumbnails) {
    struct Case {
        std::int64_t custompage;
        Browse at;
        std::string button;
        SlotMember colour, otherColour;
        std::int64_t value;
        std::string indicator, thumbColour, figureColour;
    };
    // In these rows a button's number is the colour it writes. The thumbnail is a different cell
    // from row to row, and the clothes row looks at the back thigh, so the tint is not checked on
    // first cells and front parts alone.
    const Case cases[] = {
        {kClothes,
         {&GameState::genderpage, 2, &GameState::armorpage, 1},
         "armorcolorbt2",
         &GameState::armorcolor,
         nullptr,
         2,
         "armorcolors",
         "clothes16/backthigh/armorc",
         "char/char/char/body/armorc"},
        {kHats,
         {&GameState::hatequippage, 1, &GameState::hatpage, 1},
         "hatcolorbt3",
         &GameState::hatcolor,
         &GameState::hatxcolor,
         3,
         "hatcolorpick",
         "hat7/hat/hatc",
         "char/char/char/head/hat/hatc"},
        {kHats,
         {&GameState::hatequippage, 2, &GameState::hatpage, 3},
         "hatcolorbt4",
         &GameState::hatxcolor,
         &GameState::hatcolor,
         4,
         "hatcolorpick",
         "hat1/hat/hatc",
         "char/char/char/head/hat2/hatc"},
        {kWeapons,
         {&GameState::weaponequippage, 2, &GameState::weaponpage, 1},
         "weaponcolorbt5",
         &GameState::weaponxcolor,
         &GameState::weaponcolor,
         5,
         "weaponcolorxxx",
         "weapon9/weapon/sword",
         "char/char/char/weaponx/sword"},
        {kCapes,
         {&GameState::capeequippage, 1, &GameState::capepage, 2},
         "capecolorbt2",
         &GameState::capecolor,
         &GameState::capexcolor,
         2,
         "capecolorpick",
         "cape16/cape/capec",
         "char/char/char/cape/capec"},
    };
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().*c.at.selector = c.at.choice;
        hub.gs().*c.at.counter = c.at.page;
        hub.open(c.custompage);
        const std::int64_t other = c.otherColour ? (hub.gs().*c.otherColour)[1] : 0;
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.button);
        EXPECT_EQ((hub.gs().*c.colour)[1], c.value) << c.button;
        if (c.otherColour) {
            EXPECT_EQ((hub.gs().*c.otherColour)[1], other) << "the other layer's colour";
        }
        // Read before the frame: the tap moves the indicator, whereas the thumbnail and the figure
        // below get their tint from the redraw.
        EXPECT_EQ(hub.at(c.indicator).frame(), c.value) << "at once";
        EXPECT_EQ(hub.gs().updatechar, 2);
        hub.h.tick();
        EXPECT_EQ(hub.at(c.thumbColour).frame(), c.value) << c.thumbColour;
        EXPECT_EQ(hub.h.clip(c.figureColour).frame(), c.value) << c.figureColour;
    }

    // The clothes thumbnails wear the character's skin on every part but the belt.
    Hub hub;
    // The skin tone is planted before the page opens, so its first draw already has to put it on
    // the thumbnails.
    hub.gs().skincolor[1] = 14;
    hub.open(kClothes);
    for (const char* part : {"body", "shoulder", "hand", "thigh", "backhand", "backshoulder", "backthigh"})
        EXPECT_EQ(hub.at(std::string("clothes3/") + part + "/skinc").frame(), 14) << part;
    // The belt shows no skin and has no such clip, which is why it is not in the list above:
    // looking it up there would fail.
    EXPECT_FALSE(hub.h.exists("char/clothes3/belt/skinc"));
}

// Taps a layer button and checks that page, indicator, colours and marker all turn to that layer.
// Values are planted after the page was drawn, so what is seen must come from the tap and the
// redraw it asks for.
TEST(OutfitPages, ALayerButtonShowsItsLayerFromPageOne) {
    struct Case {
        std::int64_t custompage;
        std::string layerButton;
        CounterMember selector, counter;
        std::int64_t layer;
        SlotMember item, colour;
        std::string indicator, colourIndicator, thumbColour, marker;
    };
    const Case cases[] = {
        {kHats, "hatequip2", &GameState::hatequippage, &GameState::hatpage, 2, &GameState::hatx, &GameState::hatxcolor,
         "hatthingy", "hatcolorpick", "hat5/hat/hatc", "hatselected"},
        {kHats, "hatequip1", &GameState::hatequippage, &GameState::hatpage, 1, &GameState::hat, &GameState::hatcolor,
         "hatthingy", "hatcolorpick", "hat5/hat/hatc", "hatselected"},
        {kWeapons, "weaponequip2", &GameState::weaponequippage, &GameState::weaponpage, 2, &GameState::weaponx,
         &GameState::weaponxcolor, "weaponthingy", "weaponcolorxxx", "weapon2/weapon/sword", "weaponselected"},
        {kCapes, "capeequip2", &GameState::capeequippage, &GameState::capepage, 2, &GameState::capex,
         &GameState::capexcolor, "capethingy", "capecolorpick", "cape2/cape/capec", "capeselected"},
        {kCapes, "capeequip1", &GameState::capeequippage, &GameState::capepage, 1, &GameState::cape,
         &GameState::capecolor, "capethingy", "capecolorpick", "cape2/cape/capec", "capeselected"},
    };
    for (const Case& c : cases) {
        Hub hub;
        GameState& gs = hub.gs();
        // The layer already chosen also goes back to page 1.
        gs.*c.selector = c.layer;
        // Page 3 is a starting point that differs from the expected 1. It covers 34 to 49, so the
        // 9 planted below can be marked only after the page has changed.
        gs.*c.counter = 3;
        hub.open(c.custompage);
        (gs.*c.item)[1] = 9;
        (gs.*c.colour)[1] = 3;
        // Gives the first layers' colours a 1, apart from the field under test. In a layer 2 row
        // the expected 3 can then not have been read from layer 1 by mistake.
        for (const SlotMember m : {&GameState::hatcolor, &GameState::weaponcolor, &GameState::capecolor})
            if (m != c.colour) (gs.*m)[1] = 1;
        gs.updatechar = 1;
        hub.h.tap("char/" + c.layerButton);
        EXPECT_EQ(gs.*c.selector, c.layer) << c.layerButton;
        EXPECT_EQ(gs.*c.counter, 1) << c.layerButton;
        EXPECT_EQ(hub.at(c.indicator).frame(), c.layer);
        EXPECT_EQ(hub.at(c.colourIndicator).frame(), 3) << "the layer's colour at once";
        EXPECT_EQ(gs.updatechar, 2);
        EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
        hub.h.tick();
        // Only the start of the label is compared, since the page total differs between hats,
        // weapons and capes.
        EXPECT_EQ(hub.label().substr(0, 7), "Page 1/");
        EXPECT_EQ(hub.at(c.thumbColour).frame(), 3) << "the thumbnails wear the layer's colour";
        // The value 9 is on page 1, which covers 2 to 17, and in the layer 2 rows it is in that
        // layer's field.
        EXPECT_EQ(hub.marker(c.marker), 9) << "the marker follows the layer";
    }
}

// Plants selector values that are neither 1 nor 2 and expects each part of the page to treat them
// as layer 2: indicator, colours, cells and marker. If one part chose differently, the page would
// show one layer and write to the other.
TEST(OutfitPages, ALayerSwitchHoldingAnythingButOneEditsLayerTwo) {
    struct Case {
        std::int64_t custompage;
        CounterMember selector;
        std::int64_t stored;  // as a damaged save may leave it
        std::string cell, colourButton;
        SlotMember item, colour, otherItem, otherColour;
        std::string indicator, colourIndicator, thumbColour, marker;
    };
    // The values 3, 0 and -7 lie above and below the valid pair, so a test such as "greater than
    // 1" would not be enough to choose layer 2.
    const Case cases[] = {
        {kHats, &GameState::hatequippage, 3, "hatbt2", "hatcolorbt4", &GameState::hatx, &GameState::hatxcolor,
         &GameState::hat, &GameState::hatcolor, "hatthingy", "hatcolorpick", "hat1/hat/hatc", "hatselected"},
        {kHats, &GameState::hatequippage, 0, "hatbt2", "hatcolorbt4", &GameState::hatx, &GameState::hatxcolor,
         &GameState::hat, &GameState::hatcolor, "hatthingy", "hatcolorpick", "hat1/hat/hatc", "hatselected"},
        {kWeapons, &GameState::weaponequippage, 3, "weaponbt2", "weaponcolorbt4", &GameState::weaponx,
         &GameState::weaponxcolor, &GameState::weapon, &GameState::weaponcolor, "weaponthingy", "weaponcolorxxx",
         "weapon1/weapon/sword", "weaponselected"},
        {kCapes, &GameState::capeequippage, -7, "capebt2", "capecolorbt4", &GameState::capex, &GameState::capexcolor,
         &GameState::cape, &GameState::capecolor, "capethingy", "capecolorpick", "cape1/cape/capec", "capeselected"},
    };
    for (const Case& c : cases) {
        Hub hub;
        GameState& gs = hub.gs();
        gs.*c.selector = c.stored;
        (gs.*c.colour)[1] = 2;
        (gs.*c.otherColour)[1] = 1;
        // The first layer's item is remembered and not planted, since it only has to be the same
        // afterwards. The two colours are planted as 2 and 1 so that they can be told apart.
        const std::int64_t otherItem = (gs.*c.otherItem)[1];
        hub.open(c.custompage);
        // Read before any tap inside the page: entry and first draw alone must already have
        // settled on layer 2.
        EXPECT_EQ(hub.at(c.indicator).frame(), 2) << c.indicator << " at " << c.stored;
        EXPECT_EQ(hub.at(c.colourIndicator).frame(), 2) << "layer 2's colour at " << c.stored;
        EXPECT_EQ(hub.at(c.thumbColour).frame(), 2) << c.thumbColour << " at " << c.stored;

        // Cell 2 on page 1 gives 2 + 1 = 3. Both taps come before a single frame, which then has
        // to show the new item and the new colour together.
        hub.h.tap("char/" + c.cell);
        hub.h.tap("char/" + c.colourButton);
        EXPECT_EQ((gs.*c.item)[1], 3) << c.cell << " at " << c.stored;
        EXPECT_EQ((gs.*c.colour)[1], 4) << c.colourButton << " at " << c.stored;
        EXPECT_EQ((gs.*c.otherItem)[1], otherItem) << "layer 1 is left alone";
        EXPECT_EQ((gs.*c.otherColour)[1], 1) << "layer 1 is left alone";
        // The stray number stays stored. The page reads it as layer 2 each time and does not write
        // a 2 back when a cell or colour is tapped.
        EXPECT_EQ(gs.*c.selector, c.stored) << "only a layer button sets the switch";
        hub.h.tick();
        EXPECT_EQ(hub.marker(c.marker), 3) << c.marker << " at " << c.stored;
        EXPECT_EQ(hub.at(c.thumbColour).frame(), 4) << c.thumbColour << " at " << c.stored;
    }
}

// Switches between the clothes sets in one Hub. Set and page change, but the armor value stays,
// because both sets write the same field and browsing must not put anything on.
TEST(OutfitPages, TheClothesSetTabsBrowseWithoutDressing) {
    Hub hub;
    GameState& gs = hub.gs();
    // Page 5 exists only in the first set. The second has 4 pages, so changing sets without going
    // back to page 1 would leave the counter past the end.
    gs.armorpage = 5;
    gs.armor[1] = 30;
    hub.open(kClothes);
    EXPECT_EQ(hub.label(), "Page 5/5");
    EXPECT_EQ(hub.at("genderthingyx").frame(), 1);
    hub.h.tap("char/genderbt2");
    EXPECT_EQ(gs.genderpage, 2);
    EXPECT_EQ(gs.armorpage, 1);
    EXPECT_EQ(hub.at("genderthingyx").frame(), 2);
    hub.h.tick();
    EXPECT_EQ(hub.label(), "Page 1/4");
    EXPECT_EQ(hub.at("clothes1/body").frame(), 102);
    // The second set starts at 102, so cell 16 on its first page is 16 + 101 = 117. The last
    // cell's rear part is read to show that the change reaches all of a thumbnail.
    EXPECT_EQ(hub.at("clothes16/backthigh").frame(), 117);
    EXPECT_EQ(gs.armor[1], 30) << "the figure keeps its outfit";
    // The worn 30 belongs to page 2 of the first set, while this page marks 101 to 117.
    EXPECT_EQ(hub.marker("armorselected"), 0);
    // The tab of the set on show still goes back to page 1.
    hub.h.tap("char/nextbte");
    hub.h.tap("char/genderbt2");
    EXPECT_EQ(gs.armorpage, 1);
    hub.h.tap("char/genderbt");
    hub.h.tick();
    EXPECT_EQ(hub.label(), "Page 1/5");
    EXPECT_EQ(hub.at("clothes1/thigh").frame(), 2);
}

// The text is checked right after each tap, without a frame, so the buttons themselves must write
// it. The list is in colour order: colour 4 is names[3], "FIRE".
TEST(OutfitPages, WeaponColoursAreNamedAfterTheirElements) {
    const std::vector<std::string> names{"NEUTRAL", "WATER", "WIND", "FIRE", "LIGHT", "DARKNESS"};
    Hub hub;
    GameState& gs = hub.gs();
    hub.open(kWeapons);
    for (int n = 1; n <= 6; ++n) {
        hub.h.tap("char/weaponcolorbt" + std::to_string(n));
        EXPECT_EQ(hub.at("elementa").text, names[static_cast<std::size_t>(n - 1)]) << n;
    }
    // A layer switch names that layer's colour; one outside 1-6 leaves the text.
    gs.weaponxcolor[1] = 1;
    hub.h.tap("char/weaponequip2");
    EXPECT_EQ(hub.at("elementa").text, "NEUTRAL");
    // Colour 9 has no name, so the text from layer 2 stays in place. The indicator is still sent
    // to that colour and stops at its last frame.
    gs.weaponcolor[1] = 9;
    hub.h.tap("char/weaponequip1");
    EXPECT_EQ(hub.at("elementa").text, "NEUTRAL");
    EXPECT_EQ(hub.at("weaponcolorxxx").frame(), hub.at("weaponcolorxxx").totalFrames());
    // The entry names the edited layer's colour.
    gs.weaponequippage = 2;
    gs.weaponxcolor[1] = 4;
    // Going to the hats first takes the panel off the weapon page, so opening it again has to fill
    // in the text and the layer indicator from game state.
    hub.open(kHats);
    hub.open(kWeapons);
    EXPECT_EQ(hub.at("elementa").text, "FIRE");
    EXPECT_EQ(hub.at("weaponthingy").frame(), 2);
}

// Layer and page live in GameState and not in the page's clips, so they survive other pages and
// the editor's back button. Entering the screen again puts both back to 1.
TEST(OutfitPages, ReopeningAPageShowsTheLayerAndPageLastUsedUntilTheScreenIsEnteredAgain) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.hatxcolor[1] = 3;
    hub.open(kHats);
    hub.h.tap("char/hatequip2");
    // The layer button has just set the counter to 1, and four steps bring it to 5. Each tap
    // counts at once, so no frame is needed between them.
    for (int i = 0; i < 4; ++i) hub.h.tap("char/nextbtg");
    hub.open(kCapes);
    hub.h.tap("char/backbt");
    hub.h.tick();
    hub.open(kHats);
    EXPECT_EQ(hub.label(), "Page 5/8");
    EXPECT_EQ(hub.at("hatthingy").frame(), 2);
    // Layer 2's colour was planted before the first visit. Indicator and thumbnail showing 3 after
    // the return mean that the page has again picked the colour of the layer, not just the layer's
    // number.
    EXPECT_EQ(hub.at("hatcolorpick").frame(), 3);
    EXPECT_EQ(hub.at("hat1/hat/hatc").frame(), 3);

    // Going to another screen and back is what resets the choice. Layer 2 and page 5 were in force
    // until here, so the 1s below are a visible change.
    hub.h.root().gotoAndStop("pet");
    hub.h.root().gotoAndStop("play");
    hub.h.tick();
    hub.open(kHats);
    EXPECT_EQ(hub.label(), "Page 1/8");
    EXPECT_EQ(hub.at("hatthingy").frame(), 1);
}

}  // namespace
}  // namespace kl
