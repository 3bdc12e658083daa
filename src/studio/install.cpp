#include "shell/game.h"
#include "shell/screens.h"
#include "studio_screen.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installStudio(Game& game) { installStudioScreen(game); }

}  // namespace kl
