/*
 * Runs the rules code for number text, named access to the game state and the saved defaults
 * against fixed expectations. Data goes in through plain fields or through setMember with a text
 * name and is often read back by the other route, so the two check each other. The saved-key tests
 * pin the position, kind and default of entries in one ordered list, and the last test walks the
 * member table to see what a reset or a boot changes. Tests that need the default characters share
 * one loaded copy, and the random draw is passed in as a function so that a test can fix its
 * result.
 */
#include "rules/game_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "rules/add_comma.h"
#include "rules/character_slot.h"
#include "rules/member_table.h"
#include "rules/saved_registry.h"

namespace kl {
namespace {

// A number is cut toward zero, reduced modulo 2^32 and then grouped in threes. So -1.5 becomes -1
// and wraps to 4294967295, while -0.5 becomes 0 and gives the same text as 0. 4294967296 + 1005
// loses the full 2^32 and prints as 1,005. NaN and infinity have no such remainder and give the
// same text as 0.
TEST(AddComma, FormatsThe32BitUnsignedValueOfItsArgument) {
    struct Case {
        double in;
        const char* out;
    };
    const Case cases[] = {
        {0, ""},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {1010, "1,010"},
        {12345, "12,345"},
        {1000000, "1,000,000"},
        {1000005, "1,000,005"},
        {2051214950, "2,051,214,950"},
        {4294967295.0, "4,294,967,295"},
        {-1, "4,294,967,295"},
        {12.9, "12"},
        {-0.5, ""},
        {-1.5, "4,294,967,295"},
        {4294967296.0, ""},
        {4294967296.0 + 1005, "1,005"},
        {1e20, "1,661,992,960"},  // 1e20 mod 2^32
        {std::nan(""), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(addComma(c.in), c.out) << c.in;
}

// Integers and Value arguments must follow the same rule as doubles: 4294967296 + 12345 comes out
// as 12,345, and a Value holding 12.9 is cut to 12.
TEST(AddComma, WholeNumbersAndValuesWrapTheSameWay) {
    EXPECT_EQ(addComma(std::int64_t{-1}), "4,294,967,295");
    EXPECT_EQ(addComma(std::int64_t{4294967296} + 12345), "12,345");
    EXPECT_EQ(addComma(12345), "12,345");  // plain int
    EXPECT_EQ(addComma(Value(std::int64_t{1000})), "1,000");
    EXPECT_EQ(addComma(Value(12.9)), "12");
    EXPECT_EQ(addComma(Value("1000")), "");  // a text is not a number
    EXPECT_EQ(addComma(Value()), "");
}

// The field xp and the indexed family xpN are separate storage, though by name they differ only in
// the number at the end. Different values on both sides expose a write that lands in the wrong
// one: after xp = 500 and xp1 = 9, both numbers must still be there.
TEST(GameState, BareNamesAreMembersOfTheirOwn) {
    GameState gs;
    gs.xp = 500;
    gs.c = 0.75;
    gs.hp = 40;
    gs.elementpick = 3;
    EXPECT_EQ(gs.xpN[1], 0);
    EXPECT_EQ(gs.cN[1], 0);
    EXPECT_EQ(gs.hpN[1], 0);
    EXPECT_EQ(gs.elementpickN[1], 0);

    ASSERT_EQ(setMember(gs, "xp1", Value(9)), SetResult::Ok);
    ASSERT_EQ(setMember(gs, "c1", Value(4)), SetResult::Ok);
    EXPECT_EQ(gs.xp, 500);
    EXPECT_EQ(gs.c, 0.75);
    EXPECT_EQ(gs.xpN[1], 9);
    EXPECT_EQ(gs.cN[1], 4);
    EXPECT_EQ(getMember(gs, "xp"), Value(std::int64_t{500}));
    EXPECT_EQ(getMember(gs, "c"), Value(0.75));
    EXPECT_EQ(getMember(gs, "xpneed"), Value(std::int64_t{0}));
    ASSERT_EQ(setMember(gs, "xpneed7", Value(3)), SetResult::Ok);
    EXPECT_EQ(gs.xpneedN[7], 3);
    EXPECT_EQ(gs.xpneed, 0);
}

TEST(GameState, AnIndexOutsideAFamilyReadsAsZeroAndTakesNoWrite) {
    GameState gs;
    applyBootDefaults(gs);
    const GameState before = gs;
    // For hair the nearest misses are 0 and 13. The two int64 extremes catch index arithmetic that
    // would overflow before the range check.
    const std::int64_t outside[] = {
        0, -1, 13, 99, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    for (const std::int64_t i : outside) {
        gs.hair[i] = 5;
        gs.namex[i] = "lost";
        // The compound form reads and writes through the same bad index, so a 5 kept from the
        // plain assignment would show up as 6 in the next check.
        gs.hair[i] += 1;
        EXPECT_EQ(gs.hair[i], 0) << i;
        EXPECT_EQ(gs.namex[i], "") << i;
        // Past the 120 pets, without leaving the index range.
        EXPECT_EQ(std::as_const(gs).cN[i < 0 ? i : i / 2 + 1000], 0);
        // find reports a miss as a null pointer, where the index operator reports it as zero.
        EXPECT_EQ(gs.hair.find(i), nullptr);
    }
    // o4-o12, o17 and o20 are not part of the o family; o17 is its own member.
    for (const std::int64_t i : {4, 12, 17, 20, 31}) {
        // Index 17 goes through the o array here and must not reach the separate member o17.
        gs.o[i] = 8;
        EXPECT_EQ(gs.o[i], 0) << i;
    }
    // Comparing whole states catches a write that looked dropped but landed in some other member.
    EXPECT_EQ(gs, before);
    gs.o[13] = 8;
    EXPECT_EQ(gs.o[13], 8);
}

// Names must match exactly: hair03 is refused although 3 is a valid index, Hair3 fails on its
// case, and c0 and c121 lie just outside 1 to 120. The bare c is Real while c57 is Int, so a
// family and its bare name need entries of their own.
TEST(MemberTable, ReachesEveryMemberByItsComposedNameOnly) {
    struct Case {
        const char* name;
        MemberKind kind;
    };
    const Case found[] = {
        {"hair3", MemberKind::Int},
        {"c57", MemberKind::Int},
        {"c", MemberKind::Real},
        {"xp", MemberKind::Int},
        {"xp120", MemberKind::Int},
        {"o17", MemberKind::IntOrText},
        {"o1", MemberKind::Int},
        {"o30", MemberKind::Int},
        {"mapx", MemberKind::Int},
        {"namex12", MemberKind::Text},
        {"petname120", MemberKind::Text},
        {"scale5", MemberKind::Real},
        {"statmultipler", MemberKind::Real},
        {"saveslot1", MemberKind::IntOrText},
        {"cape2", MemberKind::Int},
        {"na", MemberKind::Text},
        {"redeemtickets2", MemberKind::Int},
        {"xnamex", MemberKind::Text},
        {"catgetrate10", MemberKind::Int},
        {"elementpick5", MemberKind::Int},
    };
    for (const Case& c : found) {
        const MemberInfo* m = findMember(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->kind, c.kind) << c.name;
    }
    for (const char* name : {"hair0", "hair13", "hair03", "o4", "o20", "c0", "c121", "", "Hair3", "save1", "myChannel",
                             "myChannel2", "adRequest", "ii", "elementpick6"})
        EXPECT_EQ(findMember(name), nullptr) << name;

    // insert gives false in second for a name already present, so a duplicate table entry fails
    // here, which a lookup by name would not reveal.
    std::set<std::string> names;
    for (const MemberInfo& m : members()) EXPECT_TRUE(names.insert(m.name).second) << m.name;
}

// Decision: Whole numbers that come in are bounded (docs/decisions.md).
TEST(MemberTable, SetConvertsByTheMembersKindOrWritesNothing) {
    const double nan = std::nan("");
    const std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
    const std::int64_t minInt = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        Value in;
        SetResult result;
        Value stored;  // read back; ignored unless Ok
    };
    // A text has to fit a 64-bit integer before the bound applies: "9223372036854775807" fits and
    // is stored as kWholeLimit, while "99999999999999999999" does not fit and is rejected. The
    // real 1e30 is simply bounded. An empty Value is rejected by the Int and Text members tried
    // here but stored by saveslot1.
    const Case cases[] = {
        {"hair3", Value(5), SetResult::Ok, Value(5)},
        {"hair3", Value(12.9), SetResult::Ok, Value(12)},
        {"hair3", Value(-12.9), SetResult::Ok, Value(-12)},
        // Whole numbers that come in by name are bounded to +-2^53.
        {"hair3", Value(1e30), SetResult::Ok, Value(kWholeLimit)},
        {"hair3", Value(-1e30), SetResult::Ok, Value(-kWholeLimit)},
        {"hair3", Value(maxInt), SetResult::Ok, Value(kWholeLimit)},
        {"hair3", Value(minInt), SetResult::Ok, Value(-kWholeLimit)},
        {"hair3", Value(kWholeLimit - 1), SetResult::Ok, Value(kWholeLimit - 1)},
        {"hair3", Value("9223372036854775807"), SetResult::Ok, Value(kWholeLimit)},
        {"o1", Value("-9007199254740993"), SetResult::Ok, Value(-kWholeLimit)},
        {"hair3", Value("42"), SetResult::Ok, Value(42)},
        {"hair3", Value("-7"), SetResult::Ok, Value(-7)},
        {"hair3", Value("12.5"), SetResult::Rejected, {}},
        {"hair3", Value(" 4"), SetResult::Rejected, {}},
        {"hair3", Value("abc"), SetResult::Rejected, {}},
        {"hair3", Value(""), SetResult::Rejected, {}},
        {"hair3", Value("99999999999999999999"), SetResult::Rejected, {}},
        {"hair3", Value(nan), SetResult::Rejected, {}},
        {"hair3", Value(), SetResult::Rejected, {}},
        {"namex3", Value("Bo"), SetResult::Ok, Value("Bo")},
        {"namex3", Value(5), SetResult::Ok, Value("5")},
        {"namex3", Value(2.5), SetResult::Ok, Value("2.5")},
        {"namex3", Value(), SetResult::Rejected, {}},
        {"scale1", Value(1.5), SetResult::Ok, Value(1.5)},
        {"scale1", Value(2), SetResult::Ok, Value(2.0)},
        {"scale1", Value("0.25"), SetResult::Ok, Value(0.25)},
        {"scale1", Value("x"), SetResult::Rejected, {}},
        {"o17", Value("Welcome to my profile!"), SetResult::Ok, Value("Welcome to my profile!")},
        {"o17", Value(3), SetResult::Ok, Value(3)},
        {"o17", Value(2.7), SetResult::Ok, Value(2)},
        {"o17", Value(maxInt), SetResult::Ok, Value(kWholeLimit)},
        {"saveslot1", Value(minInt), SetResult::Ok, Value(-kWholeLimit)},
        {"saveslot1", Value(), SetResult::Ok, Value()},
        {"nosuchmember", Value(1), SetResult::NotFound, {}},
        {"hair13", Value(1), SetResult::NotFound, {}},
    };
    for (const Case& c : cases) {
        GameState gs;
        // With 7 in place beforehand, the row that stores an empty Value in saveslot1 cannot pass
        // on a write that did nothing.
        gs.saveslot1 = Value(7);
        const GameState before = gs;
        EXPECT_EQ(setMember(gs, c.name, c.in), c.result) << c.name << " <- " << c.in.asText();
        // Any result other than Ok must leave the whole state equal to the copy, so a refused
        // write cannot have changed a part of it.
        if (c.result == SetResult::Ok)
            EXPECT_EQ(getMember(gs, c.name), c.stored) << c.name << " <- " << c.in.asText();
        else
            EXPECT_EQ(gs, before) << c.name << " <- " << c.in.asText();
    }
}

// Takes the place of the random draw and picks the low end, so drawn defaults can be compared
// exactly.
std::int64_t lowest(std::int64_t lo, std::int64_t) { return lo; }

// The static local loads the characters on the first call and hands out the same object
// afterwards, so the load runs once per test process and the reference stays valid between tests.
const DefaultCharacters& defaults() {
    static const DefaultCharacters chars = loadDefaultCharacters(KL_ASSETS);
    return chars;
}

TEST(SavedKeys, ListsThe759KeysInTheWritersOrder) {
    const auto& keys = savedKeys();
    // ASSERT and not EXPECT, because the fixed positions below index into the list.
    ASSERT_EQ(keys.size(), 759u);
    struct Spot {
        std::size_t at;
        const char* name;
    };
    // Each of the twelve slots takes 37 keys in a row: namex1 stands at 55 and namex2 at 92, so
    // peton12 closes the block at 55 + 12 * 37 - 1 = 498. The seven keys o13 to o19 start at 502,
    // and o21 follows directly at 509.
    const Spot spots[] = {
        {0, "saveslot1"},   {1, "firsttime"},    {2, "accountx"},   {3, "passx"},   {4, "slot"},      {5, "studiobg"},
        {6, "studioslot1"}, {12, "studioscene"}, {38, "chattext1"}, {44, "arena1"}, {48, "xp"},       {54, "tutorial"},
        {55, "namex1"},     {56, "heightx1"},    {91, "peton1"},    {92, "namex2"}, {498, "peton12"}, {499, "o1"},
        {502, "o13"},       {506, "o17"},        {509, "o21"},      {514, "o26"},   {518, "o30"},     {519, "c1"},
        {529, "c11"},       {638, "c120"},       {639, "xp1"},      {758, "xp120"},
    };
    for (const Spot& s : spots) EXPECT_EQ(keys[s.at].name, s.name) << s.at;

    std::set<std::string> names;
    for (const SavedKey& k : keys) {
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        ASSERT_NE(k.member, nullptr) << k.name;
        EXPECT_EQ(k.member->name, k.name);
        // The lookup must return the list entry itself and not a copy, hence the comparison of
        // addresses.
        EXPECT_EQ(findSavedKey(k.name), &k);
        EXPECT_EQ(k.secret, k.name == "passx") << k.name;
        EXPECT_EQ(k.transferred, k.name != "saveslot1") << k.name;
        // Texts are passx, chattext and namex; o17 and saveslot1 keep what they hold.
        const bool text = k.name == "passx" || k.name.starts_with("chattext") || k.name.starts_with("namex");
        const bool either = k.name == "o17" || k.name == "saveslot1";
        const MemberKind expected = text ? MemberKind::Text : either ? MemberKind::IntOrText : MemberKind::Int;
        EXPECT_EQ(k.kind, expected) << k.name;
    }
    // mapx is a member that findMember knows, yet it is not saved. Being a member does not make a
    // name a saved key.
    EXPECT_EQ(findSavedKey("mapx"), nullptr);
    EXPECT_EQ(findSavedKey("petname1"), nullptr);
}

TEST(SavedKeys, TheTransferSetIsTheSameListLessSaveslot1) {
    const auto transfer = transferKeys();
    ASSERT_EQ(transfer.size(), 758u);
    // Equal addresses show that the transfer set is a window onto savedKeys from index 1 on. This
    // works only while saveslot1 stays the first key; moved elsewhere, it would fall inside the
    // window.
    EXPECT_EQ(&transfer.front(), &savedKeys()[1]);
    EXPECT_EQ(&transfer.back(), &savedKeys().back());
    for (const SavedKey& k : transfer) EXPECT_NE(k.name, "saveslot1");
}

TEST(SavedDefaults, ANewGameOwnsPetsOneToTenAndDrawsAnAccountNumber) {
    GameState gs;
    gs.saveslot1 = Value("from the store");
    std::int64_t drawLo = 0, drawHi = 0;
    int draws = 0;
    std::mt19937 rng(42);
    // The lambda records the bounds it is asked for. uniform_int_distribution includes both ends,
    // so 999999998 can itself be drawn, and the fixed seed keeps the run repeatable.
    applySavedDefaults(gs, defaults(), [&](std::int64_t lo, std::int64_t hi) {
        ++draws;
        drawLo = lo;
        drawHi = hi;
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    });
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(drawLo, 100000000);
    EXPECT_EQ(drawHi, 999999998);
    EXPECT_GE(gs.accountx, 100000000);
    EXPECT_LE(gs.accountx, 999999998);
    // In cN, 0 marks a pet that is owned and -1 one that is not. xpN starts at 0 in both cases.
    for (std::int64_t i = 1; i <= 120; ++i) {
        EXPECT_EQ(gs.cN[i], i <= 10 ? 0 : -1) << i;
        EXPECT_EQ(gs.xpN[i], 0) << i;
    }
    EXPECT_EQ(gs.saveslot1, Value("from the store"));  // no default of its own
    EXPECT_EQ(gs.o17, Value(1));
    EXPECT_TRUE(gs.o17.isInt());
    EXPECT_FALSE(gs.passx.empty());
    EXPECT_EQ(gs.chattext[4], "You're looking good today~");
    EXPECT_EQ(gs.chatbubble[5], 10);
    EXPECT_EQ(gs.qualityset, 2);
    EXPECT_EQ(gs.tutorial, 1);
    EXPECT_EQ(gs.firsttime, 1);
    EXPECT_EQ(gs.o[3], 0);
    EXPECT_EQ(gs.o[16], 1);
    EXPECT_EQ(gs.o[25], 0);
    EXPECT_EQ(gs.o[26], 1);
    EXPECT_EQ(gs.namex[1], "Character Name");

    // The low bound must arrive in accountx unchanged, with no offset added after the draw.
    GameState edge;
    applySavedDefaults(edge, defaults(), lowest);
    EXPECT_EQ(edge.accountx, 100000000);
}

// The keys outside the twelve slots, in the writer's order, with their defaults.
TEST(SavedDefaults, EveryKeyOutsideTheSlotsInOrderWithItsDefault) {
    struct Run {
        const char* prefix;  // a single key when from is 0
        int from, to;
        Value value;
    };
    const Run head[] = {
        {"slot", 0, 0, 1},
        {"studiobg", 0, 0, 1},
        {"studioslot", 1, 6, 0},
        {"studioscene", 0, 0, 1},
        {"poseon", 0, 0, 1},
        {"posehide", 0, 0, 1},
        {"studioamount", 0, 0, 1},
        {"charflip", 1, 6, 1},
        {"totalpulls", 1, 6, 0},
        {"totalwins", 0, 0, 0},
        {"totalloses", 0, 0, 0},
        {"namedisplay", 0, 0, 1},
        {"chatdisplay", 0, 0, 1},
        {"chatbubble1", 0, 0, 1},
        {"chatbubble2", 0, 0, 1},
        {"chatbubble3", 0, 0, 2},
        {"chatbubble4", 0, 0, 3},
        {"chatbubble5", 0, 0, 10},
        {"chatbubble6", 0, 0, 3},
        {"chattext1", 0, 0, "Hi!"},
        {"chattext2", 0, 0, "Wow..."},
        {"chattext3", 0, 0, "Hey everyone!"},
        {"chattext4", 0, 0, "You're looking good today~"},
        {"chattext5", 0, 0, "Let's battle!"},
        {"chattext6", 0, 0, "Please notice me..."},
        {"arena", 1, 4, 1},
        {"xp", 0, 0, 0},
        {"qualityset", 0, 0, 2},
        {"mutemusic", 0, 0, 1},
        {"mutesfx", 0, 0, 1},
        {"lag", 0, 0, 1},
        {"claimarena", 0, 0, 1},
        {"tutorial", 0, 0, 1},
    };
    const Run tail[] = {
        {"o", 1, 3, 0},   {"o", 13, 19, 1}, {"o", 21, 21, 1},   {"o", 22, 25, 0},
        {"o", 26, 30, 1}, {"c", 1, 10, 0},  {"c", 11, 120, -1}, {"xp", 1, 120, 0},
    };
    // The parameter is auto because head and tail are arrays of different lengths. {"o", 13, 19,
    // 1} expands to o13 up to o19, each with the value 1. Without the r.from > 0 test in the loop,
    // a single key such as slot would also produce slot0.
    const auto expand = [](const auto& runs) {
        std::vector<std::pair<std::string, Value>> out;
        for (const Run& r : runs) {
            if (r.from == 0) out.emplace_back(r.prefix, r.value);
            for (int i = r.from; r.from > 0 && i <= r.to; ++i) out.emplace_back(r.prefix + std::to_string(i), r.value);
        }
        return out;
    };
    const auto& keys = savedKeys();
    // Returns the position after the last key compared, so the caller can see that a block ends
    // where the next one should begin. The size test comes first because keys[at] past the end
    // would be undefined.
    const auto check = [&](const std::vector<std::pair<std::string, Value>>& want, std::size_t at) -> std::size_t {
        for (const auto& [name, value] : want) {
            if (at >= keys.size()) return at;
            EXPECT_EQ(keys[at].name, name) << at;
            EXPECT_EQ(savedDefault(keys[at], defaults(), lowest), value) << name;
            ++at;
        }
        return at;
    };
    // saveslot1, firsttime, accountx and passx lead; the 444 slot keys come between.
    EXPECT_EQ(check(expand(head), 4), 55u);
    // The tail expands to 20 o keys, 120 c keys and 120 xp keys, so 499 + 260 = 759 must be the
    // end of the list.
    EXPECT_EQ(check(expand(tail), 55 + 444), keys.size());
}

// Sets every member to a value no default or boot value uses.
void fillWithMarkers(GameState& gs) {
    for (const MemberInfo& m : members()) {
        // IntOrText members get the text marker as well, so a default that writes a number there
        // shows up as a change.
        const Value marker = m.kind == MemberKind::Real  ? Value(7.25)
                             : m.kind == MemberKind::Int ? Value(777777)
                                                         : Value("marker");
        // ASSERT_EQ returns from the enclosing function, which therefore has to be void. It ends
        // this helper alone; the calling test goes on.
        ASSERT_EQ(writeMember(gs, m, marker), SetResult::Ok) << m.name;
    }
}

// A reset runs the saved defaults but not the boot, so each must keep to its own members.
TEST(SavedDefaults, TouchOnlySavedMembersAndTheBootTouchesNone) {
    std::set<std::string> saved;
    for (const SavedKey& k : savedKeys()) saved.insert(k.name);

    GameState gs;
    fillWithMarkers(gs);
    const GameState marked = gs;
    applySavedDefaults(gs, defaults(), lowest);
    for (const MemberInfo& m : members()) {
        // The check works both ways: a saved member that kept its marker fails, and so does an
        // unsaved member that changed. saveslot1 is the one saved key expected to keep its marker.
        const bool changed = readMember(gs, m) != readMember(marked, m);
        EXPECT_EQ(changed, saved.count(m.name) > 0 && m.name != "saveslot1") << m.name;
    }

    GameState boot;
    fillWithMarkers(boot);
    applyBootDefaults(boot);
    for (const SavedKey& k : savedKeys())
        EXPECT_EQ(readMember(boot, *k.member), readMember(marked, *k.member)) << k.name;
    // These members held markers just before, so the values prove that the boot writes them and
    // does not lean on what a new GameState starts with.
    EXPECT_EQ(boot.fails, 5);
    EXPECT_EQ(boot.vver, "v.2.1.1 x64");
    EXPECT_EQ(boot.na, "Name");
    EXPECT_EQ(boot.ps, 1);
    EXPECT_EQ(boot.xelement, 1);
    EXPECT_EQ(boot.xnamex, "");
}

}  // namespace
}  // namespace kl
