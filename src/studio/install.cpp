#include "studio/install.h"

#include "game/game.h"
#include "studio/studio_screen.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installStudio(Game& game) { installStudioScreen(game); }

}  // namespace kl
