#include "progression/level_loop.h"

#include "progression/pet_stats.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace kl {

void attachLevelLoop(Game& game) {
    // It tests no screen: a request is served wherever the player is.
    game.stage().attach("levelloop", [&game] { serveLevelRequest(game.state()); });
}

}  // namespace kl
