// The opponents of the arena ladder: the content against its rules, and
// which row a stage gets.
#include "rules/opponent_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <utility>

#include "rules/game_state.h"

namespace kl {
namespace {

// Loaded once and kept for the whole run, so tests can hold references to rows and compare row
// addresses.
const OpponentTable& table() {
    static const OpponentTable t = loadOpponentTable(KL_ASSETS);
    return t;
}

// The 33 look values in column order.
std::vector<std::int64_t> values(const CharacterLook& look) {
    // The name column has a null member pointer in lookFields and is skipped, which leaves 33 of
    // the 34 columns.
    std::vector<std::int64_t> out;
    for (const LookField& f : lookFields())
        if (f.field) out.push_back(look.*f.field);
    return out;
}

// The reverse of values: numbers are handed out in column order. at throws if fewer than 33 are
// given, so a short list cannot leave fields unset unnoticed.
CharacterLook lookOf(std::string name, const std::vector<std::int64_t>& v) {
    CharacterLook look;
    look.na = std::move(name);
    std::size_t i = 0;
    for (const LookField& f : lookFields())
        if (f.field) look.*f.field = v.at(i++);
    return look;
}

// An unknown name records a failure and yields 0, so the calling test carries on and reports its
// other cells too.
std::int64_t cell(const CharacterLook& look, const std::string& member) {
    for (const LookField& f : lookFields())
        if (f.field && f.name == member) return look.*f.field;
    ADD_FAILURE() << "no member " << member;
    return 0;
}

TEST(OpponentTable, TheGivenRowsStandAsGiven) {
    const auto& rows = table().rows();
    // The count is asserted first because the checks below index into the rows.
    ASSERT_EQ(rows.size(), 413u);
    const CharacterLook stage1 = rows[0];
    EXPECT_EQ(values(stage1), (std::vector<std::int64_t>{1, 1, 133, 7, 12, 7, 7, 37, 5, 15, 1, 127, 1, 2, 2,  2, 1,
                                                         2, 4, 2,   1, 2,  4, 2, 1,  1, 4,  2, 1,   1, 8, 11, 2}));
    EXPECT_EQ(values(rows[OpponentTable::kSharedRow]),
              (std::vector<std::int64_t>{3, 1, 28, 1, 38, 1, 1, 41, 2, 69, 2, 36, 1, 2, 1,   2, 1,
                                         2, 4, 2,  1, 2,  3, 2, 4,  2, 1,  2, 1,  1, 9, 115, 2}));
    EXPECT_EQ(values(rows[OpponentTable::kTopRow]),
              (std::vector<std::int64_t>{3,  10, 132, 4, 53, 5, 5, 41, 6,  41, 6, 131, 3, 16, 1,   2, 1,
                                         65, 1,  62,  4, 2,  1, 2, 1,  19, 4,  2, 1,   1, 1,  120, 2}));
    EXPECT_EQ(rows[OpponentTable::kPlaceholderRow], lookOf("Name", std::vector<std::int64_t>(33, 99)));
    EXPECT_EQ(stage1.na.size(), 15u);
    EXPECT_EQ(rows[OpponentTable::kSharedRow].na.size(), 4u);
    EXPECT_EQ(rows[OpponentTable::kTopRow].na.size(), 4u);
}

TEST(OpponentTable, NamesHaveTheFormAndRepeatsOfTheLadder) {
    const std::regex word(R"([A-Za-z0-9!'()\-.<?\[\]^_]+)");
    // One to four words with single spaces between them: the group with the leading space may
    // repeat up to three times. regex_match has to cover the whole name, so a space at either end
    // fails.
    const std::regex form(R"([A-Za-z0-9!'()\-.<?\[\]^_]+( [A-Za-z0-9!'()\-.<?\[\]^_]+){0,3})");
    const auto& rows = table().rows();
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < OpponentTable::kPlaceholderRow; ++i) {
        const std::string& na = rows[i].na;
        EXPECT_GE(na.size(), 1u) << i + 1;
        EXPECT_LE(na.size(), 22u) << i + 1;
        EXPECT_TRUE(std::regex_match(na, form)) << "row " << i + 1 << ": \"" << na << "\"";
        ++uses[na];
    }
    EXPECT_EQ(uses.size(), 394u);
    int repeated = 0;
    for (const auto& [name, n] : uses) {
        EXPECT_LE(n, 3) << name;
        if (n > 1) ++repeated;
    }
    EXPECT_EQ(repeated, 17);

