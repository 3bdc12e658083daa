/*
 * Installs the body's frame scripts, the slot strip's memory and the screen.
 */
#include "creation_module.h"
#include "figure_renderer.h"
#include "shell/screens.h"

namespace kl {

void installCreation(Game& game) {
    installFigureBody(game);
    installSlotStrip(game);
    installCreationScreen(game);
}

}  // namespace kl
