/*
 * Checks how a character slot is described, loaded and overwritten. A single attribute table gives
 * each attribute its name, its place in the order and its pointers to members, and the tests walk
 * that table instead of naming fields one by one. The default characters are parsed from the
 * assets and applied to a new GameState, then compared slot by slot. The look copies are tested by
 * giving each source its own range of marker values, so every value found in the slot tells where
 * it came from. A final comparison of the whole state catches writes to anything else.
 */
#include "rules/character_slot.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "rules/game_state.h"

namespace kl {
namespace {

// Loaded on first use and shared by all tests here, so the assets are read once. It is handed out
// as const, and a test that needs changes works on its own GameState.
const DefaultCharacters& defaults() {
    static const DefaultCharacters chars = loadDefaultCharacters(KL_ASSETS);
    return chars;
}

TEST(CharacterSlot, AttributesFollowTheStoredOrder) {
    const char* order[] = {"namex",      "heightx",      "skincolor", "hair",        "haircolor", "eyes",
                           "eyescolor",  "eyescolorx",   "weapon",    "weaponcolor", "weaponx",   "weaponxcolor",
                           "armor",      "armorcolor",   "cape",      "capecolor",   "capex",     "capexcolor",
                           "hat",        "hatcolor",     "hatx",      "hatxcolor",   "shades",    "shadescolor",
                           "shadesx",    "shadesxcolor", "mouth",     "blush",       "eyebrows",  "eyebrowon",
                           "eyebrowonx", "pose",         "wallpaper", "pet",         "rarity",    "element",
                           "peton"};
    const auto& attrs = slotAttributes();
    ASSERT_EQ(std::size(order), attrs.size());
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        EXPECT_EQ(attrs[i].name, order[i]);
        // The enum value doubles as the index into the table. Code that steps through enum values
        // as numbers, as attrsBetween does, depends on this.
        EXPECT_EQ(static_cast<std::size_t>(attrs[i].attr), i);
        // The pet, its switch and the name have no numeric import member. For the two pet
        // attributes this is what keeps an import from changing them; the name is text and is
        // carried separately.
        const bool noImport =
            attrs[i].attr == SlotAttr::pet || attrs[i].attr == SlotAttr::peton || attrs[i].attr == SlotAttr::namex;
        EXPECT_EQ(attrs[i].importMember == nullptr, noImport) << order[i];
    }
}

TEST(CharacterSlot, ANewGameShowsSlotOneAsDesigned) {
    GameState gs;
    applyDefaultCharacters(gs, defaults());
    struct Case {
        const char* what;
        std::int64_t got, want;
    };
    // A sample of values spread over the slots, written out by hand. The loop further down
    // compares the state with the loaded data, so it would not notice if the data itself were
    // changed; these lines do.
    const Case cases[] = {
        {"heightx1", gs.heightx[1], 1},
        {"hair1", gs.hair[1], 2},
        {"haircolor1", gs.haircolor[1], 9},
        {"weapon1", gs.weapon[1], 3},
        {"weaponx1", gs.weaponx[1], 2},
        {"weaponxcolor1", gs.weaponxcolor[1], 3},
        {"pet1", gs.pet[1], 1},
        {"peton1", gs.peton[1], 1},
        {"rarity1", gs.rarity[1], 6},
        {"element1", gs.element[1], 6},
        {"hair5", gs.hair[5], 144},
        {"weapon8", gs.weapon[8], 69},
        {"pose4", gs.pose[4], 59},
        {"eyebrowonx3", gs.eyebrowonx[3], 2},
        {"capex11", gs.capex[11], 1},
        {"pet11", gs.pet[11], 11},
        {"pet12", gs.pet[12], 12},
        {"capexcolor8", gs.capexcolor[8], 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(gs.namex[1], "Character Name");

    std::set<std::string> names;
    for (std::int64_t s = 1; s <= kSlotCount; ++s) {
        EXPECT_FALSE(gs.namex[s].empty()) << s;
        // Inserting into the set fails for a name already seen, so each of the default names must
        // be different.
        EXPECT_TRUE(names.insert(gs.namex[s]).second) << gs.namex[s];
        // Slots count from 1 and the loaded list from 0, hence the shift by one.
        EXPECT_EQ(readSlot(gs, s), defaults()[static_cast<std::size_t>(s - 1)]) << s;
    }
}

TEST(CharacterSlot, DefaultCharactersStayInsideTheEditorsValues) {
    for (std::size_t s = 0; s < defaults().size(); ++s)
        for (const SlotAttribute& a : slotAttributes()) {
            // The name has no numeric field and therefore no range to compare.
            if (!a.field) continue;
            const std::int64_t v = defaults()[s].*a.field;
            // Slot 11's second cape layer is 1 by design, below the editor's values.
            const bool designedOutlier = s + 1 == 11 && a.attr == SlotAttr::capex;
            // The outlier must really lie outside the domain. If that value or the domain changes
            // so that it fits, this check fails and the exception has to be removed.
            EXPECT_EQ(a.domain.contains(v), !designedOutlier) << "slot " << s + 1 << " " << a.name << " = " << v;
        }
}

TEST(CharacterSlot, EditorDomainsKeepTheGapsBetweenSets) {
    const auto& hair = slotAttribute(SlotAttr::hair).domain;
    // A domain is a set of runs rather than one range from lowest to highest. For hair, 100 and
    // 102 are allowed while 101 between them is not, so a plain minimum and maximum test would
    // accept values the editor doesn't offer.
    EXPECT_FALSE(hair.contains(1));
    EXPECT_TRUE(hair.contains(100));
    EXPECT_FALSE(hair.contains(101));
    EXPECT_TRUE(hair.contains(102));
    EXPECT_FALSE(hair.contains(169));
    EXPECT_FALSE(slotAttribute(SlotAttr::armor).domain.contains(82));
    EXPECT_TRUE(slotAttribute(SlotAttr::armor).domain.contains(165));
    EXPECT_FALSE(slotAttribute(SlotAttr::eyebrowon).domain.contains(0));
    EXPECT_FALSE(slotAttribute(SlotAttr::eyebrowon).domain.contains(3));
    EXPECT_TRUE(slotAttribute(SlotAttr::namex).domain.freeText);
}

TEST(CharacterSlot, BadCharacterDataIsRefusedWithItsReason) {
    // One complete character that parses. Each faulty text below is derived from it by a single
    // change, so a refusal can only come from that change.
    const std::string good = R"({"namex":"A","heightx":1,"skincolor":1,"hair":2,"haircolor":1,
      "eyes":1,"eyescolor":1,"eyescolorx":1,"weapon":2,"weaponcolor":1,"weaponx":2,
      "weaponxcolor":1,"armor":2,"armorcolor":1,"cape":2,"capecolor":1,"capex":2,"capexcolor":1,
      "hat":2,"hatcolor":1,"hatx":2,"hatxcolor":1,"shades":2,"shadescolor":1,"shadesx":2,
      "shadesxcolor":1,"mouth":1,"blush":1,"eyebrows":1,"eyebrowon":1,"eyebrowonx":1,"pose":1,
      "wallpaper":1,"pet":1,"rarity":1,"element":1,"peton":1})";
    // Builds count - 1 copies of the first text followed by the last one. The faulty character is
    // thus placed at the very end, which shows that the parser checks the whole list and not just
    // its start.
    const auto doc = [](const std::string& one, int count, const std::string& last) {
        std::string out = R"({"characters":[)";
        for (int i = 0; i < count - 1; ++i) out += one + ",";
        return out + last + "]}";
    };
    // The unchanged text has to pass first; otherwise the refusals below would prove nothing.
    EXPECT_NO_THROW(parseDefaultCharacters(doc(good, 12, good)));

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        // The text to replace must occur exactly as written, because replace throws when find has
        // no match. The closing quote in the key keeps hair from matching haircolor.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* why;
        std::string text;
    };
    const Case bad[] = {
        {"eleven characters", doc(good, 11, good)},
        {"missing attribute", doc(good, 12, replaced(R"("peton":1)", R"("petonn":1)"))},
        {"text for a number", doc(good, 12, replaced(R"("hair":2)", R"("hair":"2")"))},
        {"real for a number", doc(good, 12, replaced(R"("hair":2)", R"("hair":2.5)"))},
        {"number for the name", doc(good, 12, replaced(R"("namex":"A")", R"("namex":1)"))},
        {"not json", "{"},
        {"no list", R"({"chars":[]})"},
    };
    for (const Case& c : bad) EXPECT_THROW(parseDefaultCharacters(c.text), std::runtime_error) << c.why;
}

