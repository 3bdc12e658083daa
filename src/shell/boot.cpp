#include "game.h"
#include "game_state.h"
#include "screens.h"

namespace kl {

void installBoot(Game& game) {
    game.stage().onFrame(Stage::mainClass, 1, [&game](Clip& main, int) {
        applyBootDefaults(game.state());
        main.stop();
    });
}

}  // namespace kl
