#include "progression_screens.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/side_bar.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

void petEntry(Game& game) {
    GameState& gs = game.state();
    gs.mapx = 5;
    markSideBarPage(game, kPagePets);
    game.sound().screenMusic("menux");
    gs.updatelevel = 3;
}

}  // namespace

void installPetScreen(Game& game) {
    game.stage().onFrame(Stage::mainClass, "pet", [&game](Clip&, int) { petEntry(game); });
}

}  // namespace kl
