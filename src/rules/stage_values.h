#pragma once
// What a stage of an arena is worth and how strong its enemy is: the first
// step of the stage info loop's pass, which the battle and its result panel
// then read. The same in all three arenas but for the replay reward, which
// arena 1 keys on the stage and the others on the arena's progress.
#include <cstdint>
#include <optional>

namespace kl {

struct GameState;

struct StageReward {
    std::int64_t firstreward;  // 2 a first clear (the stage is the progress stage), 1 a replay
    std::int64_t prize;        // 1 gems, 2 five-star tickets, 3 six-star tickets
    std::int64_t amount;
    bool operator==(const StageReward&) const = default;
};

struct EnemyStrength {
    std::int64_t xpget;
    double statmultipler;
    std::int64_t enemyhp;
    std::int64_t enemyatk;
    bool operator==(const EnemyStrength&) const = default;
};

struct StageValues {
    StageReward reward;
    std::int64_t enemylevel;
    EnemyStrength enemy;
    bool lockedShown;  // the uncleared-stage marker: the stage is at or past the progress
};

// The first-clear prize of progress stage s.
StageReward firstClearReward(std::int64_t s);
// The reward of a win at `stage` in `arena` (1-3) whose progress stage is `progress`.
StageReward stageReward(std::int64_t arena, std::int64_t stage, std::int64_t progress);
// The enemy-stat multiplier of enemy level L, a double: for levels 10-499
// the nearest double to the one-decimal value.
double statMultiplier(std::int64_t level);
// Experience from the stage, the rest from the enemy's level. Stages have no
// upper limit; results stay within +-2^53.
EnemyStrength enemyStrength(std::int64_t stage, std::int64_t level);
StageValues stageValues(std::int64_t arena, std::int64_t stage, std::int64_t progress);

// The pass's step over the members: from `arenachoice`, `opponent` and the
// arena's progress it sets `firstreward`, `prize`, `amount`, `enemylevel`,
// `xpget`, `statmultipler`, `enemyhp` and `enemyatk`, and returns whether
// the marker shows. With `arenachoice` outside 1-3 the reward, the enemy
// level and the marker are left as they are (nothing is returned) and the
// strength follows the enemy level held.
std::optional<bool> applyStageValues(GameState& gs);

}  // namespace kl
