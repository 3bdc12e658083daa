// `exportx`, the character export panel of the creation screen (class
// `exportchar`): the selected character's look stored under a fresh
// nine-digit code, then a cooldown.
#include <string>

#include "figure/figure_renderer.h"
#include "game/game.h"
#include "online/online_panels.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

using namespace online;

constexpr const char* kPanelClass = "exportchar";
constexpr const char* kPanelPath = "exportx";
constexpr std::int64_t kCooldown = 720;  // frames: half a minute
constexpr int kMostDraws = 5;            // codes tried when the drawn one is taken

// A code as the player reads it out: three groups of three.
std::string spacedCode(const std::int64_t code) {
    const std::string digits = std::to_string(code);
    return digits.size() == 9 ? digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6) : digits;
}

void drawCode(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    s.exportCode = game.randomBetween(protocol::firstNumber, protocol::lastNumber);
    panel.child("codetext").text = "Code: " + spacedCode(s.exportCode);
}

void send(Game& game);

void answered(Game& game, const HttpAnswer& answer) {
    OnlineState& s = onlineState(game);
    Clip* const panel = openPanel(game, kPanelPath);
    const protocol::Result result = resultOf(answer);
    // Someone holds that code: another is drawn, as long as the panel is open.
    if (answer.ok && result == protocol::Result::Taken && panel && s.exportDraws < kMostDraws) {
        drawCode(game, *panel);
        send(game);
        return;
    }
    const Outcome outcome = outcomeOf(answer, result);
    if (outcome == Outcome::Ok) game.state().exporttimer = kCooldown;
    if (!panel) return;
    if (outcome == Outcome::Ok) {
        showBanner(*panel, "Shared! Your friends can import it with the code " + spacedCode(s.exportCode) + ".");
    } else if (outcome == Outcome::NoAnswer) {
        showBanner(*panel, "The server could not be reached. Try again later.");
    } else {
        showBanner(*panel, "The server could not store the character. Try again later.");
    }
}

void send(Game& game) {
    OnlineState& s = onlineState(game);
    const GameState& gs = game.state();
    s.exportDraws += 1;
    post(game, s.exportUpload, protocol::exportHost() + std::string(protocol::exportPath),
         protocol::exportForm(gs, gs.slot, s.exportCode), [](Game& g, const HttpAnswer& a) { answered(g, a); });
}

void exportbtx(Game& game, Clip& panel) {
    click(game);
    OnlineState& s = onlineState(game);
    if (s.exportUpload.busy() || bannerShown(panel)) return;
    if (game.state().exporttimer >= 2) {
        panel.child("pleasewait").gotoAndPlay(2);
        return;
    }
    s.exportDraws = 0;
    showBanner(panel, "Sharing...");
    send(game);
}

void closex(Game& game, Clip& panel) {
    click(game);
    GameState& gs = game.state();
    gs.hider = 1;
    game.stage().root().child("char").visible = true;
    panel.gotoAndStop(1);
}

void exportOpened(Game& game, Clip& panel) {
    GameState& gs = game.state();
    gs.hider = 4;
    game.stage().root().child("char").visible = false;
    drawCode(game, panel);
    dressFigure(game, panel.child("char"), FigureSource::fromSlot(gs.slot),
                FigureOptions{PoseMode::Set, PetRule::None, BubbleMode::Preview});
    wire(panel, "exportbt", "exportbtx", [&game, &panel] { exportbtx(game, panel); });
    wire(panel, "cancelbt", "cancelbtx", [&game, &panel] { closex(game, panel); });
    wire(panel, "closebt", "closebtx", [&game, &panel] { closex(game, panel); });
    wireClosingBanner(game, panel, onlineState(game).exportUpload);
    if (onlineState(game).exportUpload.busy()) showBanner(panel, "Sharing...");
}

}  // namespace

void installCharacterExport(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { exportOpened(game, panel); });
}

}  // namespace kl
