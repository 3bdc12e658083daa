// The pet card's texts and the design credits.
#include "rules/pet_card.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>

#include "rules/pet_tier_table.h"

namespace kl {
namespace {

// The percent is count × factor × 100, floored toward minus infinity. Tier 1 has the factor
// 0.0033, so 100 limit breaks give 33, 599 give 197.67 and read +197%, and -1 gives -0.33 and
// reads -1%. At the tier's limit break cap the text is 200% even where the product is 198.
TEST(PetCard, BonusIsTheWholePercentRoundedDownAndTwoHundredAtTheCap) {
    struct Case {
        std::int64_t pet, count;
        const char* want;
    };
    // The rows with a note on doubles need an exact percent: 145 × 0.4 is 58, but the double
    // product lands just below it and would be floored to 57.
    const Case cases[] = {
        {1, 0, "Bonus +0%"},
        {1, 100, "Bonus +33%"},
        {11, -1, "Bonus +-1%"},  // not owned: floor of -0.33
        {20, 599, "Bonus +197%"},
        {20, 600, "Bonus +200%"},  // 198 by the product
        {21, 145, "Bonus +58%"},   // 57 in doubles
        {61, 299, "Bonus +197%"},
        {80, 300, "Bonus +200%"},  // 198 by the product
        {81, 29, "Bonus +29%"},    // 28 in doubles
        {100, 200, "Bonus +200%"},
        {101, 49, "Bonus +196%"},
        {120, 50, "Bonus +200%"},
        {41, -1, "Bonus +-1%"},
        {101, -1, "Bonus +-4%"},
        {1, std::numeric_limits<std::int64_t>::max(), "Bonus +200%"},
        {1, std::numeric_limits<std::int64_t>::min(), "Bonus +-2972375754064528%"},  // bounded to -2^53 first
    };
    for (const Case& c : cases) EXPECT_EQ(petBonusText(c.pet, c.count), c.want) << c.pet << " " << c.count;
}

// The cap after the slash follows from the pet's tier, while the number before it is printed as
// given, even -1 for a pet not owned.
TEST(PetCard, LevelAndLimitBreakTextsEndInTheTiersCaps) {
    struct Case {
        std::int64_t pet;
        const char *level, *limitBreaks;
    };
    const Case cases[] = {
        {1, "Lv.7/400", "LB.7/600"},  {21, "Lv.7/420", "LB.7/500"}, {45, "Lv.7/440", "LB.7/400"},
        {80, "Lv.7/460", "LB.7/300"}, {81, "Lv.7/480", "LB.7/200"}, {120, "Lv.7/500", "LB.7/50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(petLevelText(c.pet, 7), c.level);
        EXPECT_EQ(petLimitBreakText(c.pet, 7), c.limitBreaks);
    }
    EXPECT_EQ(petLimitBreakText(11, -1), "LB.-1/600");
    EXPECT_EQ(petLevelText(37, 37), "Lv.37/420");
}

TEST(PetCard, ExperienceReadsPlainWithinTheLevel) {
    // The arguments are the total experience, the total at which the level starts and the level's
    // span: 1'234'567 less 1'200'000 reads 34567.
    EXPECT_EQ(petXpText(0, 0, 10), "XP:0/10");
    EXPECT_EQ(petXpText(13'308'995, 13'308'995, 117'255), "XP:0/117255");
    EXPECT_EQ(petXpText(1'234'567, 1'200'000, 98'765), "XP:34567/98765");
    EXPECT_DOUBLE_EQ(petXpFill(25, 10, 15), 1.0);
    EXPECT_DOUBLE_EQ(petXpFill(0, 0, 10), 0.0);
    EXPECT_DOUBLE_EQ(petXpFill(12, 10, 15), 2.0 / 15.0);
    // Before the level rule has run for a pet its span may be unknown.
    EXPECT_DOUBLE_EQ(petXpFill(7, 0, 0), 0.0);
}

TEST(PetCredits, TheTablesCreditTheirPetsAndNothingElse) {
    const PetCredits credits = loadPetCredits(KL_ASSETS);
    // Ten single pets and ranges of 4, 16, 9, 14 and 4 make the 57 credited ones.
    std::set<std::int64_t> listed{22, 23, 24, 26, 28, 33, 42, 47, 52, 63};
    for (std::int64_t p = 57; p <= 60; ++p) listed.insert(p);
    for (std::int64_t p = 65; p <= 80; ++p) listed.insert(p);
    for (std::int64_t p = 83; p <= 91; ++p) listed.insert(p);
    for (std::int64_t p = 101; p <= 114; ++p) listed.insert(p);
    for (std::int64_t p = 116; p <= 119; ++p) listed.insert(p);
    ASSERT_EQ(listed.size(), 57u);

    std::set<std::string> designers;
    for (std::int64_t p = 1; p <= kPetCount; ++p) {
        SCOPED_TRACE(p);
        const bool credited = listed.count(p) > 0;
        EXPECT_EQ(credits.first(p).empty(), !credited);
        if (credited) {
            EXPECT_EQ(credits.first(p).rfind("Design by: ", 0), 0u);
            designers.insert(credits.first(p));
        }
        // Pets 66 and 71 have a first credit but no second, which leaves the 55 entries counted
        // below. Pet 88 is the one whose second credit differs from its first.
        const bool second = credited && p != 66 && p != 71;
        EXPECT_EQ(credits.second(p).empty(), !second);
        if (second && p != 88) {
            EXPECT_EQ(credits.second(p), credits.first(p));
        }
    }
    EXPECT_EQ(designers.size(), 34u);
    EXPECT_EQ(credits.credits2.size(), 55u);
    EXPECT_NE(credits.second(88), credits.first(88));
    EXPECT_EQ(credits.first(22), credits.first(111));
    EXPECT_EQ(credits.first(66), credits.first(71));
    EXPECT_EQ(credits.first(0), "");
    EXPECT_EQ(credits.second(121), "");
}

TEST(PetCredits, AMalformedTableIsRefused) {
    // In turn: no credits2 table, pet number 0, a key with a trailing letter, a credit that is not
    // text, and text that is not JSON. The type of the exception is left open.
    for (const char* text :
         {R"({"credits": {}})", R"({"credits": {"0": "x"}, "credits2": {}})",
          R"({"credits": {"7a": "x"}, "credits2": {}})", R"({"credits": {"7": 5}, "credits2": {}})", "not json"})
        EXPECT_ANY_THROW(parsePetCredits(text)) << text;
    EXPECT_EQ(parsePetCredits(R"({"credits": {"120": "x"}, "credits2": {}})").first(120), "x");
}

}  // namespace
}  // namespace kl
