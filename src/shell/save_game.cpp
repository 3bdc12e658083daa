/*
 * Defines the save installer with an empty body, registering nothing here.
 */
#include "game.h"
#include "screens.h"

namespace kl {

void installSaveGame(Game& game) { (void)game; }

}  // namespace kl
