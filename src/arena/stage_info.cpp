// The stage info "arenainfo": its entry, its loop `arenainfoloop` and its
// controls, in the order the player meets them.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "arena/arena_module.h"
#include "arena/arena_screens.h"
#include "arena/stage_display.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/slot_bar.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/stage_values.h"

namespace kl {

namespace {

// What the next-stage pass hides: it goes on into the battle at once.
constexpr std::array<std::string_view, 6> kHiddenBetweenStages{"leftside", "char1",   "char2",
                                                               "leftbar",  "bgarena", "stageshow"};

// The progress stage P of the chosen arena.
std::int64_t progressStage(const GameState& gs) { return gs.arena[gs.arenachoice]; }

void showWallet(const GameState& gs, Clip& wallet) {
    const std::string gems = gs.o[1] >= 1 ? addComma(gs.o[1]) : "0";
    for (const auto& [name, text] : {std::pair<std::string_view, std::string>{"gemx", gems},
                                     {"ticket5x", std::to_string(gs.o[2])},
                                     {"ticket6x", std::to_string(gs.o[3])}})
        TextPair(wallet, name).set(text);
}

// ---------------------------------------------------------------- loop

using StageInfoScreen = BoundClips<StageInfoClips>;

// One pass per redraw request: the stage's worth and its enemy, then its
// opponent, then the screen.
void arenainfoloop(Game& game) {
    GameState& gs = game.state();
    StageInfoClips* const bound = game.module<StageInfoScreen>().live();
    if (!onScreen(gs.mapx, ScreenId::StageInfo) || gs.updatechar != 2 || !bound) return;
    if (const std::optional<bool> marker = applyStageValues(gs)) bound->locked.visible = *marker;
    game.module<ArenaModule>().opponents->fill(gs);
    drawStageInfo(game, *bound);
}

// ---------------------------------------------------------------- controls

void arenainfobtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.stage().root().child("infoyo").gotoAndStop(game.state().arenachoice + 1);
}

// The stage arrows cycle through 1 to P; a stage past P (only the next-stage
// pass gets there) steps down on the left and wraps to 1 on the right.
void leftbtxd(Game& game) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.opponent = gs.opponent > 1 ? gs.opponent - 1 : progressStage(gs);
    gs.updatechar = 2;
}

void rightbtxd(Game& game) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.opponent = gs.opponent < progressStage(gs) ? gs.opponent + 1 : 1;
    gs.updatechar = 2;
}

// Copying a look makes no sound and asks for no save.
void copybtx(Game& game) { copyOpponentToSlot(game.state()); }

// Fought for the stage on view, with the values its last pass worked out.
void battlebtx(Game& game) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    game.stage().root().child("battleani").gotoAndPlay(2);
    startPictureTransition(game, gs.arenachoice);
    gs.mapgo = mapgoOf(ScreenId::Battle);
    gs.musicplay = 1;
}

// ---------------------------------------------------------------- entry

void arenainfoEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::StageInfo);
    gs.statmultipler = 1;
    gs.updatelevel = 3;
    // Reached through the creation screen after a battle: only uncover it.
    if (gs.backx > 1) {
        fadeInOnly(game);
        gs.backx = 1;
    }
    // The arena pays double experience: its badge is always up here.
    main.child("x2exp").visible = true;
    gs.prize = 1;
    gs.amount = 0;
    gs.xpget = 1;
    gs.firstreward = 1;
    showWallet(gs, main.child("arenagems"));
    const bool betweenStages = gs.nextstagego == 2;
    for (const std::string_view name : kHiddenBetweenStages) main.child(name).visible = !betweenStages;
    main.child("arenainfobt").onRelease([&game](Clip&) { arenainfobtx(game); }, "arenainfobtx");
    Clip& leftbar = main.child("leftbar");
    applyLagToSlotPortraits(game, leftbar);
    main.child("battlebt").onRelease([&game](Clip&) { battlebtx(game); }, "battlebtx");
    gs.enemylevel = 1;
    gs.enemyhp = 100;
    gs.enemyatk = 100;
    markSideBarPage(game, ScreenId::StageInfo);
    gs.onarena = 2;
    gs.updatechar = 2;
    if (gs.arenachoice >= 1 && gs.arenachoice <= 3) {
        main.child("bgarena").gotoAndStop(gs.arenachoice);
        if (betweenStages) {
            gs.opponent += 1;
            gs.enemylevel = gs.opponent;
            gs.nextstagego = 1;
        } else {
            gs.opponent = progressStage(gs);
            gs.enemylevel = gs.opponent;
        }
    }
    Clip& stageshow = main.child("stageshow");
    stageshow.child("leftbt").onRelease([&game](Clip&) { leftbtxd(game); }, "leftbtxd");
    stageshow.child("rightbt").onRelease([&game](Clip&) { rightbtxd(game); }, "rightbtxd");
    // The stage info's own slot buttons choose the fighter.
    armSlotButtons(leftbar, "b", "xb", [&game](const std::int64_t n) { chooseSlot(game, n); });
    game.module<StageInfoScreen>().bind(main);
    game.stage().attach("arenainfoloop", [&game] { arenainfoloop(game); });
    main.child("copybt").onRelease([&game](Clip&) { copybtx(game); }, "copybtx");
}

}  // namespace

void installStageInfo(Game& game) {
    const std::string& dir = game.options().assetsDir;
    game.installModule<StageInfoScreen>();
    game.installModule<ArenaModule>().opponents =
        std::make_shared<const OpponentTable>(loadOpponentTable(dir.empty() ? Catalogue::defaultDirectory() : dir));
    onScreenEntry(game, ScreenId::StageInfo, [&game](Clip& main, int) { arenainfoEntry(game, main); });
}

}  // namespace kl
