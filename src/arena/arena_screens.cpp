#include "arena_screens.h"

#include <array>
#include <string>
#include <string_view>

#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/side_bar.h"
#include "shell/slot_bar.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

struct ArenaButton {
    std::string_view name;
    std::string_view handler;
    std::int64_t arena;
    std::string_view music;
};

// Each arena plays its own music from the moment it is chosen.
constexpr std::array<ArenaButton, 3> arenaButtons{{
    {"arenabt1", "arenabt1x", 1, "battle2x"},
    {"arenabt2", "arenabt2x", 2, "battle3x"},
    {"arenabt3", "arenabt3x", 3, "battle1x"},
}};

Clip& picani(Game& game) { return game.stage().root().child("picani"); }
Clip& blocker(Game& game) { return game.stage().root().child("blocker"); }

void chooseArena(Game& game, const ArenaButton& button) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    gs.arenachoice = button.arena;
    picani(game).gotoAndStop(button.arena + 1);
    gs.mapgo = mapgoOf(ScreenId::StageInfo);
    gs.musicplay = 2;
    if (gs.mutemusic == 1) {
        game.sound().startMusic(std::string(button.music));
        gs.musicplay = 1;
    }
}

void choosearenaEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::ArenaSelect);
    markSideBarPage(game, ScreenId::ArenaSelect);
    gs.updatelevel = 3;
    for (const ArenaButton& button : arenaButtons)
        main.child(button.name)
            .onRelease([&game, &button](Clip&) { chooseArena(game, button); }, std::string(button.handler));
}

void battlebtx(Game& game) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    picani(game).gotoAndStop(gs.arenachoice + 1);
    gs.mapgo = mapgoOf(ScreenId::Battle);
    gs.musicplay = 1;
}

// `arenainfoloop`: the slot ring follows the chosen slot on a redraw.
void arenainfoloop(Game& game) {
    GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::StageInfo) || gs.updatechar != 2) return;
    game.stage().root().find("leftbar/circle").gotoAndStop(gs.slot);
    gs.updatechar = 1;
}

void arenainfoEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::StageInfo);
    // Reached through the creation screen after a battle: only uncover it.
    if (gs.backx > 1) {
        fadeInOnly(game);
        gs.backx = 1;
    }
    Clip& leftbar = main.child("leftbar");
    // Between two stages of a run the next-stage transition covers the
    // screen and the battle follows at once: no bars to press.
    if (gs.nextstagego == 2) {
        main.child("leftside").visible = false;
        leftbar.visible = false;
    }
    applyLagToSlotPortraits(game, leftbar);
    // The stage info's own slot buttons choose the fighter.
    armSlotButtons(leftbar, "b", "xb", [&game](const std::int64_t n) { chooseSlot(game, n); });
    markSideBarPage(game, ScreenId::StageInfo);
    gs.onarena = 2;
    gs.updatechar = 2;
    main.child("battlebt").onRelease([&game](Clip&) { battlebtx(game); }, "battlebtx");
    game.stage().attach("arenainfoloop", [&game] { arenainfoloop(game); });
}

}  // namespace

void installArenaScreens(Game& game) {
    Stage& stage = game.stage();
    onScreenEntry(game, ScreenId::ArenaSelect, [&game](Clip& main, int) { choosearenaEntry(game, main); });
    onScreenEntry(game, ScreenId::StageInfo, [&game](Clip& main, int) { arenainfoEntry(game, main); });

    // The arena picture transition: blocks input, covers, switches, uncovers.
    stage.onFrame("karmatrans", 1, [&game](Clip&, int) { blocker(game).gotoAndStop(2); });
    stage.onFrame("karmatrans", 13, [&game](Clip&, int) { game.state().switchmap = 2; });
    stage.onFrame("karmatrans", 19, [&game](Clip& trans, int) {
        trans.stop();
        blocker(game).gotoAndStop(1);
        picani(game).gotoAndStop(1);
    });

    // The next-stage transition: started from frame 2 by the battle's
    // next-stage exit; `mapgo` still routes to the battle from the battle button, so the
    // switch at frame 8 enters the battle again.
    stage.onFrame("neextt", 1, [](Clip& trans, int) { trans.stop(); });
    stage.onFrame("neextt", 8, [&game](Clip&, int) { game.state().switchmap = 2; });
    stage.onFrame("neextt", 9, [](Clip& trans, int) { trans.stop(); });
}

}  // namespace kl
