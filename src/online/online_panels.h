#pragma once
// What the online panels share: the exchanges in flight, how an answer is
// judged, the failure allowance `fails`, the digit keypads, the result banner
// and the password fields. Each panel has its own file beside this one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/clip.h"
#include "platform/runtime/services.h"
#include "rules/protocol.h"

namespace kl {

class Game;

namespace online {

enum class Typing { None, LoginPassword, RegisterPassword };

// An exchange a panel started. Closing the panel takes the ticket back, so a
// late answer that would only fill the panel finds nothing to fill.
struct Exchange {
    std::uint64_t ticket = 0;  // 0: none in flight
    bool busy() const { return ticket != 0; }
};

struct OnlineState {
    std::uint64_t nextTicket = 1;

    // The title's account login.
    Exchange login;
    std::string loginDigits;
    std::string loginPassword;
    bool loginRestored = false;  // the banner on show follows a restored game

    // The options panel's account register.
    Exchange upload;
    std::string registerPassword;

    // The options panel's redeem.
    Exchange redeem;
    std::string redeemDigits;
    bool redeemPaid = false;  // the banner on show follows a paid code

    // The creation screen's character exchange.
    Exchange exportUpload;
    std::int64_t exportCode = 0;
    int exportDraws = 0;  // codes tried for this export
    Exchange importFetch;
    std::string importDigits;
    bool importReady = false;  // the import buffer holds this opening's answer

    // The studio's news gallery.
    Exchange news;
    int newsParts = 0;   // the list and its pictures
    int newsLoaded = 0;  // of those, arrived

    Typing typing = Typing::None;
};

OnlineState& onlineState(Game& game);

// How an exchange ended.
enum class Outcome {
    Ok,
    Refused,   // the server answered, but not with ok (or not readably)
    NoAnswer,  // the connection failed, dropped or timed out
};
// The result a completed exchange's body carries; Error when it has none.
protocol::Result resultOf(const HttpAnswer& answer);
// Ok only for a completed exchange whose body is a form with result=ok.
Outcome outcomeOf(const HttpAnswer& answer);
// The same, for an answer a panel already read with the protocol.
Outcome outcomeOf(const HttpAnswer& answer, protocol::Result read);

// The panel at `path` of the main movie while it is open (past frame 1);
// an answer looks its panel up again, since the screen may have changed.
Clip* openPanel(Game& game, std::string_view path);

// Posts `form` to `url` and hands the answer to `done`, on a later tick.
// The exchange is marked busy until then.
void post(Game& game, Exchange& exchange, const std::string& url, const FormPairs& form,
          std::function<void(Game&, const HttpAnswer&)> done);
// Whether `answer` still belongs to the exchange; takes the ticket back.
bool claim(Exchange& exchange, std::uint64_t ticket);
// Forgets the exchange in flight: its answer will be dropped.
void abandon(Exchange& exchange);

// What a panel says when the server asks the caller to slow down.
inline constexpr const char* kBusyMessage = "Too many tries. Wait a little and try again.";

// A refused login or redeem uses up one of the run's allowed failures; with
// none left, the application ends.
void countFailure(Game& game);

void click(Game& game);
void wire(Clip& owner, std::string_view control, const std::string& handler, std::function<void()> fn);

// The banner `banner` of a panel: open with a message, or closed.
void showBanner(Clip& panel, const std::string& message);
void hideBanner(Clip& panel);
bool bannerShown(Clip& panel);
// Closes the banner and wires a tap on it to close it again, except while
// `exchange` is in flight (its answer will speak there).
void wireClosingBanner(Game& game, Clip& panel, const Exchange& exchange);

// Keys `numbt0`..`numbt9` append a digit up to `most`; `clearbt` empties.
void wireKeypad(Game& game, Clip& panel, std::string& digits, std::size_t most, std::function<void()> changed);
// The typed digits, with a line for each digit still missing.
std::string keypadText(const std::string& digits, std::size_t length);

// Text typed while a password field has the focus goes into `into`.
void startTyping(Game& game, Typing field, std::string& into, std::function<void()> changed);
void stopTyping(Game& game, Typing field);
// A password as its field shows it: one star per character.
std::string masked(std::string_view password);
inline constexpr std::size_t maxPasswordBytes = 64;

}  // namespace online

// The register panel's uploads left: "Transfers remaining: N/15", then
// "Out of transfers".
std::string transfersLeftText(std::int64_t o30);

// Each panel's scripts, from its own file.
void installAccountLogin(Game& game);
void installAccountRegister(Game& game);
void installRedeem(Game& game);
void installCharacterExport(Game& game);
void installCharacterImport(Game& game);
void installNewsPanel(Game& game);

}  // namespace kl
