/*
 * Runs the hub screen, from its entry to its frame loop. The entry resets the page state, binds
 * the clips, wires the controls and may at once pass the visit on to the gacha or the stage info.
 * Many controls only write game state such as hider, zoom and updatechar; loopccca reads it on its
 * next pass and moves the clips to match. The loop also runs on other screens, so it goes by mapx
 * to choose between the tutorial, the level and wallet bar, the slot strip and the hub's own
 * clips.
 */
#include "creation/creation_screen.h"

#include <algorithm>
#include <cmath>

#include "creation/creation_module.h"
#include "editor/editor.h"
#include "figure/figure_renderer.h"
#include "game/entry_clips.h"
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

// Both bounds have nine digits and lie far above 3, the mark under which the entry draws a number,
// so a number once drawn is kept on later visits.
constexpr std::int64_t kProfileNumberFloor = 100'000'000;
constexpr std::int64_t kProfileNumberTop = 999'999'998;
constexpr const char* kProfileGreeting = "Welcome to my profile!";

// ---------------------------------------------------------------- entry

void resetPageCounters(GameState& gs) {
    // A counter that is not in this list keeps its page from the last visit.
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
    // A value without a case, such as the resting 1, stays on this screen. Cases 2 and 4 reset
    // backx only after the jump, so whatever the jump runs still reads the old value.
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
    // Mode 3 hides the five bars and puts hidea on frame 2 at the loop's next pass; a tap on the
    // blocker undoes it.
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
    // No redraw is asked for: while hider is 1 the loop puts the panel on frame zoom on every
    // pass.
    gs.zoom = nextZoom(gs.zoom);
}

// Handed to the editor's controls as their way back. It changes state only and the loop does the
// rest: expand 1 returns the right bar to its home, hider 1 shows the bars, and updatechar 2
// brings a redraw in which custompage 1 puts the panel at its zoom.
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
    // Each handler keeps a reference to its row. That holds because kBottomBar has static storage;
    // rows of a local table would be gone by the time of the click.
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

// The numbers a bar's texts show, so a text is made again only when its
// number changes.
struct Shown {
    // They start empty, so the first pass over newly found clips has no old number to match and
    // writes the texts.
    std::optional<std::int64_t> level, gems, tickets5, tickets6;
};

// Not clamped: the art shows what the numbers say.
double levelProgress(const GameState& gs) {
    // The share of the current level already earned: xp 150 with xphigh 100 and xpneed 200 gives
    // 50 / 200 = 0.25. Without the casts, integer division would give 0 here.
    return static_cast<double>(gs.xp - gs.xphigh) / static_cast<double>(gs.xpneed);
}

// The level and wallet bar of the arena select and gacha screens (class
// `crtopgems`), where their art places it.
struct TopGems {
    Clip& level;
    Clip& xpBar;
    Clip& gems;
    Clip& tickets5;
    Clip& tickets6;
};

void findTopGems(Clip& main, std::optional<TopGems>& out) {
    Clip* const topgems = main.tryChild("topgems");
    if (!topgems) return;
    out.emplace(TopGems{topgems->find("lvlx/lvlx"), topgems->find("lvlx/xpbar"), topgems->find("gems/gems"),
                        topgems->find("tickets/tickets5"), topgems->find("tickets/tickets6")});
}

// What the loop touches on the screen on show, found once per entry: each
// part only on the screens where the loop draws it.
struct LoopClips {
    Clip* tutorial = nullptr;
    std::optional<TopGems> topGems;
    Clip* leftbar = nullptr;
    Shown shown;
};

// These three decide what findLoopClips looks for: the arena select gets the tutorial and the
// wallet bar, the stage info only the slot strip, and a screen in none of the lists gets nothing.
bool showsTutorial(const std::int64_t mapx) {
    return onAnyScreen(mapx, {ScreenId::Creation, ScreenId::Studio, ScreenId::ArenaSelect, ScreenId::Gacha});
}
bool showsTopGems(const std::int64_t mapx) { return onAnyScreen(mapx, {ScreenId::ArenaSelect, ScreenId::Gacha}); }
bool showsSlotStrip(const std::int64_t mapx) {
    return onAnyScreen(mapx, {ScreenId::Creation, ScreenId::Studio, ScreenId::StageInfo});
}

