#pragma once
// The gacha pull as a rule: what each pull kind costs and draws, the tier a
// roll lands in by its currency's rate row, the pet drawn within the tier,
// and what a drawn pet does to its count and to the tallies. Knows no clips;
// the pull screen calls it and shows what it decided.
#include <array>
#include <cstdint>

#include "rules/saved_registry.h"

namespace kl {

struct GameState;

// The currencies of the `Wallet`: the member o1-o3 and the frame of every
// picture of the currency (machine, retry button, not-enough popup).
inline constexpr int kGems = 1;
inline constexpr int kFiveStarTickets = 2;
inline constexpr int kSixStarTickets = 3;

inline constexpr int kMaxBalls = 10;
inline constexpr std::int64_t kRollTop = 100;

struct PullKind {
    std::int64_t gachapick;
    int currency;  // kGems ... kSixStarTickets
    std::int64_t cost;
    int balls;        // 1 or kMaxBalls
    int dialogFrame;  // the confirm dialog's frame for this kind
};

inline constexpr std::array<PullKind, 5> kPullKinds{{
    {1, kGems, 5, 1, 2},
    {2, kGems, 45, kMaxBalls, 3},  // ten balls for the price of nine
    {3, kFiveStarTickets, 1, 1, 4},
    {4, kFiveStarTickets, 10, kMaxBalls, 5},
    {5, kSixStarTickets, 1, 1, 6},
}};

// The kind `gachapick` names; nullptr for any other number.
const PullKind* pullKindOf(std::int64_t gachapick);

// Five bounds on a roll of 1..100 (`gacharate1`-`gacharate5`), one row per
// currency.
using RateRow = std::array<std::int64_t, 5>;
inline constexpr std::array<RateRow, 3> kRateRows{{
    {27, 51, 73, 91, 99},  // gems: 26, 24, 22, 18, 9 and 1 in a hundred
    {0, 0, 0, 1, 95},      // five-star tickets: tier 5, or 6 in five of a hundred
    {0, 0, 0, 0, 0},       // six-star tickets: always tier 6
}};
const RateRow& rateRowOf(int currency);

// The tier whose test holds for the roll: below the first bound tier 1,
// between two bounds the tier of the upper one, up to and including the
// fifth bound tier 5, above it tier 6.
int tierOfRoll(std::int64_t roll, const RateRow& row);

// Whether the wallet holds the kind's cost.
bool canAfford(const GameState& gs, const PullKind& kind);
// The wallet member of the currency (o1-o3).
std::int64_t balanceOf(const GameState& gs, int currency);

// A drawn pet: owned from its first draw (a count below 0 becomes 0), then
// one more limit break per draw while below its tier's cap. Returns the
// count after the draw.
std::int64_t receivePet(GameState& gs, std::int64_t pet);

struct BallResult {
    std::int64_t roll = 1;   // 1..100
    std::int64_t tier = 1;   // 1..6
    std::int64_t pet = 1;    // 1..120
    std::int64_t count = 0;  // the pet's count once this ball is drawn
};

// One ball: the roll, its tier by the row, a pet of the tier, the pet
// received and the tier's tally raised (also when the count stays at its cap).
BallResult drawBall(GameState& gs, const RateRow& row, const RandomRange& random);

struct PullResult {
    const PullKind* kind = nullptr;  // nullptr: nothing was bought
    std::array<BallResult, kMaxBalls> balls{};
    int ballCount = 0;
};

// A whole pull of the kind in `gachapick`: the per-ball members and the rate
// members back to 1, the cost taken, the row loaded, every ball drawn in
// turn into `catgetrate`/`catrarity`/`catget` (single) or their ten-ball
// families. A kind the wallet cannot pay, or no kind at all, buys nothing:
// the wallet, the counts and the tallies stay as they were.
PullResult carryOutPull(GameState& gs, const RandomRange& random);

}  // namespace kl
