// The level-reward gem track. The locks and claimed marks are worked out
// when the panel opens; while it stays open only a claim changes what it
// shows. Its own controls play no sound.
#include "progression/claim_gem_screen.h"

#include <string>

#include "game/game.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "rules/gem_track.h"

namespace kl {

namespace {

constexpr const char* kPanelClass = "claimgemms";

std::string numbered(const char* prefix, const int n) { return prefix + std::to_string(n); }

// `gembt2x`-`gembt6x`: the row pays, if it may, and marks itself claimed.
// The new wallet and `o19` are stored by the next save anyone asks for.
void gembtx(Game& game, Clip& claimed, const int row) {
    if (claimGemRow(game.state(), row)) claimed.visible = true;
}

void openPanel(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    for (int row = 1; row <= kGemTrackRows; ++row) {
        panel.child(numbered("lock", row)).visible = !gemRowReached(gs, row);
        panel.child(numbered("claimed", row)).visible = row == 1 || gemRowClaimed(gs, row);
    }
    panel.child("closebtg").onRelease([&panel](Clip&) { panel.gotoAndStop(1); }, "closebtgx");
    // A row's button and its mark are made and dropped together, with the
    // panel's open frame, so the button holds its mark.
    for (int row = 2; row <= kGemTrackRows; ++row) {
        Clip& claimed = panel.child(numbered("claimed", row));
        panel.child(numbered("gembt", row))
            .onRelease([&game, &claimed, row](Clip&) { gembtx(game, claimed, row); }, numbered("gembt", row) + "x");
    }
}

}  // namespace

void installGemTrack(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { openPanel(game, panel); });
}

void wireGemTrackOpener(Game& game, Clip& button) {
    button.onRelease(
        [&game](Clip&) {
            game.sound().click(ClickChannel::Screen);
            game.stage().root().child("claimgemscreen").gotoAndStop(2);
        },
        "gemtrackbtx");
}

}  // namespace kl