LoopClips findLoopClips(Game& game) {
    const std::int64_t mapx = game.state().mapx;
    Clip& main = game.mainMovie();
    LoopClips c;
    if (showsTutorial(mapx)) c.tutorial = &main.child("tutorialx");
    if (showsTopGems(mapx)) findTopGems(main, c.topGems);
    if (showsSlotStrip(mapx)) c.leftbar = &main.child("leftbar");
    return c;
}

void drawTopGems(const GameState& gs, TopGems& bar, Shown& shown) {
    if (changed(shown.level, gs.levelnum)) bar.level.text = levelText(gs);
    bar.xpBar.scaleX = levelProgress(gs);
    if (changed(shown.gems, gs.o[1])) bar.gems.text = gemText(gs.o[1]);
    if (changed(shown.tickets5, gs.o[2])) bar.tickets5.text = std::to_string(gs.o[2]);
    if (changed(shown.tickets6, gs.o[3])) bar.tickets6.text = std::to_string(gs.o[3]);
}

// The creation screen's own clips, found by its entry.
struct CreationClips {
    Clip& hidea;
    Clip& topbar;
    Clip& leftbar;
    Clip& rightbar;
    Clip& bottombar;
    Clip& extrabar;
    Clip& panel;
    Clip& level;
    Clip& xpBar;
    Clip& gemBox;
    Clip& gemCount;
    Clip& slotRing;
    Shown shown;
};

CreationClips findCreationClips(Clip& main) {
    Clip& topbar = main.child("topbar");
    Clip& leftbar = main.child("leftbar");
    Clip& gemBox = topbar.child("gemx");
    // The values go in by position, and all but the last are Clip references, so a swapped pair
    // would still compile. Keep this order equal to that of the members.
    return {main.child("hidea"),
            topbar,
            leftbar,
            main.child("rightbar"),
            main.child("bottombar"),
            main.child("extrabar"),
            main.child("char"),
            topbar.find("xpbar/lvlx"),
            topbar.find("xpbar/xpbar"),
            gemBox,
            gemBox.child("gemx"),
            leftbar.child("slotselect"),
            {}};
}

// What the creation loop keeps between frames: the clips of the entry on show.
struct CreationLoopState {
    EntryClips<CreationClips> screen;
    EntryClips<LoopClips> loop;
};

void applyViewMode(const ViewMode& mode, const GameState& gs, CreationClips& c) {
    c.hidea.gotoAndStop(mode.hideaFrame);
    c.topbar.visible = mode.topbar;
    c.leftbar.visible = mode.leftbar;
    c.rightbar.visible = mode.rightbar;
    c.bottombar.visible = mode.bottombar;
    c.extrabar.visible = mode.extrabar;
    // Only mode 1 has this flag. The other modes leave the panel's frame alone, so editing a page
    // does not pull it back to the zoom frame.
    if (mode.panelAtZoom) c.panel.gotoAndStop(gs.zoom);
}

// One pass for any number of requests made since the last frame.
void redraw(Game& game, Clip& main) {
    GameState& gs = game.state();
    Clip& panel = main.child("char");
    // On another page the zoom frame is not forced. The figure is looked up further down, once the
    // panel's frame is settled.
    if (gs.custompage == 1) panel.gotoAndStop(gs.zoom);
    drawEditorPanel(game, main);
    main.child("bgx").gotoAndStop(gs.wallpaper[gs.slot]);
    // The card view's frame holds no figure.
    if (Clip* const figure = panel.tryChild("char"))
        dressFigure(game, *figure, FigureSource::fromSlot(gs.slot),
                    FigureOptions{PoseMode::Set, PetRule::Slot, BubbleMode::Hidden});
    gs.updatechar = 1;
}

