/*
 * Wires each part of the shell to the given Game through that part's own install function.
 */
#include "screens.h"

namespace kl {

void installShell(Game& game) {
    installBoot(game);
    installSaveGame(game);
    installRouter(game);
    installTitle(game);
    installSideBar(game);
    installTutorial(game);
    installRewardedVideo(game);
    installOptions(game);
}

}  // namespace kl
