/*
 * Handles the side bar: each time the bar appears its buttons are wired from the button table, and
 * a release plays the click, starts the way to the button's screen and may ask for music there.
 * The request travels through `musicplay` in the game state, which the sound bank reads.
 */
#include "side_bar.h"

#include "game.h"
#include "game_state.h"
#include "router.h"
#include "screens.h"
#include "sound_bank.h"

namespace kl {

namespace {

constexpr const char* kBarClass = "buttonleftside";

bool asksForMusic(const GameState& gs, const SideBarMusic rule) {
    switch (rule) {
        case SideBarMusic::Home:
            return gs.onarena == 2 || (gs.ongacha == 2 && gs.onongacha == 1);
        case SideBarMusic::Menu:
            return gs.ongacha == 2 || gs.onarena == 2;
        case SideBarMusic::Always:
            return true;
    }
    return false;
}

Clip& pageMarker(Game& game) { return game.stage().root().child("leftside").child("pageon"); }

}  // namespace

void pressSideBarButton(Game& game, const SideBarButton& button) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    goToScreen(game, button.screen);
    // The markers are tested before they are reset below. Leaving the stage info with `onarena` at
    // 2 by the pets button sets `musicplay` to 2, then both markers to 1, so the next press does
    // not ask again.
    if (asksForMusic(gs, button.music)) {
        gs.musicplay = 2;
        // The gacha page keeps the markers: its own entry sets them again.
        if (button.music != SideBarMusic::Always) {
            gs.ongacha = 1;
            gs.onarena = 1;
        }
    }
    if (button.tutorial) tutorialStep(game, *button.tutorial);
}

void markSideBarPage(Game& game, const ScreenId screen) {
    if (const int frame = pageOf(screen); frame != kPageUnmarked)
        pageMarker(game).gotoAndStop(frame);
    else
        pageMarker(game).gotoAndStop("none");
}

void installSideBar(Game& game) {
    // The bar wires itself each time a screen puts it up.
    game.stage().onFrame(kBarClass, 1, [&game](Clip& bar, int) {
        // The handlers keep a reference to the table's entry, which is valid because the table
        // lives for the whole run.
        for (const SideBarButton& button : sideBarButtons)
            bar.child(button.name)
                .onRelease([&game, &button](Clip&) { pressSideBarButton(game, button); }, std::string(button.handler));
    });
}

}  // namespace kl
