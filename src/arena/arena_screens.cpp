/*
 * Wires up the arena screens by handing the game to each part's installer in turn.
 */
#include "arena_screens.h"

#include <string>

#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/sound_bank.h"

namespace kl {

void installArenaScreens(Game& game) {
    installArenaSelect(game);
    installStageInfo(game);
    installRulesPages(game);
    installArenaTransitions(game);
}

}  // namespace kl
