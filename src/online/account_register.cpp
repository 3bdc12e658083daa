// `transferr`, the account register panel of the options panel (class
// `accounts`): the whole saved game uploaded under the account number with
// the typed password, at most once a run and fifteen times a saved game.
#include <string>

#include "game/game.h"
#include "online/online_panels.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {

std::string transfersLeftText(const std::int64_t o30) {
    if (o30 >= 16) return "Out of transfers";
    const std::int64_t used = o30 < 1 ? 1 : o30;
    return "Transfers remaining: " + std::to_string(16 - used) + "/15";
}

namespace {

using namespace online;

constexpr const char* kPanelClass = "accounts";
constexpr const char* kPanelPath = "optionsx/transferr";
constexpr std::int64_t kLastUpload = 16;  // o30 from which no upload starts

void showPanel(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    panel.child("accountnum").text = "Account " + addComma(gs.accountx);
    Clip& left = panel.child("transfersleft");
    left.text = transfersLeftText(gs.o[30]);
    left.visible = gs.transferonce != 2;
    panel.child("uploadbt").gotoAndStop(gs.transferonce == 2 ? 2 : 1);
    panel.child("passfield").text = masked(onlineState(game).registerPassword);
}

void uploaded(Game& game, const std::int64_t account, const std::string& password, const HttpAnswer& answer) {
    GameState& gs = game.state();
    // A game reset while the upload was out is another game: it keeps its own.
    if (gs.accountx != account) return;
    const protocol::Result result = resultOf(answer);
    const Outcome outcome = outcomeOf(answer, result);
    if (outcome == Outcome::Ok) {
        gs.passx = password;
        gs.o[30] += 1;
        gs.savegame = 2;
    } else {
        // Nothing reached the account: the upload may be tried again.
        gs.transferonce = 1;
    }
    Clip* const panel = openPanel(game, kPanelPath);
    if (!panel) return;
    showPanel(game, *panel);
    switch (outcome) {
        case Outcome::Ok:
            showBanner(*panel, "Uploaded. Restore it on any device with account " + addComma(gs.accountx) +
                                   " and your password.");
            break;
        case Outcome::Refused:
            // A slowed-down caller is not told the account is someone else's.
            if (result == protocol::Result::TooLarge) {
                const std::string name = protocol::tooLongName(answer.body);
                showBanner(*panel,
                           "The game is too large to upload" +
                               (name.empty() ? std::string() : ": " + protocol::describeText(name) + " is too long") +
                               ". Nothing was used up.");
                break;
            }
            showBanner(*panel, result == protocol::Result::Busy
                                   ? std::string(kBusyMessage) + " Nothing was used up."
                                   : "The server refused the upload: this account number has another password. "
                                     "Nothing was used up.");
            break;
        case Outcome::NoAnswer:
            showBanner(*panel, "The server could not be reached. Nothing was used up.");
            break;
    }
}

void uploadbtx(Game& game, Clip& panel) {
    click(game);
    GameState& gs = game.state();
    OnlineState& s = onlineState(game);
    if (gs.transferonce != 1 || gs.o[30] >= kLastUpload || s.upload.busy()) return;
    stopTyping(game, Typing::RegisterPassword);
    if (s.registerPassword.empty()) {
        showBanner(panel, "Type a password first.");
        return;
    }
    gs.transferonce = 2;
    FormPairs form = protocol::registerForm(gs, s.registerPassword);
    // The count travels as it stands after this upload, so a restored game
    // keeps it.
    for (auto& [name, value] : form)
        if (name == "o30") value = std::to_string(gs.o[30] + 1);
    const std::string password = s.registerPassword;
    showPanel(game, panel);
    showBanner(panel, "Uploading...");
    post(game, s.upload, protocol::makerHost() + std::string(protocol::registerPath), form,
         [account = gs.accountx, password](Game& g, const HttpAnswer& answer) {
             uploaded(g, account, password, answer);
         });
}

void accountsOpened(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    s.registerPassword.clear();
    stopTyping(game, Typing::RegisterPassword);
    wire(panel, "passbt", "passbtx", [&game, &panel] {
        click(game);
        startTyping(game, Typing::RegisterPassword, onlineState(game).registerPassword,
                    [&game, &panel] { showPanel(game, panel); });
    });
    wire(panel, "uploadbt", "uploadbtx", [&game, &panel] { uploadbtx(game, panel); });
    wireClosingBanner(game, panel, onlineState(game).upload);
    // An upload in flight goes on: its answer still counts when it comes.
    wire(panel, "closebt", "closebtx", [&game, &panel] {
        click(game);
        stopTyping(game, Typing::RegisterPassword);
        panel.gotoAndStop(1);
    });
    showPanel(game, panel);
    if (s.upload.busy()) showBanner(panel, "Uploading...");
}

}  // namespace

void installAccountRegister(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { accountsOpened(game, panel); });
}

}  // namespace kl
