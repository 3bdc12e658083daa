// The result panel `victoryscreen`: the win banner opens it, it shows what
// the battle paid and where the levels stand, asks for the one save of the
// battle and offers the ways out, which `battleloop` serves.
#include <algorithm>
#include <string>

#include "arena/battle_screen.h"
#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr int kBannerOpensPanel = 25;
// The hook sits on the countdown clip, so the delay is counted in frames that clip plays, not in
// clock time.
constexpr int kAutoRetryFrame = 72;  // 70 frames after the countdown starts at its frame 2

// Arena 1 offers to fight a replayed stage again by itself.
bool autoRetryOffered(const GameState& gs) {
    return gs.arenachoice == 1 && gs.firstreward == 1 && gs.startautotimer == 2;
}

// The switch's label and the countdown it runs.
struct AutoRetryClips {
    Clip &label, &countdown;
};

void showAutoRetry(const GameState& gs, const AutoRetryClips& c) {
    c.label.text = gs.autoretry == 2 ? "Auto retry: ON" : "Auto retry: OFF";
    if (gs.autoretry == 2)
        c.countdown.gotoAndPlay(2);
    else
        c.countdown.gotoAndStop(1);
}

void wire(Game& game, Clip& panel, const char* control, const char* handler, std::function<void()> fn) {
    panel.child(control).onRelease(
        [&game, fn = std::move(fn)](Clip&) {
            game.sound().click(ClickChannel::Popup);
            fn();
        },
        handler);
}

void victoryOpened(Game& game, Clip& panel) {
    GameState& gs = game.state();
    const bool won = gs.winner == 2;
    panel.child("stagetext").text = "Stage " + std::to_string(gs.opponent) + (won ? " Complete" : " Failed");

    Clip& reward = panel.child("gemthing");
    reward.gotoAndStop(gs.prize);
    panel.child("amounttext").text = "+" + std::to_string(gs.amount);
    panel.child("xptext").text = "+" + std::to_string(gs.xpget) + " XP";
    for (const char* shown : {"gemthing", "amounttext", "xptext"}) panel.child(shown).visible = won;

    const std::int64_t pet = gs.pet[gs.slot];
    panel.child("levelup1").gotoAndStop(gs.levelme);
    panel.child("levelup2").gotoAndStop(gs.levelpet);
    panel.child("level1").text = "Lv." + std::to_string(gs.levelnum);
    panel.find("xpbar1/fill").scaleX = barShare(gs.xp - gs.xphigh, gs.xpneed);
    panel.child("level2").text = "Pet Lv." + std::to_string(gs.petlv[pet]);
    panel.find("xpbar2/fill").scaleX = barShare(gs.xpN[pet] - gs.xphighN[pet], gs.xpneedN[pet]);

    const bool replay = gs.firstreward == 1;
    panel.child("retrybt").visible = replay;
    panel.child("retryaa").visible = replay;
    wire(game, panel, "retrybt", "retrybtx", [&game] {
        if (game.state().firstreward == 1) game.state().exitmap = 3;
    });
    wire(game, panel, "arenabt", "arenabtx", [&game] { game.state().exitmap = 2; });
    wire(game, panel, "nextbt", "nextbtx", [&game] {
        GameState& s = game.state();
        s.exitmap = s.winner == 2 ? 4 : 5;
    });

    const bool offered = autoRetryOffered(gs);
    for (const char* control : {"autobt", "autolabel", "autocount"}) panel.child(control).visible = offered;
    if (offered) {
        // Made and dropped with the switch, on the panel's open frame.
        const AutoRetryClips autoRetry{panel.child("autolabel"), panel.child("autocount")};
        wire(game, panel, "autobt", "autobtx", [&game, autoRetry] {
            GameState& s = game.state();
            s.autoretry = s.autoretry == 2 ? 1 : 2;
            showAutoRetry(s, autoRetry);
        });
        showAutoRetry(gs, autoRetry);
    }
    // The battle's progress, currency and experience are saved now.
    gs.savegame = 2;
}

}  // namespace

void installVictoryScreen(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame("winbanner", kBannerOpensPanel,
                  [&game](Clip&, int) { game.stage().root().child("victoryscreen").gotoAndStop(2); });
    stage.onFrame("victorypanel", 2, [&game](Clip& panel, int) { victoryOpened(game, panel); });
    // The same exit as the retry button, taken without a click.
    stage.onFrame("autotimer", kAutoRetryFrame, [&game](Clip&, int) { game.state().exitmap = 3; });
}

}  // namespace kl
