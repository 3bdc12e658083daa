#include "shell/options_panel.h"

#include <functional>
#include <string>

#include "build_settings.h"
#include "game/game.h"
#include "game/install.h"
#include "game/save_game.h"
#include "game/screen_table.h"
#include "game/slot_bar.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "shell/install.h"

namespace kl {

namespace {

constexpr const char* kPanelClass = "optionsgo";
constexpr const char* kConfirmClass = "resetdata";
constexpr const char* kCreditsClass = "creedits";

Clip& panel(Game& game) { return game.stage().root().child("optionsx"); }

void click(Game& game) { game.sound().click(ClickChannel::Popup); }

// A release handler that clicks and sends `target`, a sibling of the control
// (found from the control's own parent), to `frame`; without a target the
// parent itself (a dialog or a page) turns.
void wireGoto(Game& game, Clip& owner, const char* control, const char* handler, const char* target, const int frame) {
    owner.child(control).onRelease(
        [&game, target, frame](Clip& button) {
            click(game);
            Clip* const holder = button.parent();
            if (!holder) return;
            Clip& moved = target ? holder->child(target) : *holder;
            moved.gotoAndStop(frame);
        },
        handler);
}

void wirePage(Game& game, Clip& owner, const char* control, const char* handler, const int frame) {
    wireGoto(game, owner, control, handler, nullptr, frame);
}

void wire(Clip& owner, const char* control, const char* handler, std::function<void()> fn) {
    owner.child(control).onRelease([fn = std::move(fn)](Clip&) { fn(); }, handler);
}

void showLagLabel(Game& game) {
    Clip& options = panel(game);
    options.child("lagreducer").text = lagReducerText(game.state().lag);
    // The box under the text, coloured as the other switches are for on and off.
    options.child("lagswitch").gotoAndStop(game.state().lag == 1 ? 2 : 1);
}
void showMusicSwitch(Game& game) { panel(game).child("bgmb").gotoAndStop(switchFrame(game.state().mutemusic)); }
void showEffectsSwitch(Game& game) { panel(game).child("sfxb").gotoAndStop(switchFrame(game.state().mutesfx)); }

// The creation screen's strip portraits.
void showStripPortraits(Game& game, const bool shown) {
    showSlotPortraits(game.stage().root().child("leftbar"), shown);
}

// Every arrival of the panel at its open frame.
void panelOpened(Game& game, Clip& options) {
    wirePage(game, options, "closebt", "closebtx", 1);
    wireGoto(game, options, "resetbt", "resetbtz", "resetdata", 2);
    wireGoto(game, options, "creditsbt", "creditsbtx", "credits", 2);
    wireGoto(game, options, "closeappbt", "closeappbtx", "resetdata", 3);
    wire(options, "lagbt", "lagbtx", [&game] { lagbtx(game); });
    // The register and redeem panels wire themselves (src/online).
    wireGoto(game, options, "transferbtz", "transferbtzx", "transferr", 2);

    showLagLabel(game);
    showMusicSwitch(game);
    showEffectsSwitch(game);

    wire(options, "bgmbt", "bgmbtx", [&game] { bgmbtx(game); });
    wire(options, "sfxbt", "sfxbtx", [&game] { sfxbtx(game); });
    wireGoto(game, options, "redeembt", "redeembta", "redeemer", 2);
}

void confirmationOpened(Game& game, Clip& confirm, const int frame) {
    if (frame == 2) {
        wirePage(game, confirm, "nobt", "nobtz", 1);
        wire(confirm, "yesbt", "yesbtz", [&game] { resetGame(game); });
    } else {
        wirePage(game, confirm, "nobt2", "nobtzz", 1);
        // Ends the run at once: no click, no save asked for.
        wire(confirm, "yesbt2", "yesbtzz", [&game] { game.closeApplication(); });
    }
}

// The credits' close button stands on all three pages, so wiring it on the
// main page serves the other two as well.
void creditsOpened(Game& game, Clip& credits) {
    wirePage(game, credits, "closebt", "closebtx", 1);
    wirePage(game, credits, "betabt", "betabtx", 3);
    wirePage(game, credits, "musicbt", "musicbtx", 4);
    wire(credits, "tavrinbt", "tavrinbtx", [&game] {
        click(game);
        game.services().browser.open(settings::websiteUrl);
    });
}

}  // namespace

void openOptions(Game& game) { panel(game).gotoAndStop(2); }

std::string lagReducerText(const std::int64_t lag) { return lag == 1 ? "OFF" : "ON"; }

void lagbtx(Game& game) {
    click(game);
    GameState& gs = game.state();
    if (gs.lag == 1) {
        gs.lag = 2;
        showStripPortraits(game, false);
    } else {
        showStripPortraits(game, true);
        gs.lag = 1;
    }
    showLagLabel(game);
}

void bgmbtx(Game& game) {
    click(game);
    if (game.state().mutemusic == 1) {
        game.sound().musicOff();
    } else {
        game.sound().musicOn();
    }
    showMusicSwitch(game);
}

void sfxbtx(Game& game) {
    if (game.state().mutesfx == 1) {
        game.sound().effectsOff();
    } else {
        game.sound().effectsOn();
    }
    showEffectsSwitch(game);
}

void resetGame(Game& game) {
    click(game);
    GameState& gs = game.state();
    // The music that plays goes on through the title. With the music off
    // nothing plays, yet the new game's switch reads on: the title must
    // start the menu music then.
    gs.musicplay = gs.mutemusic == 1 ? 1 : 2;
    markReset(game);
    game.stage().root().gotoAndStop(labelOf(ScreenId::LoadData));
}

void installOptions(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(kPanelClass, 2, [&game](Clip& options, int) { panelOpened(game, options); });
    for (const int frame : {2, 3})
        stage.onFrame(kConfirmClass, frame,
                      [&game, frame](Clip& confirm, int) { confirmationOpened(game, confirm, frame); });
    stage.onFrame(kCreditsClass, 2, [&game](Clip& credits, int) { creditsOpened(game, credits); });
}

}  // namespace kl
