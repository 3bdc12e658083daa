#include "progression_screens.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/side_bar.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

void petEntry(Game& game) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Pets);
    markSideBarPage(game, ScreenId::Pets);
    gs.updatelevel = 3;
}

}  // namespace

void installPetScreen(Game& game) {
    onScreenEntry(game, ScreenId::Pets, [&game](Clip&, int) { petEntry(game); });
}

}  // namespace kl