TEST(CharacterLook, EachShortNameMapsToOneSlotAttribute) {
    const auto& fields = lookFields();
    // The 37 slot attributes less wallpaper, rarity and element, which a look does not carry.
    ASSERT_EQ(fields.size(), 34u);
    std::set<std::string_view> names;
    std::set<SlotAttr> attrs;
    for (const LookField& f : fields) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        EXPECT_TRUE(attrs.insert(f.attr).second) << f.name;
        EXPECT_NE(f.attr, SlotAttr::wallpaper);
        EXPECT_NE(f.attr, SlotAttr::rarity);
        EXPECT_NE(f.attr, SlotAttr::element);
    }
    // The pairs follow the order of the slot attributes, with the three left out skipped. The loop
    // below compares by position, so a new field has to be added at the same place in both lists.
    const std::pair<std::string_view, std::string_view> mapping[] = {
        {"na", "namex"},     {"he", "heightx"},      {"sk", "skincolor"},  {"hz", "hair"},
        {"hx", "haircolor"}, {"ey", "eyes"},         {"ec", "eyescolor"},  {"eb", "eyescolorx"},
        {"wa", "weapon"},    {"wc", "weaponcolor"},  {"wb", "weaponx"},    {"wd", "weaponxcolor"},
        {"ar", "armor"},     {"ac", "armorcolor"},   {"ca", "cape"},       {"cc", "capecolor"},
        {"cb", "capex"},     {"cd", "capexcolor"},   {"ha", "hat"},        {"hc", "hatcolor"},
        {"hb", "hatx"},      {"hd", "hatxcolor"},    {"sa", "shades"},     {"sc", "shadescolor"},
        {"sb", "shadesx"},   {"sd", "shadesxcolor"}, {"mo", "mouth"},      {"bl", "blush"},
        {"br", "eyebrows"},  {"ba", "eyebrowon"},    {"bb", "eyebrowonx"}, {"po", "pose"},
        {"pe", "pet"},       {"ps", "peton"},
    };
    ASSERT_EQ(std::size(mapping), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, mapping[i].first);
        EXPECT_EQ(slotAttribute(fields[i].attr).name, mapping[i].second) << mapping[i].first;
    }

    GameState gs;
    // Sets the first field, one from the middle and the last, then reads the whole look back.
    // Comparing complete looks also covers the fields left at their defaults.
    CharacterLook look;
    look.na = "Rival";
    look.hz = 77;
    look.ps = 4;
    setOpponentLook(gs, look);
    EXPECT_EQ(gs.na, "Rival");
    EXPECT_EQ(gs.hz, 77);
    EXPECT_EQ(gs.ps, 4);
    EXPECT_EQ(opponentLook(gs), look);
}

