#include "rules/pet_tier_table.h"

#include "rules/level_table.h"

namespace kl {
namespace {

// The experience cap is where the pet scale's level cap begins; a change to
// either table that breaks this fails the build.
constexpr bool capsMeetTheLevelTable() {
    for (int t = 1; t <= kPetTierCount; ++t) {
        const PetTierRow& row = PetTierTable::tier(t);
        if (kLevelTable.petRow(row.levelCap).xphigh != row.xpCap) return false;
        if (row.levelCap > LevelTable::kPetTop) return false;
    }
    return true;
}
static_assert(capsMeetTheLevelTable());

}  // namespace
}  // namespace kl
