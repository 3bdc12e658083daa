// The battle's pause menu `menuxxx` (class `menuu`): closed at frame 1, open
// at frame 2, where the fight holds still. Retry and give up close it and
// ask `battleloop` for the exit; the two switches are the player's sound
// switches, as in the options panel.
#include <functional>

#include "arena/battle_screen.h"
#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// The two switches' marks, made and dropped with the menu's open frame
// along with the buttons that show them.
struct Switches {
    Clip &music, &effects;
};

void showSwitches(const GameState& gs, const Switches& marks) {
    marks.music.gotoAndStop(switchFrame(gs.mutemusic));
    marks.effects.gotoAndStop(switchFrame(gs.mutesfx));
}

void closeMenu(Game& game, Clip& panel) {
    panel.gotoAndStop(1);
    resumeBattle(game);
}

void battleBgmbtx(Game& game, const Switches& marks) {
    game.sound().click(ClickChannel::Popup);
    if (game.state().mutemusic == 1)
        game.sound().musicOff();
    else
        game.sound().musicOn();
    showSwitches(game.state(), marks);
}

void battleSfxbtx(Game& game, const Switches& marks) {
    // Switching the effects off is silent; switching them on clicks.
    if (game.state().mutesfx == 1)
        game.sound().effectsOff();
    else
        game.sound().effectsOn();
    showSwitches(game.state(), marks);
}

// Once a first clear is won, fighting it again would pay the first clear
// twice: the menu then holds back its retry as the result panel does.
bool retryOffered(const GameState& gs) { return gs.winner == 1 || gs.firstreward == 1; }

void wire(Clip& panel, const char* control, const char* handler, std::function<void()> fn) {
    panel.child(control).onRelease([fn = std::move(fn)](Clip&) { fn(); }, handler);
}

void menuOpened(Game& game, Clip& panel) {
    const auto leaveWith = [&game, &panel](const std::int64_t giveup) {
        game.sound().click(ClickChannel::Popup);
        closeMenu(game, panel);
        game.state().giveup = giveup;
    };
    wire(panel, "closebt", "closebtx", [&game, &panel] {
        game.sound().click(ClickChannel::Popup);
        closeMenu(game, panel);
    });
    panel.child("retrybt").visible = retryOffered(game.state());
    wire(panel, "retrybt", "retrybtx", [&game, leaveWith] {
        if (retryOffered(game.state())) leaveWith(3);
    });
    wire(panel, "giveupbt", "giveupbtx", [leaveWith] { leaveWith(2); });
    const Switches marks{panel.child("bgmb"), panel.child("sfxb")};
    wire(panel, "bgmbt", "bgmbtx", [&game, marks] { battleBgmbtx(game, marks); });
    wire(panel, "sfxbt", "sfxbtx", [&game, marks] { battleSfxbtx(game, marks); });
    showSwitches(game.state(), marks);
}

}  // namespace

void installBattleMenu(Game& game) {
    game.stage().onFrame("menuu", 2, [&game](Clip& panel, int) { menuOpened(game, panel); });
}

}  // namespace kl
