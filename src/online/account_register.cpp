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

constexpr std::int64_t kLastUpload = 16;  // o30 from which no upload starts

RegisterState& registerState(Game& game) { return game.module<RegisterState>(); }
PanelState& panelState(Game& game) { return registerState(game); }

void showPanel(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    show(panel.child("accountnum"), "Account " + addComma(gs.accountx));
    Clip& left = panel.child("transfersleft");
    show(left, transfersLeftText(gs.o[30]));
    left.visible = gs.transferonce != 2;
    panel.child("uploadbt").gotoAndStop(gs.transferonce == 2 ? 2 : 1);
    show(panel.child("passfield"), masked(registerState(game).password));
}

std::optional<FormPairs> registerForm(Game& game, Clip& panel) {
    GameState& gs = game.state();
    RegisterState& s = registerState(game);
    if (gs.transferonce != 1 || gs.o[30] >= kLastUpload) return std::nullopt;
    stopTyping(game, Typing::RegisterPassword);
    if (s.password.empty()) {
        showBanner(panel, "Type a password first.");
        return std::nullopt;
    }
    gs.transferonce = 2;
    FormPairs form = protocol::registerForm(gs, s.password);
    // The count travels as it stands after this upload, so a restored game
    // keeps it.
    for (auto& [name, value] : form)
        if (name == "o30") value = std::to_string(gs.o[30] + 1);
    s.sentAccount = gs.accountx;
    s.sentPassword = s.password;
    showPanel(game, panel);
    return form;
}

std::optional<Reading> readUpload(Game& game, const HttpAnswer& answer, Clip*) {
    GameState& gs = game.state();
    RegisterState& s = registerState(game);
    // A game reset while the upload was out is another game: it keeps its own.
    if (gs.accountx != s.sentAccount) return std::nullopt;
    const protocol::Result result = resultOf(answer);
    const Outcome outcome = outcomeOf(answer, result);
    if (outcome == Outcome::Ok) {
        gs.passx = s.sentPassword;
        gs.o[30] += 1;
        gs.savegame = 2;
    } else {
        // Nothing reached the account: the upload may be tried again.
        gs.transferonce = 1;
    }
    s.tooLong = result == protocol::Result::TooLarge ? protocol::tooLongName(answer.body) : std::string();
    return Reading{outcome, result};
}

std::string uploaded(Game& game) {
    return "Uploaded. Restore it on any device with account " + addComma(game.state().accountx) + " and your password.";
}

// A slowed-down caller is not told the account is someone else's.
std::string refused(Game& game, const protocol::Result result) {
    if (result == protocol::Result::TooLarge) {
        const std::string& name = registerState(game).tooLong;
        return "The game is too large to upload" +
               (name.empty() ? std::string() : ": " + protocol::describeText(name) + " is too long") +
               ". Nothing was used up.";
    }
    return result == protocol::Result::Busy ? std::string(kBusyMessage) + " Nothing was used up."
                                            : "The server refused the upload: this account number has another "
                                              "password. Nothing was used up.";
}

void opened(Game& game, Clip& panel) {
    registerState(game).password.clear();
    wire(panel, "passbt", "passbtx", [&game, &panel] {
        click(game);
        startTyping(game, Typing::RegisterPassword, registerState(game).password,
                    [&game, &panel] { showPanel(game, panel); });
    });
}

std::string endpoint() { return protocol::makerHost() + std::string(protocol::registerPath); }

// An upload in flight goes on when the panel closes: its answer still counts.
constexpr PanelRow kRow{
    .panelClass = "accounts",
    .path = "optionsx/transferr",
    .state = panelState,
    .digits = 0,
    .sendButton = "uploadbt",
    .typing = Typing::RegisterPassword,
    .waitsForBanner = false,
    .answer = Answer::ChangesTheServer,
    .countsFailures = false,
    .endpoint = endpoint,
    .form = registerForm,
    .read = readUpload,
    .messages = {"Uploading...", uploaded, refused, "The server could not be reached. Nothing was used up."},
    .opened = opened,
    .draw = showPanel,
    .closing = nullptr,
    .bannerClosed = nullptr,
};

}  // namespace

void installAccountRegister(Game& game) {
    game.installModule<RegisterState>();
    installPanel(game, kRow);
}

}  // namespace kl
