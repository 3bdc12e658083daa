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

constexpr std::size_t kCodeDigits = 9;

// The built-in codes: `specialcode`N, its flag `o`(24+N), and what it pays.
struct BuiltInCode {
    // Index into `o`: a value below 2 means the code can still be paid, and 2 marks it as paid.
    int flag;
    protocol::RedeemBundle bundle;
};
// The order matters: entry 0 is checked against `specialcode[1]`, entry 1 against
// `specialcode[2]`, and so on.
constexpr std::array<BuiltInCode, 3> kBuiltIn = {{
    {25, {100, 5, 1}},
    {26, {200, 10, 0}},
    {27, {230, 4, 0}},
}};

RedeemState& redeemState(Game& game) { return game.module<RedeemState>(); }
PanelState& panelState(Game& game) { return redeemState(game); }

void showCode(Game& game, Clip& panel) {
    show(panel.child("codetext"), keypadText(redeemState(game).digits, kCodeDigits));
}

// Amounts of zero or less are left out. With 200 gems, 1 five-star ticket and no six-star ticket
// the text is "You got 200 gems, 1 five-star ticket!"; with nothing to list, the plain sentence is
// used.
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
    // The wallet entries are added to, while the `redeem` members and `paid` are overwritten, so
    // they describe this bundle alone.
    GameState& gs = game.state();
    gs.o[1] += b.gems;
    gs.o[2] += b.fiveStar;
    gs.o[3] += b.sixStar;
    gs.redeemgems = b.gems;
    gs.redeemtickets = b.fiveStar;
    gs.redeemtickets2 = b.sixStar;
    gs.savegame = 2;
    // The row's `ok` message reads this after the read hook returns, so it must be set by then.
    redeemState(game).paid = b;
}

// Settles a built-in code on the spot and returns none, so nothing is sent. Any other code becomes
// a request with the account and its password.
std::optional<FormPairs> redeemForm(Game& game, Clip& panel) {
    GameState& gs = game.state();
    RedeemState& s = redeemState(game);
    // With nothing typed the button does nothing beyond its click, and no banner appears.
    if (s.digits.empty()) return std::nullopt;
    const std::int64_t code = protocol::parseWhole(s.digits).value_or(0);
    for (std::size_t i = 0; i < kBuiltIn.size(); ++i) {
        const BuiltInCode& built = kBuiltIn[i];
        // A built-in code that was already paid does not match here, so it goes to the server like
        // any other code.
        if (code != gs.specialcode[static_cast<std::int64_t>(i) + 1] || gs.o[built.flag] >= 2) continue;
        gs.o[built.flag] = 2;
        pay(game, built.bundle);
        // No answer will come to set this flag, and `bannerClosed` needs it to close the panel
        // after the tap.
        s.succeeded = true;
        showBanner(panel, bundleText(built.bundle));
        return std::nullopt;
    }
    s.succeeded = false;
    return protocol::redeemForm(code, gs.accountx, gs.passx);
}

// A paid code is paid whether or not the panel is still open.
std::optional<Reading> readRedeem(Game& game, const HttpAnswer& answer, Clip*) {
    // The body of a failed exchange is not read. `Error` only fills the result, since `outcomeOf`
    // reports no answer in that case.
    const auto read = answer.ok ? protocol::readRedeemAnswer(answer.body)
                                : std::variant<protocol::RedeemBundle, protocol::Result>(protocol::Result::Error);
    const auto* bundle = std::get_if<protocol::RedeemBundle>(&read);
    // Paid here, before `answered` checks for the panel, so this hook must not rely on its panel
    // argument.
    if (bundle) pay(game, *bundle);
    const protocol::Result result = bundle ? protocol::Result::Ok : std::get<protocol::Result>(read);
    return Reading{outcomeOf(answer, result), result};
}

// Results without a text of their own, an unreadable answer among them, share the last message.
std::string refused(Game&, const protocol::Result r) {
    return r == protocol::Result::Used     ? "This code was redeemed already."
           : r == protocol::Result::Busy   ? kBusyMessage
           : r == protocol::Result::Denied ? "Server codes need your account: upload it once from "
                                             "the account panel, then try again."
                                           : "That code is not valid.";
}

// A tap on a success closes the panel; on anything else, the banner.
void bannerClosed(Game& game, Clip& panel) {
    RedeemState& s = redeemState(game);
    s.digits.clear();
    showCode(game, panel);
    // Goes straight to frame 1 without `closePanel`, so a `closing` hook added to the row would
    // not run on this path. The flag is cleared only after this test.
    if (s.succeeded) panel.gotoAndStop(1);
    s.succeeded = false;
}

std::string endpoint() { return protocol::makerHost() + std::string(protocol::redeemPath); }

// `ChangesTheServer` keeps the ticket when the panel closes, so a late answer still pays. Only
// server refusals use up an allowed failure; built-in codes never reach that count.
constexpr PanelRow kRow{
    .panelClass = "reddeem",
    .path = "optionsx/redeemer",
    .state = panelState,
    .digits = kCodeDigits,
    .sendButton = "redeembt",
    .typing = Typing::None,
    .waitsForBanner = true,
    .answer = Answer::ChangesTheServer,
    .countsFailures = true,
    .endpoint = endpoint,
    .form = redeemForm,
    .read = readRedeem,
    .messages = {"Checking the code...", [](Game& g) { return bundleText(redeemState(g).paid); }, refused,
                 "The server could not be reached."},
    .opened = nullptr,
    .draw = showCode,
    .closing = nullptr,
    .bannerClosed = bannerClosed,
};

}  // namespace

void installRedeem(Game& game) {
    game.installModule<RedeemState>();
    installPanel(game, kRow);
}

}  // namespace kl
