/*
 * Wires the side bar's buttons whenever the bar clip reaches frame 1 and runs their presses. A
 * press clicks, starts the fade, then decides from the page markers whether the next screen
 * restarts its music. The markers are cleared only after that decision has read them.
 */
#include "shell/side_bar.h"

#include "game/game.h"
#include "game/install.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "shell/install.h"

namespace kl {

namespace {

constexpr const char* kBarClass = "buttonleftside";

// With ongacha 2, onongacha 2 and onarena 1, Menu asks for music but Home does not.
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

}  // namespace

void pressSideBarButton(Game& game, const SideBarButton& button) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    goToScreen(game, button.screen);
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

void installSideBar(Game& game) {
    // The bar wires itself each time a screen puts it up.
    game.stage().onFrame(kBarClass, 1, [&game](Clip& bar, int) {
        // The handler may hold a reference to its button because the table has static storage.
        for (const SideBarButton& button : sideBarButtons)
            bar.child(button.name)
                .onRelease([&game, &button](Clip&) { pressSideBarButton(game, button); }, std::string(button.handler));
    });
}

}  // namespace kl
