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

constexpr const char* kPanelClass = "importchar";
constexpr const char* kPanelPath = "importx";
constexpr std::size_t kCodeDigits = 9;

void showCode(Game& game, Clip& panel) {
    panel.child("codetext").text = "Code: " + keypadText(onlineState(game).importDigits, kCodeDigits);
}

void showPreview(Game& game, Clip& panel) {
    Clip& figure = panel.child("char");
    figure.visible = onlineState(game).importReady;
    if (figure.visible)
        dressFigure(game, figure, FigureSource::importBuffer(),
                    FigureOptions{PoseMode::Set, PetRule::None, BubbleMode::Preview});
}

void answered(Game& game, const HttpAnswer& answer) {
    Clip* const panel = openPanel(game, kPanelPath);
    if (!panel) return;
    // Only the buffer's members, and only when the whole answer is good.
    const protocol::Result read =
        answer.ok ? protocol::applyImportAnswer(game.state(), answer.body) : protocol::Result::Error;
    const Outcome outcome = outcomeOf(answer, read);
    OnlineState& s = onlineState(game);
    s.importReady = outcome == Outcome::Ok;
    showPreview(game, *panel);
    if (outcome == Outcome::Ok) {
        hideBanner(*panel);
    } else if (outcome == Outcome::NoAnswer) {
        showBanner(*panel, "The server could not be reached. Try again later.");
    } else {
        showBanner(*panel, read == protocol::Result::Unknown ? "No character has that code."
                                                             : "The character could not be read.");
    }
}

void searchbtx(Game& game, Clip& panel) {
    click(game);
    OnlineState& s = onlineState(game);
    if (s.importFetch.busy() || bannerShown(panel)) return;
    const auto code = protocol::parseNumber(s.importDigits);
    if (!code) {
        showBanner(panel, "Type the nine digits of the character code.");
        return;
    }
    s.importReady = false;
    showPreview(game, panel);
    showBanner(panel, "Looking for the character...");
    post(game, s.importFetch, protocol::exportHost() + std::string(protocol::importPath), protocol::importForm(*code),
         [](Game& g, const HttpAnswer& a) { answered(g, a); });
}

// The 35 values of the buffer into slot `slot`: every attribute but the pet.
void importbtx(Game& game, Clip& panel) {
    click(game);
    GameState& gs = game.state();
    if (!onlineState(game).importReady || bannerShown(panel)) return;
    for (const SlotAttribute* a : protocol::lookAttributes()) {
        const std::string name(a->name);
        const MemberInfo* from = findMember("x" + name);
        const MemberInfo* to = findMember(name + std::to_string(gs.slot));
        if (from && to) writeMember(gs, *to, readMember(gs, *from));
    }
    gs.updatechar = 2;
    gs.savegame = 2;
    showBanner(panel, "Imported into slot " + std::to_string(gs.slot) + ".");
}

void importOpened(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    GameState& gs = game.state();
    gs.hider = 5;
    game.stage().root().child("char").visible = false;
    abandon(s.importFetch);
    s.importDigits.clear();
    s.importReady = false;
    showPreview(game, panel);
    showCode(game, panel);
    wireKeypad(game, panel, s.importDigits, kCodeDigits, [&game, &panel] { showCode(game, panel); });
    wire(panel, "searchbt", "searchbtx", [&game, &panel] { searchbtx(game, panel); });
    wire(panel, "importbt", "importbtx", [&game, &panel] { importbtx(game, panel); });
    wireClosingBanner(game, panel, onlineState(game).importFetch);
    wire(panel, "closebt", "closebtx", [&game, &panel] {
        click(game);
        abandon(onlineState(game).importFetch);
        game.state().hider = 1;
        game.stage().root().child("char").visible = true;
        panel.gotoAndStop(1);
    });
}

}  // namespace

void installCharacterImport(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { importOpened(game, panel); });
}

}  // namespace kl
