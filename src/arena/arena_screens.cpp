#include "arena_screens.h"

#include <string>

#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

void battleEntry(Game& game, Clip& main) {
    arriveAt(game, ScreenId::Battle);
    // Until the battle is built, its menu button gives up at once: back to
    // the stage info through the creation screen.
    main.child("menubt").onRelease(
        [&game](Clip&) {
            game.sound().click(ClickChannel::Screen);
            game.state().backx = 3;
            game.stage().root().gotoAndStop(labelOf(ScreenId::Creation));
        },
        "menubtx");
}

}  // namespace

void installArenaScreens(Game& game) {
    installArenaSelect(game);
    installStageInfo(game);
    installRulesPages(game);
    installArenaTransitions(game);
    onScreenEntry(game, ScreenId::Battle, [&game](Clip& main, int) { battleEntry(game, main); });
    onScreenEntry(game, ScreenId::RetryBattle, [&game](Clip& main, int) {
        arriveAt(game, ScreenId::RetryBattle);
        fadeInOnly(game);
        main.gotoAndStop(labelOf(ScreenId::Battle));
    });
}

}  // namespace kl
