// `restorer`, the account login panel of the title (class `restore`): the
// nine-digit account number on a keypad, the password, and the saved game
// restored from the answer.
#include <string>

#include "game/game.h"
#include "game/router.h"
#include "game/screen_table.h"
#include "online/online_panels.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

using namespace online;

constexpr std::size_t kAccountDigits = 9;

LoginState& loginState(Game& game) { return game.module<LoginState>(); }
PanelState& panelState(Game& game) { return loginState(game); }

void showFields(Game& game, Clip& panel) {
    const LoginState& s = loginState(game);
    show(panel.child("accountnum"), keypadText(s.digits, kAccountDigits));
    show(panel.child("passfield"), masked(s.password));
}

std::optional<FormPairs> loginForm(Game& game, Clip& panel) {
    LoginState& s = loginState(game);
    stopTyping(game, Typing::LoginPassword);
    const auto account = protocol::parseNumber(s.digits);
    if (!account) {
        s.succeeded = false;
        showBanner(panel, "Type the nine digits of your account number.");
        return std::nullopt;
    }
    return protocol::loginForm(*account, s.password);
}

// Only the registry's members, and only when the whole answer is good.
std::optional<Reading> readLogin(Game& game, const HttpAnswer& answer, Clip*) {
    GameState& gs = game.state();
    const protocol::Result read = answer.ok ? protocol::applyLoginAnswer(gs, answer.body) : protocol::Result::Error;
    const Outcome outcome = outcomeOf(answer, read);
    if (outcome == Outcome::Ok) gs.savegame = 2;
    return Reading{outcome, read};
}

std::string refused(Game&, const protocol::Result read) {
    return read == protocol::Result::Busy ? kBusyMessage : "Wrong account number or password.";
}

void opened(Game& game, Clip& panel) {
    loginState(game).password.clear();
    wire(panel, "passbt", "passbtx", [&game, &panel] {
        click(game);
        startTyping(game, Typing::LoginPassword, loginState(game).password,
                    [&game, &panel] { showFields(game, panel); });
    });
}

// After a restore the tap plays on; after anything else it only closes the
// banner.
void bannerClosed(Game& game, Clip& panel) {
    LoginState& s = loginState(game);
    if (!s.succeeded) return;
    s.succeeded = false;
    panel.gotoAndStop(1);
    goToScreen(game, ScreenId::Creation);
}

const PanelRow& row();

// A restore that already happened still leads on; a pending one is dropped.
bool closing(Game& game, Clip& panel) {
    if (!loginState(game).succeeded) return true;
    bannerTapped(game, row(), panel);
    return false;
}

std::string endpoint() { return protocol::makerHost() + std::string(protocol::loginPath); }

constexpr PanelRow kRow{
    .panelClass = "restore",
    .path = "restorer",
    .state = panelState,
    .digits = kAccountDigits,
    .sendButton = "loginbt",
    .typing = Typing::LoginPassword,
    .waitsForBanner = true,
    .answer = Answer::FillsThePanel,
    .countsFailures = true,
    .endpoint = endpoint,
    .form = loginForm,
    .read = readLogin,
    .messages = {"Restoring...", [](Game&) -> std::string { return "Your game is restored. Tap to play."; }, refused,
                 "The server could not be reached. Nothing was changed."},
    .opened = opened,
    .draw = showFields,
    .closing = closing,
    .bannerClosed = bannerClosed,
};

const PanelRow& row() { return kRow; }

}  // namespace

void installAccountLogin(Game& game) {
    game.installModule<LoginState>();
    installPanel(game, kRow);
}

}  // namespace kl
