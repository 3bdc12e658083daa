// `importx`, the character import panel of the creation screen (class
// `importchar`): a code's look fetched into the import buffer `xnamex` ...
// `xelement`, previewed, and copied into the selected slot on demand.
#include <string>

#include "figure/figure_renderer.h"
#include "game/game.h"
#include "online/online_panels.h"
#include "rules/game_state.h"
#include "rules/member_table.h"
#include "rules/protocol.h"

namespace kl {
namespace {

using namespace online;

constexpr std::size_t kCodeDigits = 9;

ImportState& importState(Game& game) { return game.module<ImportState>(); }
PanelState& panelState(Game& game) { return importState(game); }

// Missing digits show as underscores: with "123" typed the text is "Code: 123______".
void showCode(Game& game, Clip& panel) {
    show(panel.child("codetext"), "Code: " + keypadText(importState(game).digits, kCodeDigits));
}

// The figure is dressed only while `succeeded` is set, so a buffer without a good answer from this
// opening is never drawn.
void showPreview(Game& game, Clip& panel) {
    Clip& figure = panel.child("char");
    figure.visible = importState(game).succeeded;
    if (figure.visible)
        dressFigure(game, figure, FigureSource::importBuffer(),
                    FigureOptions{PoseMode::Set, PetRule::None, BubbleMode::Preview});
}

// A code that does not parse returns before anything is reset, so an earlier successful look stays
// previewed and can still be imported.
std::optional<FormPairs> importForm(Game& game, Clip& panel) {
    ImportState& s = importState(game);
    const auto code = protocol::parseNumber(s.digits);
    if (!code) {
        showBanner(panel, "Type the nine digits of the character code.");
        return std::nullopt;
    }
    // Cleared before the request goes out, so the old look disappears and cannot be imported as
    // the answer to the new code.
    s.succeeded = false;
    showPreview(game, panel);
    return protocol::importForm(*code);
}

// Only the buffer's members, and only when the whole answer is good.
std::optional<Reading> readImport(Game& game, const HttpAnswer& answer, Clip* panel) {
    const protocol::Result read =
        answer.ok ? protocol::applyImportAnswer(game.state(), answer.body) : protocol::Result::Error;
    const Outcome outcome = outcomeOf(answer, read);
    // `answered` stores the same flag again after this hook, but the preview below reads it now.
    // `panel` is not null here: for a `FillsThePanel` row, `answered` returns before the read when
    // the panel is closed.
    importState(game).succeeded = outcome == Outcome::Ok;
    showPreview(game, *panel);
    return Reading{outcome, read};
}

std::string refused(Game&, const protocol::Result read) {
    return read == protocol::Result::Unknown ? "No character has that code." : "The character could not be read.";
}

// The 35 values of the buffer into slot `slot`: every attribute but the pet.
void importbtx(Game& game, Clip& panel) {
    click(game);
    GameState& gs = game.state();
    // A banner on show blocks the copy too, so after one import the player must tap the message
    // away before importing again.
    if (!importState(game).succeeded || bannerShown(panel)) return;
    for (const SlotAttribute* a : protocol::lookAttributes()) {
        const std::string name(a->name);
        // Source and target differ only in the name: for an attribute `element` and slot 2,
        // `xelement` is copied to `element2`. A pair with either member missing is skipped and the
        // rest are still copied.
        const MemberInfo* from = findMember("x" + name);
        const MemberInfo* to = findMember(name + std::to_string(gs.slot));
        if (from && to) writeMember(gs, *to, readMember(gs, *from));
    }
    gs.updatechar = 2;
    gs.savegame = 2;
    showBanner(panel, "Imported into slot " + std::to_string(gs.slot) + ".");
}

// Runs after the engine has cleared `succeeded`, so the preview starts hidden. The cover set here
// is undone by the row's `closing` hook.
void opened(Game& game, Clip& panel) {
    coverFigure(game, 5);
    showPreview(game, panel);
    wire(panel, "importbt", "importbtx", [&game, &panel] { importbtx(game, panel); });
}

std::string endpoint() { return protocol::exportHost() + std::string(protocol::importPath); }

// With no `ok` text, a success closes the pending banner and leaves the preview in view. Refusals
// cost none of the allowed failures here.
constexpr PanelRow kRow{
    .panelClass = "importchar",
    .path = "importx",
    .state = panelState,
    .digits = kCodeDigits,
    .sendButton = "searchbt",
    .typing = Typing::None,
    .waitsForBanner = true,
    .answer = Answer::FillsThePanel,
    .countsFailures = false,
    .endpoint = endpoint,
    .form = importForm,
    .read = readImport,
    .messages = {"Looking for the character...", nullptr, refused, "The server could not be reached. Try again later."},
    .opened = opened,
    .draw = showCode,
    .closing = uncoverFigure,
    .bannerClosed = nullptr,
};

}  // namespace

void installCharacterImport(Game& game) {
    game.installModule<ImportState>();
    installPanel(game, kRow);
}

}  // namespace kl
