#include "arena/arena_screens.h"
#include "game/game.h"
#include "game/screen_table.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

Clip& picani(Game& game) { return game.stage().root().child("picani"); }
Clip& blocker(Game& game) { return game.stage().root().child("blocker"); }

}  // namespace

void startPictureTransition(Game& game, const std::int64_t arena) { picani(game).gotoAndStop(arena + 1); }

void installArenaTransitions(Game& game) {
    Stage& stage = game.stage();
    // The arena picture transition: blocks input, covers, switches, uncovers.
    stage.onFrame("karmatrans", 1, [&game](Clip&, int) { blocker(game).gotoAndStop(2); });
    stage.onFrame("karmatrans", 13, [&game](Clip&, int) { game.state().switchmap = 2; });
    stage.onFrame("karmatrans", 19, [&game](Clip& trans, int) {
        trans.stop();
        blocker(game).gotoAndStop(1);
        picani(game).gotoAndStop(1);
    });

    // The next-stage transition, started from frame 2 by the battle's
    // next-stage exit: by frame 8 the stage info has worked out the next
    // stage, and the battle button's request, still in `mapgo`, enters the
    // battle again. Nothing else is routed from here.
    stage.onFrame("neextt", 1, [](Clip& trans, int) { trans.stop(); });
    stage.onFrame("neextt", 8, [&game](Clip&, int) {
        GameState& gs = game.state();
        if (gs.mapgo == mapgoOf(ScreenId::Battle)) gs.switchmap = 2;
    });
    stage.onFrame("neextt", 9, [](Clip& trans, int) { trans.stop(); });
}

}  // namespace kl
