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

constexpr const char* kPanelClass = "restore";
constexpr const char* kPanelPath = "restorer";
constexpr std::size_t kAccountDigits = 9;

void showFields(Game& game, Clip& panel) {
    const OnlineState& s = onlineState(game);
    panel.child("accountnum").text = keypadText(s.loginDigits, kAccountDigits);
    panel.child("passfield").text = masked(s.loginPassword);
}

void answered(Game& game, const HttpAnswer& answer) {
    Clip* const open = openPanel(game, kPanelPath);
    if (!open) return;
    Clip& panel = *open;
    GameState& gs = game.state();
    // Only the registry's members, and only when the whole answer is good.
    const protocol::Result read = answer.ok ? protocol::applyLoginAnswer(gs, answer.body) : protocol::Result::Error;
    switch (outcomeOf(answer, read)) {
        case Outcome::Ok:
            gs.savegame = 2;
            onlineState(game).loginRestored = true;
            showBanner(panel, "Your game is restored. Tap to play.");
            return;
        case Outcome::Refused:
            onlineState(game).loginRestored = false;
            showBanner(panel, read == protocol::Result::Busy ? kBusyMessage : "Wrong account number or password.");
            countFailure(game);
            return;
        case Outcome::NoAnswer:
            onlineState(game).loginRestored = false;
            showBanner(panel, "The server could not be reached. Nothing was changed.");
            return;
    }
}

void loginbtx(Game& game, Clip& panel) {
    click(game);
    OnlineState& s = onlineState(game);
    if (s.login.busy() || bannerShown(panel)) return;
    stopTyping(game, Typing::LoginPassword);
    const auto account = protocol::parseNumber(s.loginDigits);
    if (!account) {
        s.loginRestored = false;
        showBanner(panel, "Type the nine digits of your account number.");
        return;
    }
    showBanner(panel, "Restoring...");
    post(game, s.login, protocol::makerHost() + std::string(protocol::loginPath),
         protocol::loginForm(*account, s.loginPassword),
         [](Game& g, const HttpAnswer& answer) { answered(g, answer); });
}

// After a restore the tap plays on; after anything else it only closes the
// banner.
void bannerx(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    if (s.login.busy()) return;
    click(game);
    hideBanner(panel);
    if (!s.loginRestored) return;
    s.loginRestored = false;
    panel.gotoAndStop(1);
    goToScreen(game, ScreenId::Creation);
}

void closebtx(Game& game, Clip& panel) {
    click(game);
    OnlineState& s = onlineState(game);
    // A restore that already happened still leads on; a pending one is dropped.
    if (s.loginRestored) {
        bannerx(game, panel);
        return;
    }
    abandon(s.login);
    stopTyping(game, Typing::LoginPassword);
    panel.gotoAndStop(1);
}

void restoreOpened(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    abandon(s.login);
    s.loginDigits.clear();
    s.loginPassword.clear();
    s.loginRestored = false;
    stopTyping(game, Typing::LoginPassword);
    wireKeypad(game, panel, s.loginDigits, kAccountDigits, [&game, &panel] { showFields(game, panel); });
    wire(panel, "passbt", "passbtx", [&game, &panel] {
        click(game);
        startTyping(game, Typing::LoginPassword, onlineState(game).loginPassword,
                    [&game, &panel] { showFields(game, panel); });
    });
    wire(panel, "loginbt", "loginbtx", [&game, &panel] { loginbtx(game, panel); });
    wire(panel, "closebt", "closebtx", [&game, &panel] { closebtx(game, panel); });
    hideBanner(panel);
    wire(panel, "banner", "bannerx", [&game, &panel] { bannerx(game, panel); });
    showFields(game, panel);
}

}  // namespace

void installAccountLogin(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { restoreOpened(game, panel); });
}

}  // namespace kl
