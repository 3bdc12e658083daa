/*
 * Defines the router's install hook, whose empty body attaches nothing here.
 */
#include "game.h"
#include "screens.h"

namespace kl {

void installRouter(Game& game) { (void)game; }

}  // namespace kl