void drawCreationScreen(Game& game, Clip& main, CreationClips& c) {
    GameState& gs = game.state();
    if (changed(c.shown.level, gs.levelnum)) c.level.text = levelText(gs);
    c.xpBar.scaleX = levelProgress(gs);
    c.gemBox.gotoAndStop(gemBoxFrame(gs.o[1]));
    if (changed(c.shown.gems, gs.o[1])) c.gemCount.text = gemText(gs.o[1]);

    c.slotRing.gotoAndStop(gs.slot);

    // Placed from the stored home, not moved by a step, so repeating this every frame does not
    // drift: a home of 640 gives 640 or 840. Another value of expand leaves the bar where it is.
    const double home = static_cast<double>(gs.originalright);
    if (gs.expand == 1) c.rightbar.x = home;
    if (gs.expand == 2) c.rightbar.x = home + kWidenedShift;

    if (const ViewMode* const mode = viewModeFor(gs.hider)) applyViewMode(*mode, gs, c);

    if (gs.updatechar == 2) redraw(game, main);
}

}  // namespace

// ---------------------------------------------------------------- tables

std::int64_t nextZoom(const std::int64_t zoom) { return zoom + 1 > kZoomLevels ? 1 : zoom + 1; }

int gemBoxFrame(const std::int64_t gems) {
    // The table runs from the highest threshold down and the first match wins: 250,000 gems give
    // frame 3, 50,000 fail the first step and give 2, and 9,999 give 1. In rising order 250,000
    // would stop at frame 2.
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
    // o17 can hold a number or a text. A number below 2 is replaced by the greeting, while a text
    // fails isNumber and is kept; that test comes first so that asReal is asked of numbers only.
    if (gs.o17.isNumber() && gs.o17.asReal() < 2) gs.o17 = Value(kProfileGreeting);

    // One comes off for each of the three arenas: progress 5, 3 and 1 gives 4 + 2 + 0 = 6, and
    // three arenas at stage 1 give 0.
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
    CreationClips& clips =
        game.module<CreationLoopState>().screen.bind(game, [&main] { return findCreationClips(main); });
    // The home from which the loop places the bar, so it must be measured while the bar stands
    // unshifted; a bar moved by 200 would take its home along. Rounding turns 640.4 into 640.
    gs.originalright = static_cast<std::int64_t>(std::lround(clips.rightbar.x));

    game.stage().attach("loopccca", [&game] { loopccca(game); });
    wireControls(game, main);

    // Nothing of the screen is touched after this: a forward has left it.
    forwardReturn(game, main);

    // Reached after a forward too, so the level loop is attached whichever screen the visit ends
    // on.
    gs.updatelevel = 3;
    attachLevelLoop(game);
}

void loopccca(Game& game) {
    GameState& gs = game.state();
    Clip& main = game.mainMovie();
    CreationLoopState& state = game.module<CreationLoopState>();
    // Asked again before each part: a part's script may have left the screen.
    const auto clips = [&game, &state]() -> LoopClips& {
        return state.loop.get(game, [&game] { return findLoopClips(game); });
    };

    if (Clip* const tutorial = clips().tutorial) tutorial->gotoAndStop(gs.tutorial);

    // Counts one down per frame and then rests: 2, 1, 0, -1, and no further.
    if (gs.exporttimer > kExportTimerRest) gs.exporttimer -= 1;

    if (LoopClips& c = clips(); c.topGems) drawTopGems(gs, *c.topGems, c.shown);

    if (onScreen(gs.mapx, ScreenId::Creation))
        drawCreationScreen(game, main, state.screen.get(game, [&main] { return findCreationClips(main); }));

    // Drawn on every frame without a redraw request, so a change to a slot shows in its portrait
    // on the next pass.
    if (Clip* const leftbar = clips().leftbar) drawSlotStrip(game, *leftbar);
}

void installCreationScreen(Game& game) {
    game.installModule<CreationLoopState>();
    onScreenEntry(game, ScreenId::Creation, [&game](Clip& main, int) { playEntry(game, main); });
}

}  // namespace kl
