#include "creation/creation_screen.h"

#include <algorithm>
#include <cmath>

#include "creation/creation_module.h"
#include "editor/editor.h"
#include "figure/figure_renderer.h"
#include "game/game.h"
#include "game/level_loop.h"
#include "game/rewarded_video.h"
#include "game/router.h"
#include "game/slot_bar.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"
#include "rules/pet_stats.h"

namespace kl {

namespace {

constexpr std::int64_t kProfileNumberFloor = 100'000'000;
constexpr std::int64_t kProfileNumberTop = 999'999'998;
constexpr const char* kProfileGreeting = "Welcome to my profile!";

// ---------------------------------------------------------------- entry

void resetPageCounters(GameState& gs) {
    for (std::int64_t* counter :
         {&gs.hairpage,     &gs.shadespage, &gs.shadespagea,     &gs.eyepage,    &gs.mouthpage,
          &gs.skinpage,     &gs.posepage,   &gs.eyeselect,       &gs.genderpage, &gs.armorpage,
          &gs.hatequippage, &gs.hatpage,    &gs.weaponequippage, &gs.weaponpage, &gs.capeequippage,
          &gs.capepage,     &gs.presetpage, &gs.petpage,         &gs.wppage,     &gs.genderpresetpage})
        *counter = 1;
}

void offerFreeGems(Game& game, Clip& main) {
    const GameState& gs = game.state();
    Clip& button = main.find("extrabar/freegemsbt");
    button.gotoAndStop(freeGemsButtonFrame(gs));
    // The one control of the screen that acts on the press.
    button.child("adbt").onPress([&game](Clip&) { freeGemsPressed(game); }, "freegemsbtx");
}

// Returns from the gacha pull and the battle pass through here on their way.
void forwardReturn(Game& game, Clip& main) {
    GameState& gs = game.state();
    switch (gs.backx) {
        case 2:
            main.gotoAndStop(labelOf(ScreenId::Gacha));
            gs.backx = 1;
            break;
        case 3:
            // The stage info's entry plays the fade-in and clears it.
            main.gotoAndStop(labelOf(ScreenId::StageInfo));
            break;
        case 4:
            gs.musicplay = 2;
            main.gotoAndStop(labelOf(ScreenId::Gacha));
            gs.backx = 1;
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- controls

void leavingbtx(Game& game, const LeavingButton& button) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    if (button.musicRestart) gs.musicplay = 2;
    goToScreen(game, button.screen);
    if (button.tutorial) tutorialStep(game, *button.tutorial);
}

void optionsbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    // The options panel is the shell's; its frame 2 opens it.
    game.stage().root().child("optionsx").gotoAndStop(2);
}

void hidebtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.stage().requests.quality = "high";
    game.state().hider = 3;
}

void blockerxx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.state().hider = 1;
    game.stage().requests.quality = "low";
}

void zoombtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.zoom = nextZoom(gs.zoom);
}

void backbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.savegame = 2;
    gs.expand = 1;
    gs.custompage = 1;
    gs.hider = 1;
    gs.updatechar = 2;
}

// The import and export panels open at their frame 2, whose scripts are the
// online services'.
void openOnlinePanel(Game& game, const char* name) {
    game.sound().click(ClickChannel::Screen);
    game.mainMovie().child(name).gotoAndStop(2);
}

void wireControls(Game& game, Clip& main) {
    armSlotButtons(main.child("leftbar"), "", "x", [&game](const std::int64_t n) { chooseSlot(game, n); });
    wireEditorControls(game, main, backbtx);
    Clip& bottombar = main.child("bottombar");
    for (const LeavingButton& button : kBottomBar)
        bottombar.child(button.button)
            .onRelease([&game, &button](Clip&) { leavingbtx(game, button); }, std::string(button.handler));
    Clip& topbar = main.child("topbar");
    topbar.child("optionsbt").onRelease([&game](Clip&) { optionsbtx(game); }, "optionsbtx");
    topbar.child("hidebt").onRelease([&game](Clip&) { hidebtx(game); }, "hidebtx");
    topbar.child("zoombt").onRelease([&game](Clip&) { zoombtx(game); }, "zoombtx");
    main.find("hidea/blocker").onRelease([&game](Clip&) { blockerxx(game); }, "blockerxx");
    Clip& extrabar = main.child("extrabar");
    extrabar.child("importbt").onRelease([&game](Clip&) { openOnlinePanel(game, "importx"); }, "importbtx");
    extrabar.child("exportbt").onRelease([&game](Clip&) { openOnlinePanel(game, "exportx"); }, "exportbtx");
}

// ---------------------------------------------------------------- loop

std::string levelText(const GameState& gs) { return "Lv." + std::to_string(gs.levelnum); }

// Not clamped: the art shows what the numbers say.
double levelProgress(const GameState& gs) {
    return static_cast<double>(gs.xp - gs.xphigh) / static_cast<double>(gs.xpneed);
}

// The level and wallet bar of the arena select and gacha screens (class
// `crtopgems`), where their art places it.
void drawTopGems(Game& game) {
    const GameState& gs = game.state();
    Clip* const topgems = game.mainMovie().tryChild("topgems");
    if (!topgems) return;
    topgems->find("lvlx/lvlx").text = levelText(gs);
    topgems->find("lvlx/xpbar").scaleX = levelProgress(gs);
    topgems->find("gems/gems").text = gemText(gs.o[1]);
    topgems->find("tickets/tickets5").text = std::to_string(gs.o[2]);
    topgems->find("tickets/tickets6").text = std::to_string(gs.o[3]);
}

