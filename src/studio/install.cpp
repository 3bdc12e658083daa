#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installStudio(Game& game) { (void)game; }

}  // namespace kl