// The edited slot's attributes hold 500 + their index (heightx 1 .. peton 36),
// the look values 900 + the index of their attribute, the import buffer 700 + it.
CharacterLook lookMarkers() {
    CharacterLook look;
    look.na = "Look";
    int i = 0;
    for (const LookField& f : lookFields())
        if (f.field) look.*f.field = 900 + ++i;
    return look;
}

// One way of overwriting the current slot, with what it is expected to change. The function
// pointer accepts only lambdas that capture nothing, so each case gets all it needs from the state
// passed in.
struct CopyCase {
    const char* rule;
    void (*apply)(GameState&);
    bool writesName;
    std::set<SlotAttr> written;  // besides namex and pose
    std::int64_t pose;           // 0: pose unchanged
    bool source900;              // values from the look (else from the import buffer)
    bool requestsSave;
};

// Both ends are included. It relies on the enum values being consecutive and in stored order.
std::set<SlotAttr> attrsBetween(SlotAttr from, SlotAttr to) {
    std::set<SlotAttr> out;
    for (int a = static_cast<int>(from); a <= static_cast<int>(to); ++a) out.insert(static_cast<SlotAttr>(a));
    return out;
}

TEST(LookCopies, WriteTheirAttributesOfTheCurrentSlotAndNeverThePet) {
    std::set<SlotAttr> importSet = attrsBetween(SlotAttr::heightx, SlotAttr::element);
    // The import reaches further than a look does: wallpaper, rarity and element are taken too.
    // Pet is removed because it must stay, and pose because each case states its expected value
    // separately.
    importSet.erase(SlotAttr::pet);
    importSet.erase(SlotAttr::pose);
    // Pose shows the difference between the sources: copying the opponent takes over 931 and the
    // import 731, while both presets set it to 1 whatever the look holds. The random preset also
    // keeps the slot's own name.
    const CopyCase cases[] = {
        {"copy opponent", [](GameState& gs) { copyOpponentToSlot(gs); }, true,
         attrsBetween(SlotAttr::heightx, SlotAttr::eyebrowonx), 900 + 31, true, false},
        {"preset", [](GameState& gs) { applyPreset(gs, lookMarkers()); }, true,
         attrsBetween(SlotAttr::heightx, SlotAttr::eyebrowonx), 1, true, false},
        {"random preset", [](GameState& gs) { applyRandomPreset(gs, lookMarkers()); }, false,
         attrsBetween(SlotAttr::heightx, SlotAttr::eyebrowonx), 1, true, false},
        {"import", [](GameState& gs) { applyImport(gs); }, true, importSet, 700 + 31, false, true},
    };
    for (const CopyCase& c : cases) {
        GameState gs;
        applyDefaultCharacters(gs, defaults());
        gs.slot = 3;
        gs.updatechar = 1;
        gs.savegame = 1;
        gs.namex[3] = "Mine";
        int i = 0;
        for (const SlotAttribute& a : slotAttributes())
            if (a.member) (gs.*a.member)[3] = 500 + ++i;
        setOpponentLook(gs, lookMarkers());
        gs.xnamex = "Imported";
        i = 0;
        for (const SlotAttribute& a : slotAttributes()) {
            if (!a.member) continue;
            // Counted before the import member is checked, so that attributes without one still
            // use up their number. Otherwise everything after pet would be off by one from the
            // slot's markers.
            ++i;
            if (a.importMember) gs.*a.importMember = 700 + i;
        }
        // Taken once all markers are in place and before the copy runs, so any difference found
        // later was caused by the copy.
        GameState before = gs;

        c.apply(gs);

        EXPECT_EQ(gs.updatechar, 2) << c.rule;
        EXPECT_EQ(gs.savegame, c.requestsSave ? 2 : 1) << c.rule;
        EXPECT_EQ(gs.namex[3], c.writesName ? (c.source900 ? "Look" : "Imported") : "Mine") << c.rule;
        i = 0;
        for (const SlotAttribute& a : slotAttributes()) {
            if (!a.member) continue;
            ++i;
            const std::int64_t got = (gs.*a.member)[3];
            if (a.attr == SlotAttr::pose) {
                EXPECT_EQ(got, c.pose) << c.rule;
            } else if (c.written.count(a.attr)) {
                // Look values and the import buffer both follow the attribute order.
                EXPECT_EQ(got, (c.source900 ? 900 : 700) + i) << c.rule << " " << a.name;
            } else {
                EXPECT_EQ(got, 500 + i) << c.rule << " " << a.name << " must stay";
            }
        }
        // The look does carry pet values, here 932 and 933, so finding the slot's own markers
        // shows that they were deliberately left out of the copy.
        EXPECT_EQ(gs.pet[3], 500 + 33) << c.rule;
        EXPECT_EQ(gs.peton[3], 500 + 36) << c.rule;

        // Nothing else moved: put the slot and the flags back and compare whole.
        writeSlot(gs, 3, readSlot(before, 3));
        gs.updatechar = before.updatechar;
        gs.savegame = before.savegame;
        EXPECT_EQ(gs, before) << c.rule;
    }
}

TEST(LookCopies, ASlotOutsideTheTwelveTakesNoWrite) {
    // The values next to the valid range of 1 to 12 on either side, and a negative one that would
    // index before the start of the arrays.
    for (const std::int64_t slot : {0, 13, -1}) {
        GameState gs;
        applyDefaultCharacters(gs, defaults());
        gs.slot = slot;
        const GameState before = gs;
        copyOpponentToSlot(gs);
        applyPreset(gs, lookMarkers());
        applyRandomPreset(gs, lookMarkers());
        applyImport(gs);
        // The two request flags are left out of the comparison, so this test says nothing about
        // whether a refused copy sets them.
        gs.updatechar = before.updatechar;
        gs.savegame = before.savegame;
        EXPECT_EQ(gs, before) << slot;
    }
}

}  // namespace
}  // namespace kl
