#include "progression_screens.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/side_bar.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

void gachaEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    gs.mapx = 9;
    gs.backx = 1;
    markSideBarPage(game, kPageGacha);
    gs.updatelevel = 3;
    game.sound().screenMusic("gachax");
    gs.ongacha = 2;
    gs.onongacha = 1;
    // Until the machine is built, the first pull button enters the pull
    // screen directly, the way a confirmed pull does.
    main.child("gachabt1")
        .onRelease(
            [&game](Clip&) {
                game.sound().click(ClickChannel::Screen);
                game.state().musicplay = 1;
                game.stage().root().gotoAndStop("gachaplay");
            },
            "gachabt1x");
}

void gachaplayEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    gs.mapx = 10;
    fadeInOnly(game);
    gs.ongacha = 2;
    gs.onongacha = 2;
    // Back goes through the creation screen, which forwards to the gacha page.
    main.child("gachabackbt")
        .onRelease(
            [&game](Clip&) {
                GameState& s = game.state();
                game.sound().click(ClickChannel::Screen);
                s.musicplay = 1;
                s.backx = 2;
                game.stage().root().gotoAndStop("play");
            },
            "gachabackbtx");
}

}  // namespace

void installGachaScreens(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(Stage::mainClass, "gacha", [&game](Clip& main, int) { gachaEntry(game, main); });
    stage.onFrame(Stage::mainClass, "gachaplay", [&game](Clip& main, int) { gachaplayEntry(game, main); });
    stage.onFrame(Stage::mainClass, "gacharetry", [&game](Clip& main, int) {
        game.state().mapx = 77;
        main.gotoAndStop("gachaplay");
    });
}

}  // namespace kl
