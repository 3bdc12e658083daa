/*
 * Derives levels, pet stats and their totals from stored experience and limit-break counts.
 * recomputeLevels does the whole pass, and serveLevelRequest runs it when a request is pending.
 * Capping is a separate step that changes only the stored values, so the derived ones follow at
 * the next pass.
 */
#include "rules/pet_stats.h"

#include "rules/game_state.h"
#include "rules/level_table.h"
#include "rules/pet_tier_table.h"
#include "rules/whole_number.h"

namespace kl {

// Level 10, base 20, 25 limit breaks and k 0.04 give 200 * 2 = 400. A count of -1 brings the
// factor just below 1.
std::int64_t petStat(const std::int64_t level, const std::int64_t base, const std::int64_t count, const double k) {
    const double levelTimesBase = static_cast<double>(level) * static_cast<double>(base);
    const double factor = 1.0 + static_cast<double>(count) * k;
    return floorToWhole(levelTimesBase * factor);
}

void applyPlayerLevel(GameState& gs) {
    const auto row = kLevelTable.player(gs.xp);
    // A negative total has no level; the previous values stay.
    if (!row) return;
    gs.levelnum = row->level;
    gs.xpneed = row->xpneed;
    gs.xphigh = row->xphigh;
}

void applyPetLevel(GameState& gs, const std::int64_t pet) {
    const auto row = kLevelTable.pet(gs.xpN[pet]);
    if (!row) return;
    gs.petlv[pet] = row->level;
    gs.xpneedN[pet] = row->xpneed;
    gs.xphighN[pet] = row->xphigh;
}

void applyPetStats(GameState& gs, const std::int64_t pet) {
    const double k = PetTierTable::ofPet(pet).limitBreakFactor;
    gs.hpN[pet] = petStat(gs.petlv[pet], gs.pethp[pet], gs.cN[pet], k);
    gs.atk[pet] = petStat(gs.petlv[pet], gs.petatk[pet], gs.cN[pet], k);
}

void recomputeLevels(GameState& gs) {
    // Each stat is within 2^53, so 120 of them cannot overflow the sums.
    std::int64_t totalhp = 0;
    std::int64_t totalatk = 0;
    applyPlayerLevel(gs);
    for (std::int64_t i = 1; i <= kPetCount; ++i) {
        // The level comes first because applyPetStats reads petlv.
        applyPetLevel(gs, i);
        applyPetStats(gs, i);
        // Pets with a negative count get stats but add nothing to the totals.
        if (gs.cN[i] >= 0) {
            totalhp += gs.hpN[i];
            totalatk += gs.atk[i];
        }
    }
    gs.totalhp = boundToWhole(totalhp);
    gs.totalatk = boundToWhole(totalatk);
}

bool serveLevelRequest(GameState& gs) {
    // The counter rests at 1: a value of 3 serves two calls and then stops.
    if (gs.updatelevel <= 1) return false;
    gs.updatelevel -= 1;
    recomputeLevels(gs);
    return true;
}

void applyProgressCaps(GameState& gs) {
    for (std::int64_t i = 1; i <= kPetCount; ++i) {
        const PetTierRow& tier = PetTierTable::ofPet(i);
        if (gs.xpN[i] >= tier.xpCap) gs.xpN[i] = tier.xpCap;
        if (gs.cN[i] >= tier.limitBreakCap) gs.cN[i] = tier.limitBreakCap;
    }
    if (gs.xp >= kPlayerXpCap) gs.xp = kPlayerXpCap;
}

}  // namespace kl
