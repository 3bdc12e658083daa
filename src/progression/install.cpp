#include "progression/install.h"

#include "game/game.h"
#include "progression/progression_screens.h"

namespace kl {

// Registers this part of the game's scripts and panels.
void installProgression(Game& game) {
    installPetScreen(game);
    installGachaScreens(game);
}

}  // namespace kl
