/*
 * Checks the pet catalogue read from the asset directory against fixed numbers and against the
 * tier table. The tests share one catalogue, loaded on first use and held const, so none can
 * disturb another. Pets are numbered from 1 while the rows are indexed from 0, hence the i - 1 in
 * the loops. Base hp is pinned pet by pet and hp plus atk must equal the tier's sum, so together
 * these fix the attack too.
 */
#include "rules/pet_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace kl {
namespace {

// Characters, not bytes: a name may hold letters outside ASCII.
std::size_t utf8Length(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the pair C3 AA counts
    // once and the sample word checked below has 5 characters in 6 bytes.
    std::size_t n = 0;
    for (const unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

const PetCatalogue& catalogue() {
    static const PetCatalogue c = loadPetCatalogue(KL_ASSETS);
    return c;
}

TEST(PetCatalogue, EveryPetsStatsAddUpToItsTiersSum) {
    ASSERT_EQ(catalogue().size(), 120u);
    for (int i = 1; i <= kPetCount; ++i) {
        const PetRow& p = catalogue()[i - 1];
        SCOPED_TRACE(i);
        EXPECT_GE(p.hp, 1);
        EXPECT_GE(p.atk, 1);
        EXPECT_EQ(p.hp + p.atk, PetTierTable::ofPet(i).statSum);
    }
}

TEST(PetCatalogue, HoldsTheBaseHpOfEveryPet) {
    const std::int64_t hp[6][20] = {
        {3, 2, 2, 4, 2, 3, 4, 4, 2, 3, 4, 4, 1, 3, 1, 2, 3, 3, 2, 1},
        {5, 4, 6, 5, 4, 7, 5, 3, 4, 3, 3, 4, 6, 4, 7, 5, 6, 4, 5, 7},
        {15, 15, 6, 7, 10, 5, 8, 9, 11, 8, 10, 12, 4, 3, 8, 7, 6, 5, 8, 7},
        {20, 16, 18, 12, 10, 14, 8, 12, 14, 11, 7, 14, 12, 13, 9, 16, 20, 12, 13, 10},
        {20, 30, 10, 19, 25, 16, 15, 10, 25, 22, 9, 15, 20, 10, 5, 20, 23, 10, 15, 35},
        {25, 30, 15, 35, 22, 20, 40, 10, 50, 18, 45, 55, 30, 59, 20, 30, 12, 25, 23, 19},
    };
    // The row is the tier and the column the place in it: pet 114 gives 113 / 20 = 5 and 113 % 20
    // = 13, which is the value 59.
    for (int i = 1; i <= kPetCount; ++i)
        EXPECT_EQ(catalogue()[i - 1].hp, hp[(i - 1) / kPetsPerTier][(i - 1) % kPetsPerTier]) << i;

    struct Spot {
        int pet;
        std::int64_t hp, atk;
    };
    const Spot spots[] = {{1, 3, 2},    {20, 1, 4},    {21, 5, 5},   {41, 15, 1},
                          {100, 35, 5}, {101, 25, 35}, {114, 59, 1}, {120, 19, 41}};
    for (const Spot& s : spots) {
        EXPECT_EQ(catalogue()[s.pet - 1].hp, s.hp) << s.pet;
        EXPECT_EQ(catalogue()[s.pet - 1].atk, s.atk) << s.pet;
    }
}

TEST(PetCatalogue, NamesAreUniqueAndThreeToTwentyCharactersLong) {
    EXPECT_EQ(utf8Length("Cr\xC3\xAApe"), 5u);
    std::set<std::string> seen;
    for (const PetRow& p : catalogue()) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(seen.insert(p.name).second) << "twice";
        EXPECT_GE(utf8Length(p.name), 3u);
        EXPECT_LE(utf8Length(p.name), 20u);
        EXPECT_EQ(p.name.find_first_of("\t\n\r"), std::string::npos);
        EXPECT_NE(p.name.front(), ' ');
        EXPECT_NE(p.name.back(), ' ');
    }
}

TEST(PetCatalogue, RejectsAFileWithoutOneHundredAndTwentyPets) {
    // Solo's 1 + 4 matches the tier 1 sum of 5, so it is the number of pets that is refused.
    EXPECT_THROW(parsePetCatalogue(R"({"pets": [{"name": "Solo", "hp": 1, "atk": 4}]})"), std::runtime_error);
    EXPECT_THROW(parsePetCatalogue("not json"), std::exception);
    EXPECT_THROW(loadPetCatalogue("/nonexistent-dir"), std::runtime_error);
}

}  // namespace
}  // namespace kl
