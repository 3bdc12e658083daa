/*
 * Wires the arena screens into one Game by running four installers in turn.
 */
#include "arena/arena_screens.h"

#include <string>

#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"

namespace kl {

void installArenaScreens(Game& game) {
    // Also installs the module that the select screen's entry later binds.
    installArenaSelect(game);
    installStageInfo(game);
    installRulesPages(game);
    installArenaTransitions(game);
}

}  // namespace kl
