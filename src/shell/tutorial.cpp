/*
 * Defines the tutorial's install hook with an empty body, registering nothing.
 */
#include "game.h"
#include "screens.h"

namespace kl {

void installTutorial(Game& game) { (void)game; }

}  // namespace kl
