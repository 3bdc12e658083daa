#pragma once
// The battle: its entry ("battle", and the "retrybattle" pass-through), the
// per-frame `battleloop` that dresses the fighters, runs the fight from the
// body clips' signals and serves the exits, and the controls of arenas 2
// and 3. The result panel and the pause menu have files of their own.
#include <array>
#include <cstdint>
#include <string>

#include "rules/battle_rules.h"

namespace kl {

class Game;
class Clip;

// The battle's own working state beyond the game's members.
struct BattleScreenState {
    FightMemo memo;
    bool paused = false;
    std::array<bool, 4> wasPlaying{};  // the clips the pause holds, while paused
};

void installBattleScreen(Game& game);
void installVictoryScreen(Game& game);
void installBattleMenu(Game& game);

// The pause menu holds the fight: the bodies and the countdowns stop where
// they are and go on when it closes.
void pauseBattle(Game& game);
void resumeBattle(Game& game);

// Whole numbers as the battle's read-outs show them: "0" for zero and for
// anything below.
std::string battleNumber(std::int64_t n);
// How full a bar of the battle stands: part of whole, held within 0-1, and
// empty when the whole is not above 0.
double barShare(std::int64_t part, std::int64_t whole);

}  // namespace kl
