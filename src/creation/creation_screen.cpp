#include "creation_module.h"
#include "shell/game.h"

namespace kl {

void installCreationScreen(Game& game) { (void)game; }

}  // namespace kl
