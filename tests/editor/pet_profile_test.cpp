// The pet and profile pages, the card view and the part-number sheet,
// driven through the real panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor_panel.h"
#include "editor/name_entry.h"
#include "editor_hub.h"
#include "rules/game_state.h"
#include "rules/member_table.h"

namespace kl {
namespace {

// Drives the editor through taps, typed text and ticks, then checks both the game state and the
// clips the panel shows. A tap changes state at once and, where the look must change, sets
// updatechar to 2, so page labels, locks and markers are read after a tick. Tests put updatechar
// back to 1 before a press to prove that this press raised it. A typed name lives in the field
// until leaving the page, saving or opening the card stores it, whereas the numbers sheet leaves
// it pending.
constexpr std::int64_t kPet = 16, kProfile = 17;

struct Hub : EditorHub {
    // Enters a page the way a player does, through its tab. The tick lets the entry's redraw run,
    // and reading the sounds empties the list, so a later sound check sees just the presses made
    // after opening.
    void open(const std::int64_t custompage) {
        h.tap("rightbar/" + std::string(findEditorPage(custompage)->tab));
        h.tick();
        h.sounds();
    }
    std::string label() { return at("pagenum").text; }
    // Goes in as keyboard input without naming a field, so it also shows where typing goes when no
    // field is listening.
    void type(const std::string& text) { h.text.type(text); }
};

// ---------------------------------------------------------------- pet

TEST(PetPage, ANewGameLocksEveryPetButTheFirstTen) {
    // Frame 2 of a lock clip is the open state and frame 1 the locked one.
    Hub hub;
    hub.open(kPet);
    EXPECT_EQ(hub.label(), "Page 1/6");
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(hub.at("lockx" + std::to_string(k)).frame(), k <= 10 ? 2 : 1) << k;
        EXPECT_EQ(hub.at("pet" + std::to_string(k) + "/pet").frame(), k);
        EXPECT_TRUE(hub.at("petbt" + std::to_string(k)).visible) << "a locked pet stays pressable";
    }
    for (std::int64_t page = 2; page <= 6; ++page) {
        hub.h.tap("char/petpagebt" + std::to_string(page));
        EXPECT_EQ(hub.gs().petpage, page);
        // The page picture is checked before the tick because the button moves it itself; the
        // label and the locks wait for the redraw.
        EXPECT_EQ(hub.at("petthingy").frame(), page) << "at once";
        hub.h.tick();
        EXPECT_EQ(hub.label(), "Page " + std::to_string(page) + "/6");
        for (int k = 1; k <= 20; ++k) EXPECT_EQ(hub.at("lockx" + std::to_string(k)).frame(), 1) << page << " " << k;
        // Cell k of page p shows pet (p - 1) * 20 + k, so the last cell of page 6 shows 5 * 20 +
        // 20 = 120.
        EXPECT_EQ(hub.at("pet20/pet").frame(), 20 * page);
    }
}

TEST(PetPage, ALockedPetIsNotChosenButThePressStillRedraws) {
    Hub hub;
    GameState& gs = hub.gs();
    // Slot 11 starts with a pet beyond the first ten, which gives a chosen pet that is locked
    // without any setup.
    gs.slot = 11;  // whose default pet, 11, is not owned
    hub.open(kPet);
    ASSERT_EQ(gs.pet[11], 11);
    EXPECT_EQ(hub.marker("petselected"), 11) << "the marker stands on a locked pet";
    EXPECT_EQ(hub.at("lockx11").frame(), 1);

    hub.h.tap("char/petbt4");
    EXPECT_EQ(gs.pet[11], 4);
    // The press on pet 4 has already raised this, so it is lowered again; otherwise the 2 checked
    // below could be left over from that press.
    gs.updatechar = 1;
    hub.h.tap("char/petbt11");
    EXPECT_EQ(gs.pet[11], 4) << "a locked pet cannot be chosen back";
    EXPECT_EQ(gs.updatechar, 2) << "the press redraws either way";
    // Two presses since the page opened, two clicks: the refused one sounds like the accepted one.
    EXPECT_EQ(hub.h.sounds(), (std::vector<std::string>{kScreenClick, kScreenClick}));

    // Owned from now on: the next redraw lifts its lock and it can be chosen.
    gs.cN[11] = 0;
    // The tick alone is enough to redraw, since the refused press left updatechar at 2.
    hub.h.tick();
    EXPECT_EQ(hub.at("lockx11").frame(), 2);
    hub.h.tap("char/petbt11");
    EXPECT_EQ(gs.pet[11], 11);

    // A pet on page 2 is marked there and nowhere else.
    gs.cN[35] = 2;
    // No tick separates turning the page from choosing, so the choice has to use the new petpage
    // at once: cell 15 on page 2 is 20 + 15 = 35.
    hub.h.tap("char/nextbty");
    hub.h.tap("char/petbt15");
    EXPECT_EQ(gs.pet[11], 35);
    hub.h.tick();
    EXPECT_EQ(hub.marker("petselected"), 35);
    // Two presses go from page 2 to 1 and then round to 6. Pet 35 is on neither, and the marker
    // reads 0 when the chosen pet is not on the page shown.
    for (const char* arrow : {"prevbty", "prevbty"}) {
        hub.h.tap(std::string("char/") + arrow);
        hub.h.tick();
        EXPECT_EQ(hub.marker("petselected"), 0) << "page " << gs.petpage;
    }
    EXPECT_EQ(gs.petpage, 6) << "previous from page 1 wraps to 6";
    EXPECT_EQ(hub.at("petthingy").frame(), 6);
    hub.h.tap("char/nextbty");
    EXPECT_EQ(gs.petpage, 1);
    EXPECT_EQ(hub.at("petthingy").frame(), 1);
}

TEST(PetPage, ThePlacementsShowThePetAsTheFigureRendererPlacesIt) {
    // What the figure shows for each placement button: 1 draws the pet in front, 2 behind, 3 draws
    // no pet, and 4 draws the pet with the body hidden.
    struct Case {
        int button;
        bool front, back, alone, body;
    };
    const Case cases[] = {
        {1, true, false, false, true},
        {2, false, true, false, true},
        {3, false, false, false, true},
        {4, false, false, true, false},
    };
    Hub hub;
    GameState& gs = hub.gs();
    hub.h.tap("rightbar/petbt");
    hub.h.tick();
    hub.h.tap("char/petbt6");
    for (const Case& c : cases) {
        gs.updatechar = 1;
        hub.h.tap("char/petposbt" + std::to_string(c.button));
        EXPECT_EQ(gs.peton[1], c.button);
        EXPECT_EQ(hub.at("petposition").frame(), c.button) << "at once";
        EXPECT_EQ(gs.updatechar, 2);
        hub.h.tick();
        EXPECT_EQ(hub.at("char/pet").visible, c.front) << c.button;
        EXPECT_EQ(hub.at("char/backpet").visible, c.back) << c.button;
        EXPECT_EQ(hub.at("char/midpet").visible, c.alone) << c.button;
        EXPECT_EQ(hub.at("char/char").visible, c.body) << c.button;
        EXPECT_EQ(gs.pet[1], 6) << "a placement keeps the pet";
        // The three pet clips all stand on the chosen pet's frame, even those hidden by this
        // placement, so switching placement needs only visibility to change.
        for (const char* clip : {"char/pet", "char/backpet", "char/midpet"}) EXPECT_EQ(hub.at(clip).frame(), 6);
    }
    // The entry shows the slot's placement and the page last shown.
    hub.h.tap("char/nextbty");
    // Leaving and coming back runs the page entry afresh. Placement 4 is left from the last case
    // and page 2 from the arrow, and both must be read back from the state.
    hub.open(kProfile);
    hub.open(kPet);
    EXPECT_EQ(hub.at("petposition").frame(), 4);
    EXPECT_EQ(hub.at("petthingy").frame(), 2);
    EXPECT_EQ(hub.label(), "Page 2/6");
}

// ---------------------------------------------------------------- profile

TEST(ProfilePage, WallpapersOnEighteenPages) {
    struct Case {
        std::int64_t page;
        int cell;
        std::int64_t value;
    };
    // Nine cells to a page: the wallpaper is (page - 1) * 9 + cell, so page 12 cell 5 gives 99 + 5
    // = 104 and page 18 cell 8 gives 153 + 8 = 161.
    const Case cases[] = {{1, 1, 1}, {1, 9, 9}, {12, 5, 104}, {17, 9, 153}, {18, 1, 154}, {18, 8, 161}};
    for (const Case& c : cases) {
        Hub hub;
        // Set before the page opens, so the entry itself has to draw from the stored page.
        hub.gs().wppage = c.page;
        hub.open(kProfile);
        hub.h.tap("char/bgbt" + std::to_string(c.cell));
        EXPECT_EQ(hub.gs().wallpaper[1], c.value) << c.page << "/" << c.cell;
        EXPECT_EQ(hub.gs().updatechar, 2);
        hub.h.tick();
        EXPECT_EQ(hub.marker("bgselected"), c.value);
        EXPECT_EQ(hub.h.clip("bgx").frame(), c.value) << "the creation background follows";
        EXPECT_EQ(hub.at("bg" + std::to_string(c.cell) + "/bgx").frame(), c.value);
    }

    Hub hub;
    GameState& gs = hub.gs();
    // 162 would be cell 9 of page 18 (153 + 9), the cell that page hides. It can be stored but not
    // tapped, and the marker still counts it as part of the page.
    gs.wallpaper[1] = 162;
    hub.open(kProfile);
    EXPECT_EQ(hub.label(), "Page 1/18");
    EXPECT_EQ(hub.marker("bgselected"), 0);
    hub.h.tap("char/prevbtw");
    hub.h.tick();
    EXPECT_EQ(hub.label(), "Page 18/18");
    EXPECT_EQ(hub.marker("bgselected"), 162) << "page 18's range runs to 162";
    // The last page offers eight wallpapers, ending at 161, so both the ninth picture and its
    // button disappear; they must return when the arrow wraps to page 1.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(hub.at("bg" + std::to_string(k)).visible, k <= 8) << k;
        EXPECT_EQ(hub.at("bgbt" + std::to_string(k)).visible, k <= 8) << k;
    }
    hub.h.tap("char/bgbt9");
    EXPECT_EQ(gs.wallpaper[1], 162) << "the hidden cell takes no tap";
    hub.h.tap("char/nextbtw");
    hub.h.tick();
    EXPECT_EQ(hub.label(), "Page 1/18");
    EXPECT_TRUE(hub.at("bg9").visible);
    EXPECT_TRUE(hub.at("bgbt9").visible);
    // 100 is the first wallpaper of page 12 (11 * 9 + 1), while page 11 ends at 99, so this pair
    // of pages catches a range that is off by one.
    gs.wallpaper[1] = 100;
    gs.wppage = 11;
    // The page is changed directly in the state here, not by a button, so the redraw has to be
    // requested by hand.
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_EQ(hub.marker("bgselected"), 0);
    gs.wppage = 12;
    gs.updatechar = 2;
    hub.h.tick();
    EXPECT_EQ(hub.marker("bgselected"), 100);
}

