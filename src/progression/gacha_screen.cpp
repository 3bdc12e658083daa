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
    arriveAt(game, ScreenId::Gacha);
    gs.backx = 1;
    markSideBarPage(game, ScreenId::Gacha);
    gs.updatelevel = 3;
    gs.ongacha = 2;
    gs.onongacha = 1;
    // Until the machine is built, the first pull button enters the pull
    // screen directly, the way a confirmed pull does.
    main.child("gachabt1")
        .onRelease(
            [&game](Clip&) {
                game.sound().click(ClickChannel::Screen);
                game.state().musicplay = 1;
                game.stage().root().gotoAndStop(labelOf(ScreenId::GachaPull));
            },
            "gachabt1x");
}

void gachaplayEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::GachaPull);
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
                game.stage().root().gotoAndStop(labelOf(ScreenId::Creation));
            },
            "gachabackbtx");
}

}  // namespace

void installGachaScreens(Game& game) {
    onScreenEntry(game, ScreenId::Gacha, [&game](Clip& main, int) { gachaEntry(game, main); });
    onScreenEntry(game, ScreenId::GachaPull, [&game](Clip& main, int) { gachaplayEntry(game, main); });
    onScreenEntry(game, ScreenId::GachaRetry, [&game](Clip& main, int) {
        arriveAt(game, ScreenId::GachaRetry);
        main.gotoAndStop(labelOf(ScreenId::GachaPull));
    });
}

}  // namespace kl
