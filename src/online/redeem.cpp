// `redeemer`, the redeem panel of the options panel (class `reddeem`): the
// three built-in codes paid on the device once each, any other code by the
// server.
#include <array>
#include <string>

#include "game/game.h"
#include "online/online_panels.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

using namespace online;

constexpr const char* kPanelClass = "reddeem";
constexpr const char* kPanelPath = "optionsx/redeemer";
constexpr std::size_t kCodeDigits = 9;

// The built-in codes: `specialcode`N, its flag `o`(24+N), and what it pays.
struct BuiltInCode {
    int flag;
    protocol::RedeemBundle bundle;
};
constexpr std::array<BuiltInCode, 3> kBuiltIn = {{
    {25, {100, 5, 1}},
    {26, {200, 10, 0}},
    {27, {230, 4, 0}},
}};

void showCode(Game& game, Clip& panel) {
    panel.child("codetext").text = keypadText(onlineState(game).redeemDigits, kCodeDigits);
}

std::string bundleText(const protocol::RedeemBundle& b) {
    std::string out;
    const auto part = [&out](const std::int32_t n, const char* one, const char* many) {
        if (n <= 0) return;
        out += (out.empty() ? "You got " : ", ") + addComma(n) + " " + (n == 1 ? one : many);
    };
    part(b.gems, "gem", "gems");
    part(b.fiveStar, "five-star ticket", "five-star tickets");
    part(b.sixStar, "six-star ticket", "six-star tickets");
    return out.empty() ? "The code is redeemed." : out + "!";
}

// The bundle goes into the `Wallet` and is remembered as the last one.
void pay(Game& game, const protocol::RedeemBundle& b) {
    GameState& gs = game.state();
    gs.o[1] += b.gems;
    gs.o[2] += b.fiveStar;
    gs.o[3] += b.sixStar;
    gs.redeemgems = b.gems;
    gs.redeemtickets = b.fiveStar;
    gs.redeemtickets2 = b.sixStar;
    gs.savegame = 2;
}

void answered(Game& game, const HttpAnswer& answer) {
    const auto read = answer.ok ? protocol::readRedeemAnswer(answer.body)
                                : std::variant<protocol::RedeemBundle, protocol::Result>(protocol::Result::Error);
    const auto* bundle = std::get_if<protocol::RedeemBundle>(&read);
    // A paid code is paid whether or not the panel is still open.
    if (bundle) pay(game, *bundle);
    const Outcome outcome = outcomeOf(answer, bundle ? protocol::Result::Ok : std::get<protocol::Result>(read));
    if (outcome == Outcome::Refused) countFailure(game);
    Clip* const panel = openPanel(game, kPanelPath);
    if (!panel) return;
    onlineState(game).redeemPaid = bundle != nullptr;
    if (bundle) {
        showBanner(*panel, bundleText(*bundle));
    } else if (outcome == Outcome::NoAnswer) {
        showBanner(*panel, "The server could not be reached.");
    } else {
        const protocol::Result r = std::get<protocol::Result>(read);
        showBanner(*panel, r == protocol::Result::Used     ? "This code was redeemed already."
                           : r == protocol::Result::Busy   ? kBusyMessage
                           : r == protocol::Result::Denied ? "Server codes need your account: upload it once from "
                                                             "the account panel, then try again."
                                                           : "That code is not valid.");
    }
}

void redeembtx(Game& game, Clip& panel) {
    click(game);
    GameState& gs = game.state();
    OnlineState& s = onlineState(game);
    if (s.redeem.busy() || bannerShown(panel) || s.redeemDigits.empty()) return;
    const std::int64_t code = protocol::parseWhole(s.redeemDigits).value_or(0);
    for (std::size_t i = 0; i < kBuiltIn.size(); ++i) {
        const BuiltInCode& built = kBuiltIn[i];
        if (code != gs.specialcode[static_cast<std::int64_t>(i) + 1] || gs.o[built.flag] >= 2) continue;
        gs.o[built.flag] = 2;
        pay(game, built.bundle);
        s.redeemPaid = true;
        showBanner(panel, bundleText(built.bundle));
        return;
    }
    s.redeemPaid = false;
    showBanner(panel, "Checking the code...");
    post(game, s.redeem, protocol::makerHost() + std::string(protocol::redeemPath),
         protocol::redeemForm(code, gs.accountx, gs.passx),
         [](Game& g, const HttpAnswer& answer) { answered(g, answer); });
}

// A tap on a success closes the panel; on anything else, the banner.
void bannerx(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    if (s.redeem.busy()) return;
    click(game);
    hideBanner(panel);
    s.redeemDigits.clear();
    showCode(game, panel);
    if (s.redeemPaid) panel.gotoAndStop(1);
    s.redeemPaid = false;
}

void redeemerOpened(Game& game, Clip& panel) {
    OnlineState& s = onlineState(game);
    s.redeemDigits.clear();
    s.redeemPaid = false;
    wireKeypad(game, panel, s.redeemDigits, kCodeDigits, [&game, &panel] { showCode(game, panel); });
    wire(panel, "redeembt", "redeembtx", [&game, &panel] { redeembtx(game, panel); });
    hideBanner(panel);
    wire(panel, "banner", "bannerx", [&game, &panel] { bannerx(game, panel); });
    wire(panel, "closebt", "closebtx", [&game, &panel] {
        click(game);
        panel.gotoAndStop(1);
    });
    showCode(game, panel);
    if (s.redeem.busy()) showBanner(panel, "Checking the code...");
}

}  // namespace

void installRedeem(Game& game) {
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { redeemerOpened(game, panel); });
}

}  // namespace kl