TEST(ProfilePage, TheRarityArrowsWrap) {
    struct Case {
        std::int64_t from;
        std::string arrow;
        std::int64_t to;
    };
    // Right goes to 1 from 6 or above and otherwise adds one; left goes to 6 from 1 or below and
    // otherwise subtracts one. Stored values outside 1-6 follow the same rule: 9 steps left to 8,
    // yet right to 1.
    const Case cases[] = {{6, "starrightbt", 1}, {1, "starleftbt", 6}, {3, "starrightbt", 4}, {3, "starleftbt", 2},
                          {0, "starrightbt", 1}, {0, "starleftbt", 6}, {9, "starleftbt", 8},  {9, "starrightbt", 1}};
    for (const Case& c : cases) {
        Hub hub;
        hub.gs().rarity[1] = c.from;
        hub.open(kProfile);
        hub.gs().updatechar = 1;
        hub.h.tap("char/" + c.arrow);
        EXPECT_EQ(hub.gs().rarity[1], c.to) << c.arrow << " from " << c.from;
        // Past the art's six frames the clip shows its last.
        EXPECT_EQ(hub.at("star/star").frame(), std::min<std::int64_t>(c.to, 6));
        EXPECT_EQ(hub.gs().updatechar, 2);
    }
}

TEST(ProfilePage, ElementsCarryTheirOwnLabels) {
    const std::vector<std::string> labels{"WATER", "WIND", "FIRE", "LIGHT", "DARKNESS", "NEUTRAL"};
    Hub hub;
    GameState& gs = hub.gs();
    hub.open(kProfile);
    for (int n = 1; n <= 6; ++n) {
        hub.h.tap("char/elementbt" + std::to_string(n));
        EXPECT_EQ(gs.element[1], n);
        EXPECT_EQ(hub.at("elementxxx").frame(), n);
        // Elements count from 1 and the list from 0, hence n - 1: element 3 reads labels[2], FIRE.
        EXPECT_EQ(hub.at("elementx").text, labels[static_cast<std::size_t>(n - 1)]) << n;
    }
    // A stored element outside 1-6 goes to the icon as it is and leaves the label.
    gs.element[1] = 0;
    // The element was written straight into the state, so the page is left and entered again to
    // make its entry read it.
    hub.open(kPet);
    hub.open(kProfile);
    EXPECT_EQ(hub.at("elementx").text, "") << "the field as the art has it";
    // The icon stands on its first frame for a stored 0, and the check after it makes sure that
    // showing the value does not correct it.
    EXPECT_EQ(hub.at("elementxxx").frame(), 1);
    EXPECT_EQ(gs.element[1], 0);
}

