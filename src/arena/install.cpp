#include "arena_screens.h"
#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installArena(Game& game) { installArenaScreens(game); }

}  // namespace kl
