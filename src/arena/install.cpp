#include "arena/install.h"

#include "arena/arena_screens.h"
#include "arena/battle_screen.h"
#include "game/game.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installArena(Game& game) {
    installArenaScreens(game);
    installBattleScreen(game);
    installVictoryScreen(game);
    installBattleMenu(game);
}

}  // namespace kl