TEST(ProfilePage, ATypedNameSurvivesLeavingThePageAndNothingTypesIntoAFieldThatIsGone) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.namex[1] = "Ann";
    hub.open(kProfile);
    EXPECT_EQ(hub.at("namexx").text, "Ann");
    hub.type("a Lee");
    EXPECT_EQ(hub.at("namexx").text, "Anna Lee");
    EXPECT_EQ(gs.namex[1], "Ann") << "typing stores nothing yet";

    // Left by a tab: the name being typed is kept, and typing goes nowhere.
    hub.open(kPet);
    EXPECT_EQ(gs.namex[1], "Anna Lee");
    hub.type("xyz");
    EXPECT_EQ(gs.namex[1], "Anna Lee");
    // The name entry must let go of its field when the page is left, or later typing would still
    // reach a clip that no longer exists.
    EXPECT_FALSE(hub.h.game().module<NameEntry>().bound());
    hub.open(kProfile);
    EXPECT_EQ(hub.at("namexx").text, "Anna Lee");

    // Left by the editor's back button, whose save request carries it.
    hub.type("\b\b\bSun");
    hub.h.tap("char/backbt");
    EXPECT_EQ(gs.namex[1], "Anna Sun");
    EXPECT_EQ(gs.savegame, 2);
    hub.h.tick();
    hub.type("!");
    EXPECT_EQ(gs.namex[1], "Anna Sun");

    // The profile tab on the profile page: the entry refills the field from
    // the name just kept.
    hub.open(kProfile);
    // Typed but not stored when the same tab is pressed. Had the entry refilled the field before
    // keeping the text, " Ray" would be lost.
    hub.type(" Ray");
    hub.open(kProfile);
    EXPECT_EQ(hub.at("namexx").text, "Anna Sun Ray");

    // The save button stores an empty field as the empty name.
    hub.type(std::string(12, '\b'));
    hub.h.tap("char/savebt");
    EXPECT_EQ(gs.namex[1], "");
}

