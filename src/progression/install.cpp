#include "progression_screens.h"
#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installProgression(Game& game) {
    installPetScreen(game);
    installGachaScreens(game);
}

}  // namespace kl
