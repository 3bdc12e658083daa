/*
 * Carries out a gacha pull on the game state, from the chosen kind to the pets received.
 * `carryOutPull` resets the ball members, checks the wallet, takes the cost, then lets `drawBall`
 * roll each ball and `storeBall` publish it. The result returned holds the same balls, plus each
 * pet's count.
 */
#include "rules/gacha_pull.h"

#include <algorithm>

#include "rules/game_state.h"
#include "rules/pet_tier_table.h"

namespace kl {

namespace {

// Every arrival starts from these, so the members of the other pull size
// hold 1 afterwards.
void clearBallMembers(GameState& gs) {
    gs.catgetrate = 1;
    gs.catrarity = 1;
    gs.catget = 1;
    gs.catgetrateN.fill(1);
    gs.catrarityN.fill(1);
    gs.catgetN.fill(1);
    gs.gacharate.fill(1);
}

// `k` counts from 1 and matters only for a ten-ball pull; a single ball goes to the bare members.
void storeBall(GameState& gs, const PullKind& kind, const int k, const BallResult& ball) {
    if (kind.balls == 1) {
        gs.catgetrate = ball.roll;
        gs.catrarity = ball.tier;
        gs.catget = ball.pet;
        return;
    }
    gs.catgetrateN[k] = ball.roll;
    gs.catrarityN[k] = ball.tier;
    gs.catgetN[k] = ball.pet;
}

}  // namespace

const PullKind* pullKindOf(const std::int64_t gachapick) {
    const auto it = std::find_if(kPullKinds.begin(), kPullKinds.end(),
                                 [gachapick](const PullKind& k) { return k.gachapick == gachapick; });
    // Points into the constant table, so the pointer stays valid and PullResult can keep it.
    return it == kPullKinds.end() ? nullptr : &*it;
}

const RateRow& rateRowOf(const int currency) {
    // Out-of-range currencies take the nearest row: 0 reads the gems' row, 4 the six-star
    // tickets'.
    return kRateRows[static_cast<std::size_t>(std::clamp(currency, kGems, kSixStarTickets) - 1)];
}

int tierOfRoll(const std::int64_t roll, const RateRow& row) {
    if (roll < row[0]) return 1;
    if (roll < row[1]) return 2;
    if (roll < row[2]) return 3;
    if (roll < row[3]) return 4;
    // Only this bound is inclusive. With the gems' row, 26 gives tier 1, 27 tier 2, 99 tier 5 and
    // 100 tier 6.
    if (roll <= row[4]) return 5;
    return 6;
}

std::int64_t balanceOf(const GameState& gs, const int currency) { return gs.o[currency]; }

bool canAfford(const GameState& gs, const PullKind& kind) { return balanceOf(gs, kind.currency) >= kind.cost; }

std::int64_t receivePet(GameState& gs, const std::int64_t pet) {
    std::int64_t& count = gs.cN[pet];
    // The first draw only unlocks: -1 becomes 0, and the next draw makes it 1 if the cap allows.
    if (count < 0)
        count = 0;
    else if (count < PetTierTable::ofPet(pet).limitBreakCap)
        count += 1;
    return count;
}

BallResult drawBall(GameState& gs, const RateRow& row, const RandomRange& random) {
    BallResult ball;
    ball.roll = random(1, kRollTop);
    ball.tier = tierOfRoll(ball.roll, row);
    // The second random number, after the roll; swapping the two would change what a seed replays.
    ball.pet = kPetsPerTier * (ball.tier - 1) + random(1, kPetsPerTier);
    ball.count = receivePet(gs, ball.pet);
    gs.totalpulls[ball.tier] += 1;
    return ball;
}

PullResult carryOutPull(GameState& gs, const RandomRange& random) {
    PullResult result;
    // Comes before the checks, so a refused pull also leaves these members at 1.
    clearBallMembers(gs);
    const PullKind* const kind = pullKindOf(gs.gachapick);
    if (!kind || !canAfford(gs, *kind)) return result;

    gs.o[kind->currency] -= kind->cost;
    const RateRow& row = rateRowOf(kind->currency);
    for (std::size_t i = 0; i < row.size(); ++i) gs.gacharate[static_cast<std::int64_t>(i) + 1] = row[i];
    result.kind = kind;
    result.ballCount = kind->balls;
    for (int k = 1; k <= kind->balls; ++k) {
        const BallResult ball = drawBall(gs, row, random);
        storeBall(gs, *kind, k, ball);
        result.balls[static_cast<std::size_t>(k - 1)] = ball;
    }
    return result;
}

}  // namespace kl