TEST(ProfilePage, TheNameFieldTakesWellFormedTextUpToItsLength) {
    // A max of 0 means no limit. Otherwise the limit counts characters, not bytes: with max 3, two
    // kanji leave room for one more although each takes three bytes in UTF-8.
    struct Case {
        std::string current, typed;
        int max;
        std::string result;
    };
    // Backspace removes a whole character and does nothing on an empty field; line breaks, tabs
    // and delete are dropped. Broken UTF-8 is dropped without taking its valid neighbours: the
    // stray lead byte before "(" goes and "(" stays. The rest covers an encoded surrogate, a
    // sequence cut off at the end and an overlong form. Those literals are split because a hex
    // escape would otherwise swallow a following "c" or "d" as another digit.
    const Case cases[] = {
        {"", "Zoë \"Ōkami\" 🌸", 0, "Zoë \"Ōkami\" 🌸"},
        {"abc", "defg", 5, "abcde"},
        {"日本", "語です", 3, "日本語"},
        {"Zoë", "\b", 0, "Zo"},
        {"🌸", "\b\bx", 0, "x"},
        {"", "a\nb\tc\x7f", 0, "abc"},
        {"",
         "a\xff\xc3(b\xed\xa0\x80"
         "c\xe2\x82",
         0, "a(bc"},
        {"",
         "\xc0\xaf"
         "d",
         0, "d"},
    };
    for (const Case& c : cases) EXPECT_EQ(editedText(c.current, c.typed, c.max), c.result) << c.typed;

    // The field's own limit.
    Hub hub;
    hub.gs().namex[1] = "";
    hub.open(kProfile);
    // Read from the field itself, so the test follows the art if the length changes.
    const int limit = hub.at("namexx").textSpec()->maxChars;
    ASSERT_GT(limit, 0);
    hub.type(std::string(static_cast<std::size_t>(limit) + 5, 'x'));
    EXPECT_EQ(hub.at("namexx").text, std::string(static_cast<std::size_t>(limit), 'x'));
}

