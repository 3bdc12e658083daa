#pragma once
// The six pet tiers and what each fixes: how far a pet can level, how many
// limit breaks it can hold, what a limit break is worth, where the
// creation screen stops its experience and what its catalogue stats add up
// to. Everything that asks a pet's tier asks here.
#include <array>
#include <cstdint>

namespace kl {

inline constexpr int kPetCount = 120;
inline constexpr int kPetsPerTier = 20;
inline constexpr int kPetTierCount = 6;

struct PetTierRow {
    std::int64_t levelCap;       // the highest level battles raise a pet to
    std::int64_t limitBreakCap;  // the largest count c1-c120 may hold
    double limitBreakFactor;     // k: each limit break adds k of the base stats
    std::int64_t xpCap;          // the first experience of the level cap
    std::int64_t statSum;        // base HP plus base attack of every pet of the tier
};

class PetTierTable {
public:
    // 1-6: pets 1-20 tier 1 ... 101-120 tier 6. A number outside the pets
    // (stored data can hold one) takes the nearest tier.
    static constexpr int tierOf(const std::int64_t pet) {
        if (pet <= 1) return 1;
        if (pet >= kPetCount) return kPetTierCount;
        return static_cast<int>((pet - 1) / kPetsPerTier + 1);
    }

    // Tier 1-6; others take the nearest tier like tierOf.
    static constexpr const PetTierRow& tier(const int t) {
        const int i = t < 1 ? 0 : (t > kPetTierCount ? kPetTierCount - 1 : t - 1);
        return kRows[static_cast<std::size_t>(i)];
    }

    static constexpr const PetTierRow& ofPet(const std::int64_t pet) { return tier(tierOf(pet)); }

private:
    static constexpr std::array<PetTierRow, kPetTierCount> kRows{{
        {400, 600, 0.0033, 13'308'995, 5},
        {420, 500, 0.004, 15'806'095, 10},
        {440, 400, 0.005, 18'623'195, 16},
        {460, 300, 0.0066, 21'760'295, 24},
        {480, 200, 0.01, 25'217'395, 40},
        {500, 50, 0.04, 28'994'495, 60},
    }};
};

}  // namespace kl