    int wholeRepeats = 0;
    std::set<std::pair<std::string, std::vector<std::int64_t>>> seen;
    // A row counts as a repeat when both its name and its 33 values were seen before, so a row
    // present three times adds two.
    for (std::size_t i = 0; i < OpponentTable::kPlaceholderRow; ++i)
        if (!seen.insert({rows[i].na, values(rows[i])}).second) ++wholeRepeats;
    EXPECT_EQ(wholeRepeats, 5);

    const CharacterLook& shared = rows[OpponentTable::kSharedRow];
    int sharedLooks = 0;
    for (std::int64_t s = 1; s <= OpponentTable::kStageRows; ++s) {
        const CharacterLook& row = rows[static_cast<std::size_t>(s - 1)];
        // One stage row has the same look as the shared row under another name, so a look alone
        // does not identify a row.
        if (values(row) == values(shared)) {
            ++sharedLooks;
            EXPECT_NE(row.na, shared.na) << s;
        }
    }
    EXPECT_EQ(sharedLooks, 1);
}

// Every value within the span the ladder uses, which lies within the
// editor's values, but for twelve cells; each span is used to both ends.
TEST(OpponentTable, ValuesStayInTheirSpansButForTheTwelveListedCells) {
    // A member can have several ranges because some have a gap: for hz, 81 and 102 are allowed but
    // 90 is not.
    struct Span {
        std::string member;
        std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    };
    const Span spans[] = {
        {"he", {{1, 5}}},   {"sk", {{1, 17}}},  {"hz", {{2, 81}, {102, 161}}},
        {"hx", {{1, 12}}},  {"ey", {{1, 105}}}, {"ec", {{1, 12}}},
        {"eb", {{1, 12}}},  {"wa", {{2, 73}}},  {"wc", {{1, 6}}},
        {"wb", {{2, 73}}},  {"wd", {{1, 6}}},   {"ar", {{2, 58}, {102, 147}}},
        {"ac", {{1, 3}}},   {"ca", {{2, 52}}},  {"cc", {{1, 4}}},
        {"cb", {{2, 62}}},  {"cd", {{1, 4}}},   {"ha", {{2, 83}}},
        {"hc", {{1, 4}}},   {"hb", {{2, 83}}},  {"hd", {{1, 4}}},
        {"sa", {{2, 42}}},  {"sc", {{1, 4}}},   {"sb", {{2, 55}}},
        {"sd", {{1, 4}}},   {"mo", {{1, 56}}},  {"bl", {{1, 4}}},
        {"br", {{1, 6}}},   {"ba", {{1, 2}}},   {"bb", {{1, 2}}},
        {"po", {{1, 111}}}, {"pe", {{1, 120}}}, {"ps", {{1, 3}}},
    };
    // Keyed by stage and member, with the exact value expected. Stage 99 with bl 77 is the cell
    // that the fill and copy tests further down rely on.
    const std::map<std::pair<std::int64_t, std::string>, std::int64_t> outside = {
        {{377, "sk"}, 44},  {{306, "hx"}, 77},  {{376, "eb"}, 49}, {{318, "wa"}, 1},
        {{306, "wd"}, 142}, {{18, "ac"}, 5},    {{182, "ac"}, 5},  {{86, "hc"}, 25},
        {{99, "bl"}, 77},   {{292, "pe"}, 129}, {{322, "ps"}, 20}, {{341, "ps"}, 24},
    };
    const auto& rows = table().rows();
    // The stage rows by stage, then the shared row as 411 and the top row as 999.
    std::vector<std::pair<std::int64_t, const CharacterLook*>> ladder;
    for (std::int64_t s = 1; s <= OpponentTable::kStageRows; ++s)
        ladder.push_back({s, &rows[static_cast<std::size_t>(s - 1)]});
    ladder.push_back({411, &rows[OpponentTable::kSharedRow]});
    ladder.push_back({999, &rows[OpponentTable::kTopRow]});

    std::map<std::string, const EditorDomain*> editor;
    // Maps each column name to the values the editor offers for it. Span members must be column
    // names, since operator[] would add a null pointer for an unknown one.
    for (const LookField& f : lookFields()) editor[std::string(f.name)] = &slotAttribute(f.attr).domain;

    for (const Span& span : spans) {
        std::set<std::int64_t> used;
        for (const auto& [stage, row] : ladder) {
            const std::int64_t v = cell(*row, span.member);
            const auto it = outside.find({stage, span.member});
            // A listed cell must hold its exact value and lie outside the editor's domain. The
            // continue keeps it out of used, so it cannot count as reaching the end of a span.
            if (it != outside.end()) {
                EXPECT_EQ(v, it->second) << "stage " << stage << " " << span.member;
                EXPECT_FALSE(editor[span.member]->contains(v)) << "stage " << stage << " " << span.member;
                continue;
            }
            bool inSpan = false;
            for (const auto& [lo, hi] : span.ranges) inSpan = inSpan || (v >= lo && v <= hi);
            EXPECT_TRUE(inSpan) << "stage " << stage << " " << span.member << " " << v;
            EXPECT_TRUE(editor[span.member]->contains(v)) << "stage " << stage << " " << span.member;
            used.insert(v);
        }
        // Both ends of each range must occur somewhere in the ladder, so a span written too wide
        // fails just as one written too narrow does.
        for (const auto& [lo, hi] : span.ranges) {
            EXPECT_TRUE(used.count(lo)) << span.member << " never " << lo;
            EXPECT_TRUE(used.count(hi)) << span.member << " never " << hi;
        }
    }
    const CharacterLook& placeholder = rows[OpponentTable::kPlaceholderRow];
    for (const LookField& f : lookFields()) {
        if (!f.field) continue;
        // The placeholder holds 99 in all its values, and the editor allows 99 for just the six
        // members listed. hz is one of them, although 99 falls in the gap between its ladder
        // ranges.
        const bool insideEditor = editor[std::string(f.name)]->contains(placeholder.*f.field);
        const std::set<std::string_view> inside = {"hz", "ey", "ha", "hb", "po", "pe"};
        EXPECT_EQ(insideEditor, inside.count(f.name) == 1) << f.name;
    }
}

TEST(OpponentTable, EachStageGetsItsRowTheLastMatchWinning) {
    const auto& rows = table().rows();
    struct Case {
        std::int64_t stage;
        std::size_t row;
    };
    // The cases sit on both sides of each border. 9999 is also past 999, yet it gets the
    // placeholder row, and 10000 goes back to the top row.
    const Case cases[] = {
        {1, 0},
        {292, 291},
        {410, 409},
        {411, OpponentTable::kSharedRow},
        {998, OpponentTable::kSharedRow},
        {999, OpponentTable::kTopRow},
        {1000, OpponentTable::kTopRow},
        {9998, OpponentTable::kTopRow},
        {9999, OpponentTable::kPlaceholderRow},
        {10000, OpponentTable::kTopRow},
        {std::numeric_limits<std::int64_t>::max(), OpponentTable::kTopRow},
    };
    for (const Case& c : cases) {
        const CharacterLook* got = table().rowFor(c.stage);
        ASSERT_NE(got, nullptr) << c.stage;
        // Compares addresses, so rowFor must point into the table itself. Rows that happen to be
        // equal cannot pass for each other.
        EXPECT_EQ(got, &rows[c.row]) << c.stage;

        GameState gs;
        applyBootDefaults(gs);
        gs.opponent = c.stage;
        // The same stage must give the same look in each of these arenas, so arenachoice has no
        // say in the row.
        for (const std::int64_t arena : {1, 2, 3}) {
            gs.arenachoice = arena;
            table().fill(gs);
            EXPECT_EQ(opponentLook(gs), rows[c.row]) << c.stage << " in arena " << arena;
        }
    }
}

TEST(OpponentTable, AStageBelowOneLeavesTheLookAsItWas) {
    GameState gs;
    applyBootDefaults(gs);
    const CharacterLook startUp = opponentLook(gs);
    EXPECT_EQ(startUp, CharacterLook{});
    for (const std::int64_t stage : {std::int64_t{0}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(table().rowFor(stage), nullptr) << stage;
        gs.opponent = stage;
        table().fill(gs);
        EXPECT_EQ(opponentLook(gs), startUp) << stage;
    }
    // Stage 99 first puts a real look in place. The fill for -3 must then neither clear it nor
    // replace it.
    gs.opponent = 99;
    table().fill(gs);
    gs.opponent = -3;
    table().fill(gs);
    EXPECT_EQ(gs.bl, 77) << "the row of stage 99 stays";
}

// A value outside the editor's reaches the character as it stands.
TEST(OpponentTable, CopyingStage99GivesBlush77AndKeepsThePet) {
    GameState gs;
    applyBootDefaults(gs);
    gs.slot = 3;
    // The slot gets a pet before the copy, so the checks at the end can tell a kept pet from one
    // that was never set.
    gs.pet[3] = 7;
    gs.peton[3] = 4;
    gs.opponent = 99;
    table().fill(gs);
    copyOpponentToSlot(gs);
    EXPECT_EQ(gs.blush[3], 77);
    EXPECT_EQ(gs.namex[3], table().rows()[98].na);
    EXPECT_EQ(gs.pet[3], 7);
    EXPECT_EQ(gs.peton[3], 4);
}

TEST(OpponentTable, RejectsADamagedFile) {
    std::string columns;
    // The header is built from lookFields, so the cases that use it have correct columns and fail
    // on their rows alone.
    for (const LookField& f : lookFields()) columns += (columns.empty() ? "[\"" : ", \"") + std::string(f.name) + "\"";
    columns += "]";
    const auto withRows = [&columns](const std::string& rows) {
        return R"({"columns": )" + columns + R"(, "rows": )" + rows + "}";
    };
    // One cell plus 33 more makes the full 34, so this row passes the cell count and fails on its
    // first cell, a number where the name belongs.
    std::string nameless = "[[1";
    for (int c = 1; c < 34; ++c) nameless += ", 1";
    nameless += "]]";
    struct Case {
        std::string text, why;
    };
    const Case cases[] = {
        {"not json", "parse"},
        {R"({"rows": []})", "needs \"columns\""},
        {R"({"columns": ["na"], "rows": []})", "34 look columns"},
        {withRows(R"([["Kit", 1, 2]])"), "row 1 needs 34 cells"},
        {withRows(nameless), "row 1: the name is not a text"},
        {withRows("[]"), "413 rows, not 0"},
    };
    for (const Case& c : cases) {
        // Only runtime_error is caught here. An exception of another kind leaves the loop and
        // fails the test, so text that is not JSON must also be reported as a runtime_error.
        try {
            parseOpponentTable(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(loadOpponentTable("/nonexistent"), std::runtime_error);
    // A wrong row count given directly to the constructor is an invalid_argument, which is a
    // logic_error and would not be caught as a runtime_error.
    EXPECT_THROW(OpponentTable(std::vector<CharacterLook>(412)), std::invalid_argument);
}

}  // namespace
}  // namespace kl
