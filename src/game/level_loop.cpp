#include "game/level_loop.h"

#include "game/game.h"
#include "rules/game_state.h"
#include "rules/pet_stats.h"

namespace kl {

void attachLevelLoop(Game& game) {
    // It tests no screen: a request is served wherever the player is.
    game.stage().attach("levelloop", [&game] { serveLevelRequest(game.state()); });
}

}  // namespace kl
