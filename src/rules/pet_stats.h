#pragma once
// What the level loop derives from the saved experience and pet counts: the
// player's level, each pet's level, HP and attack, and the battle totals
// over the owned pets; and the caps the creation screen's entry puts on the
// saved values. Rules only: the per-frame handler that serves `updatelevel`
// calls them.
#include <cstdint>

namespace kl {

struct GameState;

// One stat of a pet: floor((level x base) x (1 + count x k)), every step in
// doubles in that order, so that the rounding follows the double product
// (which can lie just below the decimal one). Bounded to +-2^53.
std::int64_t petStat(std::int64_t level, std::int64_t base, std::int64_t count, double k);

// `levelnum`, `xpneed` and `xphigh` from `xp`; a total below 0 has no level
// and leaves the three as they were.
void applyPlayerLevel(GameState& gs);
// petlv, xpneed and xphigh of pet i from its experience, the same way.
void applyPetLevel(GameState& gs, std::int64_t pet);
// hp and atk of pet i from its level, base stats, count and tier factor;
// for every pet, owned or not (not owned counts as -1 limit breaks).
void applyPetStats(GameState& gs, std::int64_t pet);

// One whole pass: the totals from 0, the player's level, then each pet's
// level and stats in turn, the owned pets' stats added to `totalhp` and
// `totalatk`. The request flag is not touched.
void recomputeLevels(GameState& gs);
// The level loop's rule for one frame: while `updatelevel` is above 1 it
// lowers it by one and makes a pass (3, what every requester sets, gives a
// pass on each of two frames). Returns whether it made one.
bool serveLevelRequest(GameState& gs);

// The creation screen's entry: every pet's experience and limit breaks at
// or above its tier's caps become the cap, and so does the player's
// experience at or above the start of level 900; the rest (and -1, a pet
// not owned) stays.
void applyProgressCaps(GameState& gs);

}  // namespace kl
