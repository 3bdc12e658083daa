/*
 * Keeps the figure's install step, which registers nothing and returns.
 */
#include "creation_module.h"
#include "shell/game.h"

namespace kl {

void installFigureBody(Game& game) { (void)game; }

}  // namespace kl