TEST(ProfilePage, ANameOfQuotesAndAccentsAtFullLengthComesBackFromASave) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.namex[1] = "";
    hub.open(kProfile);
    const auto limit = static_cast<std::size_t>(hub.at("namexx").textSpec()->maxChars);
    // Seventeen characters of quotes, accents and a flower, then as many as
    // the field still takes.
    std::string name = "\"Zoë\" d'Ōkami \\ 🌸";
    // Each added letter is one character but two bytes, so a length check made in bytes would cut
    // the name short.
    for (std::size_t n = 17; n < limit; ++n) name += "é";
    hub.type(name);
    ASSERT_EQ(hub.at("namexx").text, name);
    // One more character changes nothing, which proves the name really stands at the limit.
    ASSERT_EQ(editedText(name, "x", static_cast<int>(limit)), name) << "the longest the field takes";
    hub.h.tap("char/savebt");
    hub.h.tap("char/backbt");
    hub.h.tick();
    // Overwritten in memory, so the name found after loading can only have come from the save.
    gs.namex[1] = "lost";
    hub.h.saves.restart();
    hub.h.root().gotoAndStop("loaddata");
    EXPECT_EQ(gs.namex[1], name);
}

TEST(ProfilePage, TheCardViewShowsTheStoredNameAndComesBackToThePage) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.slot = 2;
    gs.namex[2] = "Kit";
    gs.rarity[2] = 3;
    gs.element[2] = 5;
    gs.wppage = 4;
    hub.open(kProfile);
    // Left pending in the field: opening the card has to store it first, or the card would show
    // "Kit".
    hub.type("ty");
    gs.updatechar = 1;
    hub.h.tap("char/gachashowbt");
    EXPECT_EQ(gs.namex[2], "Kitty");
    EXPECT_EQ(gs.hider, 4);
    EXPECT_EQ(hub.h.stage().requests.quality, "high");
    EXPECT_EQ(hub.panel().frame(), kCardViewFrame);
    EXPECT_EQ(gs.updatechar, 1) << "no redraw";
    // The card is another frame of the same panel, not another page, so custompage stays on the
    // profile and the back button has somewhere to return to.
    EXPECT_EQ(gs.custompage, 17);
    EXPECT_EQ(hub.at("charname/charname/namex").text, "Kitty");
    EXPECT_EQ(hub.at("stars").frame(), 3);
    EXPECT_EQ(hub.at("elementxaa").frame(), 5);
    EXPECT_EQ(hub.at("spinx/spinx").frame(), 5);
    EXPECT_TRUE(hub.h.exists("char/char")) << "the card carries the figure";
    // The element's backdrop lies behind the figure, not over it.
    const auto& drawn = hub.panel().children();
    // Gives a child's place in the drawing order, where lower means further back. A name that is
    // not found gives the list's size, so the comparison relies on the figure's presence, checked
    // just above.
    const auto place = [&drawn](const std::string& name) {
        return std::find_if(drawn.begin(), drawn.end(), [&name](const auto& c) { return c->name() == name; }) -
               drawn.begin();
    };
    EXPECT_LT(place("spinx"), place("char"));
    hub.type("zz");
    EXPECT_EQ(gs.namex[2], "Kitty") << "the card takes no typing";
    // The bars follow hider on the tick, not on the tap.
    hub.h.tick();
    for (const char* bar : {"topbar", "leftbar", "rightbar", "bottombar", "extrabar"})
        EXPECT_FALSE(hub.h.clip(bar).visible) << bar;

    hub.h.tap("char/backbta");
    EXPECT_EQ(hub.panel().frame(), kProfileFrame);
    EXPECT_EQ(gs.hider, 2);
    EXPECT_EQ(hub.h.stage().requests.quality, "low");
    EXPECT_EQ(gs.updatechar, 2) << "the profile entry ran again";
    EXPECT_EQ(hub.at("namexx").text, "Kitty");
    hub.h.tick();
    EXPECT_EQ(hub.label(), "Page 4/18");
    hub.type("!");
    EXPECT_EQ(hub.at("namexx").text, "Kitty!") << "the field takes typing again";
}

// ---------------------------------------------------------------- sheet

