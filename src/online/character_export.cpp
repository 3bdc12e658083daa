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

constexpr std::int64_t kCooldown = 720;  // frames: half a minute
constexpr int kMostDraws = 5;            // codes tried when the drawn one is taken

ExportState& exportState(Game& game) { return game.module<ExportState>(); }
PanelState& panelState(Game& game) { return exportState(game); }

// A code as the player reads it out: three groups of three.
std::string spacedCode(const std::int64_t code) {
    // 123456789 becomes "123 456 789". Other lengths are returned unsplit, since substr(6) throws
    // on a string shorter than six.
    const std::string digits = std::to_string(code);
    return digits.size() == 9 ? digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6) : digits;
}

void drawCode(Game& game, Clip& panel) {
    ExportState& s = exportState(game);
    s.code = game.randomBetween(protocol::firstNumber, protocol::lastNumber);
    show(panel.child("codetext"), "Code: " + spacedCode(s.code));
}

// Each code tried counts.
FormPairs exportForm(Game& game) {
    ExportState& s = exportState(game);
    const GameState& gs = game.state();
    s.draws += 1;
    return protocol::exportForm(gs, gs.slot, s.code);
}

std::optional<FormPairs> firstForm(Game& game, Clip& panel) {
    if (game.state().exporttimer >= 2) {
        panel.child("pleasewait").gotoAndPlay(2);
        return std::nullopt;
    }
    exportState(game).draws = 0;
    return exportForm(game);
}

const PanelRow& row();

std::optional<Reading> readExport(Game& game, const HttpAnswer& answer, Clip* panel) {
    const protocol::Result result = resultOf(answer);
    // Someone holds that code: another is drawn, as long as the panel is open.
    if (answer.ok && result == protocol::Result::Taken && panel && exportState(game).draws < kMostDraws) {
        drawCode(game, *panel);
        send(game, row(), exportForm(game));
        return std::nullopt;
    }
    const Outcome outcome = outcomeOf(answer, result);
    if (outcome == Outcome::Ok) game.state().exporttimer = kCooldown;
    return Reading{outcome, result};
}

std::string shared(Game& game) {
    return "Shared! Your friends can import it with the code " + spacedCode(exportState(game).code) + ".";
}

std::string refused(Game&, protocol::Result) { return "The server could not store the character. Try again later."; }

void opened(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    coverFigure(game, 4);
    drawCode(game, panel);
    dressFigure(game, panel.child("char"), FigureSource::fromSlot(gs.slot),
                FigureOptions{PoseMode::Set, PetRule::None, BubbleMode::Preview});
    wire(panel, "cancelbt", "cancelbtx", [&game, &panel] { closePanel(game, row(), panel); });
}

std::string endpoint() { return protocol::exportHost() + std::string(protocol::exportPath); }

constexpr PanelRow kRow{
    .panelClass = "exportchar",
    .path = "exportx",
    .state = panelState,
    .digits = 0,
    .sendButton = "exportbt",
    .typing = Typing::None,
    .waitsForBanner = true,
    .answer = Answer::ChangesTheServer,
    .countsFailures = false,
    .endpoint = endpoint,
    .form = firstForm,
    .read = readExport,
    .messages = {"Sharing...", shared, refused, "The server could not be reached. Try again later."},
    .opened = opened,
    .draw = nullptr,
    .closing = uncoverFigure,
    .bannerClosed = nullptr,
};

const PanelRow& row() { return kRow; }

}  // namespace

void installCharacterExport(Game& game) {
    game.installModule<ExportState>();
    installPanel(game, kRow);
}

}  // namespace kl
