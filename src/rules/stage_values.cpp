#include "rules/stage_values.h"

#include <algorithm>
#include <array>

#include "rules/game_state.h"
#include "rules/whole_number.h"

namespace kl {
namespace {

// Five-star tickets of the multiples of 10 (not of 50) by hundred: no
// hundred pays 5, and the 800s and 900s both pay 10.
constexpr std::array<std::int64_t, 10> kTicketsByHundred{1, 2, 3, 4, 6, 7, 8, 9, 10, 10};

constexpr std::int64_t kTopBandLevel = 1'000;
constexpr std::int64_t kTopBandXp = 1'000;

// The stat table's base times m, rounded down: the base is whole and the
// product is a double one, so some stages come out one below the decimal
// product. Bases are doubles so that any 64-bit level stays defined.
std::int64_t scaled(const double base, const double m) { return floorToWhole(base * m); }

}  // namespace

StageReward firstClearReward(const std::int64_t s) {
    if (s >= 50 && s <= 1'000 && s % 50 == 0) return {2, 3, 1};
    if (s >= 10 && s <= 990 && s % 10 == 0) return {2, 2, kTicketsByHundred[static_cast<std::size_t>(s / 100)]};
    return {2, 1, 5};
}

StageReward stageReward(const std::int64_t arena, const std::int64_t stage, const std::int64_t progress) {
    if (stage == progress) return firstClearReward(progress);
    const std::int64_t r = arena == 1 ? stage : progress;
    return {1, 1, r <= 49 ? 0 : (r <= 500 ? 1 : 2)};
}

double statMultiplier(const std::int64_t level) {
    if (level < 10) return 1;
    // (10 + k) / 10 in floating point is the nearest double to the decimal;
    // 1 + 0.1 k is not (the 410s would come out one higher).
    if (level < 500) return static_cast<double>(10 + level / 10) / 10.0;
    if (level < kTopBandLevel) return static_cast<double>(level / 100 + 1);
    return 15;
}

EnemyStrength enemyStrength(const std::int64_t stage, const std::int64_t level) {
    EnemyStrength e{};
    e.xpget = std::clamp(stage, -kWholeLimit / 4, kWholeLimit / 4) * 4;
    e.statmultipler = statMultiplier(level);
    if (level >= kTopBandLevel) e.xpget = kTopBandXp;
    const double l = static_cast<double>(level);
    const double m = e.statmultipler;
    if (level < 10) {
        e.enemyhp = floorToWhole(10 + 10 * l);
        e.enemyatk = floorToWhole(5 + 10 * l);
    } else if (level < 100) {
        const double k = static_cast<double>(level / 10);
        e.enemyhp = scaled(10 * k + 10 * k * l, m);
        e.enemyatk = scaled(5 * k + 10 * k * l, m);
    } else {
        e.enemyhp = scaled(100 + 100 * l, m);
        e.enemyatk = scaled(50 + 100 * l, m);
    }
    return e;
}

StageValues stageValues(const std::int64_t arena, const std::int64_t stage, const std::int64_t progress) {
    return {stageReward(arena, stage, progress), stage, enemyStrength(stage, stage), stage >= progress};
}

std::optional<bool> applyStageValues(GameState& gs) {
    std::optional<bool> marker;
    if (gs.arenachoice >= 1 && gs.arenachoice <= 3) {
        const StageValues v = stageValues(gs.arenachoice, gs.opponent, gs.arena[gs.arenachoice]);
        gs.firstreward = v.reward.firstreward;
        gs.prize = v.reward.prize;
        gs.amount = v.reward.amount;
        gs.enemylevel = v.enemylevel;
        marker = v.lockedShown;
    }
    const EnemyStrength e = enemyStrength(gs.opponent, gs.enemylevel);
    gs.xpget = e.xpget;
    gs.statmultipler = e.statmultipler;
    gs.enemyhp = e.enemyhp;
    gs.enemyatk = e.enemyatk;
    return marker;
}

}  // namespace kl