TEST(NumbersSheet, ShowsTheSelectedCharactersNumbersAsTheyStand) {
    Hub hub;
    GameState& gs = hub.gs();
    gs.slot = 6;
    // The sheet's fields: each named like its attribute, but for the wallpaper's.
    const std::vector<std::string> fields{
        "heightx",   "skincolor",   "hair",       "haircolor",    "eyes",     "eyescolor",  "eyescolorx",
        "weapon",    "weaponcolor", "weaponx",    "weaponxcolor", "armor",    "armorcolor", "cape",
        "capecolor", "capex",       "capexcolor", "hat",          "hatcolor", "hatx",       "hatxcolor",
        "shades",    "shadescolor", "shadesx",    "shadesxcolor", "mouth",    "blush",      "eyebrows",
        "eyebrowon", "eyebrowonx",  "pose",       "pet",          "peton",    "wp"};
    // Builds the slot 6 attribute name, such as "hat6"; the field "wp" becomes "wallpaper6".
    const auto attribute = [](const std::string& field) { return (field == "wp" ? "wallpaper" : field) + "6"; };
    const auto value = [&gs, &attribute](const std::string& field) {
        return getMember(gs, attribute(field)).value_or(Value()).asInt();
    };
    // A number of its own for every field, an odd one among them.
    std::int64_t n = 1000;
    // Numbers that differ from field to field expose a sheet entry wired to the wrong attribute.
    // The assert stops on a name the member table refuses, before any text is compared.
    for (const std::string& field : fields)
        ASSERT_EQ(setMember(gs, attribute(field), Value(n++)), SetResult::Ok) << field;
    gs.hat[6] = 117;
    gs.mouth[6] = -3;
    gs.eyebrowon[6] = 2;
    gs.namex[6] = "Vel";
    hub.open(kProfile);
    // From page 1 this wraps to page 18, whose cell 8 is 161, replacing the number the loop stored
    // for the wallpaper.
    hub.h.tap("char/prevbtw");
    hub.h.tap("char/bgbt8");
    ASSERT_EQ(gs.wallpaper[6], 161);
    hub.type("ma");

    // The wallpaper tap has already changed the state, so opening the sheet is compared with the
    // values as they are now, not with fixed ones.
    const int updatechar = static_cast<int>(gs.updatechar);
    const std::int64_t hider = gs.hider;
    hub.h.sounds();
    hub.h.tap("char/numbersbt");
    EXPECT_EQ(hub.h.clip("numbers").frame(), 2);
    EXPECT_EQ(gs.updatechar, updatechar) << "opening asks for nothing else";
    EXPECT_EQ(gs.hider, hider);
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
    for (const std::string& field : fields)
        EXPECT_EQ(hub.h.clip("numbers/" + field).text, std::to_string(value(field))) << field;
    EXPECT_EQ(hub.h.clip("numbers/hat").text, "117");
    EXPECT_EQ(hub.h.clip("numbers/wp").text, "161");
    EXPECT_EQ(hub.h.clip("numbers/mouth").text, "-3");
    EXPECT_EQ(hub.h.clip("numbers/eyebrowon").text, "2");
    EXPECT_FALSE(hub.h.exists("numbers/namex"));

    // Open, it covers the screen: a tap on it reaches nothing it hides.
    const CharacterSlot under = readSlot(gs, 6);
    hub.h.sounds();
    for (const char* hidden : {"rightbar/clothesbt", "char/bgbt1", "char/starrightbt", "char/gachashowbt"}) {
        hub.h.tap(hidden);
        EXPECT_EQ(gs.custompage, kProfile) << hidden;
        EXPECT_EQ(hub.panel().frame(), kProfileFrame) << hidden;
    }
    EXPECT_EQ(readSlot(gs, 6), under);
    EXPECT_TRUE(hub.h.sounds().empty());
    EXPECT_EQ(hub.h.clip("numbers").frame(), 2);

    // Not refreshed while open; opened again, it shows the change.
    hub.h.tick();
    hub.h.tap("numbers/closebt");
    EXPECT_EQ(hub.h.clip("numbers").frame(), 1);
    EXPECT_EQ(hub.h.sounds(), std::vector<std::string>{kScreenClick});
    EXPECT_EQ(hub.at("namexx").text, "Velma") << "the name being typed is not lost";
    // Unlike a tab, the card or the save button, the sheet neither stores the pending name nor
    // clears it from the field.
    EXPECT_EQ(gs.namex[6], "Vel") << "nor stored";
    hub.open(14);
    // The third button stores weapon 4, and the sheet must show that stored number, neither the
    // button's nor the 1007 it showed before.
    hub.h.tap("char/weaponbt3");
    hub.open(kProfile);
    hub.h.tap("char/numbersbt");
    EXPECT_EQ(hub.h.clip("numbers/weapon").text, "4");
}

}  // namespace
}  // namespace kl