void applyViewMode(const ViewMode& mode, const GameState& gs, Clip& main) {
    main.child("hidea").gotoAndStop(mode.hideaFrame);
    main.child("topbar").visible = mode.topbar;
    main.child("leftbar").visible = mode.leftbar;
    main.child("rightbar").visible = mode.rightbar;
    main.child("bottombar").visible = mode.bottombar;
    main.child("extrabar").visible = mode.extrabar;
    if (mode.panelAtZoom) main.child("char").gotoAndStop(gs.zoom);
}

// One pass for any number of requests made since the last frame.
void redraw(Game& game, Clip& main) {
    GameState& gs = game.state();
    Clip& panel = main.child("char");
    if (gs.custompage == 1) panel.gotoAndStop(gs.zoom);
    drawEditorPanel(game, main);
    main.child("bgx").gotoAndStop(gs.wallpaper[gs.slot]);
    // The card view's frame holds no figure.
    if (Clip* const figure = panel.tryChild("char"))
        dressFigure(game, *figure, FigureSource::fromSlot(gs.slot),
                    FigureOptions{PoseMode::Set, PetRule::Slot, BubbleMode::Hidden});
    gs.updatechar = 1;
}

void drawCreationScreen(Game& game, Clip& main) {
    GameState& gs = game.state();
    Clip& topbar = main.child("topbar");
    topbar.find("xpbar/lvlx").text = levelText(gs);
    topbar.find("xpbar/xpbar").scaleX = levelProgress(gs);
    Clip& gembox = topbar.child("gemx");
    gembox.gotoAndStop(gemBoxFrame(gs.o[1]));
    gembox.child("gemx").text = gemText(gs.o[1]);

    main.find("leftbar/slotselect").gotoAndStop(gs.slot);

    Clip& rightbar = main.child("rightbar");
    const double home = static_cast<double>(gs.originalright);
    if (gs.expand == 1) rightbar.x = home;
    if (gs.expand == 2) rightbar.x = home + kWidenedShift;

    if (const ViewMode* const mode = viewModeFor(gs.hider)) applyViewMode(*mode, gs, main);

    if (gs.updatechar == 2) redraw(game, main);
}

}  // namespace

// ---------------------------------------------------------------- tables

std::int64_t nextZoom(const std::int64_t zoom) { return zoom + 1 > kZoomLevels ? 1 : zoom + 1; }

int gemBoxFrame(const std::int64_t gems) {
    for (const GemBoxStep& step : kGemBoxSteps)
        if (gems >= step.from) return step.frame;
    return 1;
}

std::string gemText(const std::int64_t gems) { return gems >= 1 ? addComma(gems) : "0"; }

const ViewMode* viewModeFor(const std::int64_t hider) {
    const auto it =
        std::find_if(kViewModes.begin(), kViewModes.end(), [hider](const ViewMode& m) { return m.hider == hider; });
    return it == kViewModes.end() ? nullptr : &*it;
}

// ---------------------------------------------------------------- the screen

void playEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Creation);
    gs.savegame = 2;

    if (gs.o[18] < 3) gs.o[18] = game.randomBetween(kProfileNumberFloor, kProfileNumberTop);
    if (gs.o17.isNumber() && gs.o17.asReal() < 2) gs.o17 = Value(kProfileGreeting);

    gs.totalstages = gs.arena[1] + gs.arena[2] + gs.arena[3] - 3;
    gs.totalpetlevel = 0;

    offerFreeGems(game, main);
    applyProgressCaps(gs);

    gs.updatechar = 2;
    gs.custompage = 1;
    gs.hider = 1;
    gs.zoom = 1;
    resetPageCounters(gs);
    tutorialStep(game, tutorial_moves::creationEntry);
    if (gs.firsttime == 1) gs.firsttime = 2;

    applyLagToSlotPortraits(game, main.child("leftbar"));

    gs.expand = 1;
    gs.originalright = static_cast<std::int64_t>(std::lround(main.child("rightbar").x));

    game.stage().attach("loopccca", [&game] { loopccca(game); });
    wireControls(game, main);

    // Nothing of the screen is touched after this: a forward has left it.
    forwardReturn(game, main);

    gs.updatelevel = 3;
    attachLevelLoop(game);
}

void loopccca(Game& game) {
    GameState& gs = game.state();
    Clip& main = game.mainMovie();

    if (onAnyScreen(gs.mapx, {ScreenId::Creation, ScreenId::Studio, ScreenId::ArenaSelect, ScreenId::Gacha}))
        main.child("tutorialx").gotoAndStop(gs.tutorial);

    if (gs.exporttimer > kExportTimerRest) gs.exporttimer -= 1;

    if (onAnyScreen(gs.mapx, {ScreenId::ArenaSelect, ScreenId::Gacha})) drawTopGems(game);

    if (onScreen(gs.mapx, ScreenId::Creation)) drawCreationScreen(game, main);

    if (onAnyScreen(gs.mapx, {ScreenId::Creation, ScreenId::Studio, ScreenId::StageInfo}))
        drawSlotStrip(game, main.child("leftbar"));
}

void installCreationScreen(Game& game) {
    onScreenEntry(game, ScreenId::Creation, [&game](Clip& main, int) { playEntry(game, main); });
}

}  // namespace kl
