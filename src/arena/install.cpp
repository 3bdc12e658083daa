#include "arena_screens.h"
#include "battle_screen.h"
#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installArena(Game& game) {
    installArenaScreens(game);
    installBattleScreen(game);
    installVictoryScreen(game);
    installBattleMenu(game);
}

}  // namespace kl
