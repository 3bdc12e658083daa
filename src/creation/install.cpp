/*
 * Hands the game to the creation screen's installer and does nothing else.
 */
#include "creation/install.h"

#include "creation/creation_module.h"

namespace kl {

void installCreation(Game& game) { installCreationScreen(game); }

}  // namespace kl
