#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installProgression(Game& game) { (void)game; }

}  // namespace kl
