#include "progression/level_loop.h"

#include "shell/game.h"
#include "shell/game_state.h"

namespace kl {

namespace {

// The level rule comes with the progression; until then the loop only
// serves its request, so a request never stays pending.
void levelRequestOnly(Game& game) {
    GameState& gs = game.state();
    if (gs.updatelevel > 1) gs.updatelevel -= 1;
}

}  // namespace

void attachLevelLoop(Game& game) {
    game.stage().attach("levelloop", [&game] { levelRequestOnly(game); });
}

}  // namespace kl
