#include "studio_screen.h"

#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/sound_bank.h"
#include "shell/tutorial.h"

namespace kl {

namespace {

void studioEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    gs.mapx = 4;
    game.sound().screenMusic("menux");
    gs.updatechar = 2;
    main.find("topbar/backbt")
        .onRelease(
            [&game](Clip&) {
                game.sound().click(ClickChannel::Screen);
                startFade(game);
                tutorialStep(game, tutorial_moves::studioBack);
                game.state().mapgo = 4;
            },
            "topbara");
    gs.savegame = 2;
}

}  // namespace

void installStudioScreen(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(Stage::mainClass, "studiogo", [&game](Clip& main, int) { studioEntry(game, main); });
    // After a change of layout the studio is entered again through here.
    stage.onFrame(Stage::mainClass, "studiochange", [&game](Clip& main, int) {
        game.state().mapx = 99;
        main.gotoAndStop("studiogo");
    });
}

}  // namespace kl
