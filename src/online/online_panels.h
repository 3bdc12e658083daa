#pragma once
// What the online panels share: the exchanges in flight, how an answer is
// judged, the failure allowance `fails`, the digit keypads, the result banner
// and the password fields, and the one engine that opens a panel and answers
// its exchange from the panel's row. Each panel has its own file beside this
// one, with its row, its working state and its hooks.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/entry_clips.h"  // show: a text written only when it changes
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

// What every panel keeps while it is open: its exchange, the digits typed on
// its keypad and whether its last answer was a success (a tap on the banner
// then goes on).
struct PanelState {
    Exchange exchange;
    std::string digits;
    bool succeeded = false;
};

// Each panel's own working state, a module of its own.
struct LoginState : PanelState {
    std::string password;
};
struct RegisterState : PanelState {
    std::string password;
    // The upload in flight: its answer belongs to this account and sets this password.
    std::int64_t sentAccount = 0;
    std::string sentPassword;
    std::string tooLong;  // the text a `toolarge` answer named, if any
};
struct RedeemState : PanelState {
    protocol::RedeemBundle paid;  // what the banner on show says was paid
};
struct ExportState : PanelState {
    std::int64_t code = 0;
    int draws = 0;  // codes tried for this export
};
struct ImportState : PanelState {};  // `succeeded`: the import buffer holds this opening's answer
struct NewsState {
    Exchange exchange;
    int parts = 0;   // the list and its pictures
    int loaded = 0;  // of those, arrived
};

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

// An answer as a panel read it.
struct Reading {
    Outcome outcome;
    protocol::Result result;
};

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

// The typed digits, with a line for each digit still missing.
std::string keypadText(const std::string& digits, std::size_t length);

// Text typed while a password field has the focus goes into `into`.
void startTyping(Game& game, Typing field, std::string& into, std::function<void()> changed);
void stopTyping(Game& game, Typing field);
// A password as its field shows it: one star per character.
std::string masked(std::string_view password);
inline constexpr std::size_t maxPasswordBytes = 64;

// The creation screen's panels stand in for its figure while they are open
// (`hider`); uncovering it is a close hook.
void coverFigure(Game& game, std::int64_t hider);
bool uncoverFigure(Game& game, Clip& panel);

// ---------------------------------------------------------------- panel rows

// Whether an answer only fills its panel (closing takes its ticket back and
// a closed panel drops it) or changes the server's side (it counts whenever
// it comes, and the panel shows an exchange still in flight when it opens).
enum class Answer { FillsThePanel, ChangesTheServer };

// What a banner says at each turn of an exchange.
struct Messages {
    const char* pending;                              // while the answer is out
    std::string (*ok)(Game&);                         // null: a success closes the banner
    std::string (*refused)(Game&, protocol::Result);  // the server said no
    const char* noAnswer;                             // the server could not be reached
};

// One online panel: where it is, what it sends and how it reads the answer.
// The hooks are there only where a panel differs; a null hook does nothing.
struct PanelRow {
    const char* panelClass;
    const char* path;
    PanelState& (*state)(Game&);
    std::size_t digits;      // the keypad's length; 0 without a keypad
    const char* sendButton;  // sends the request
    Typing typing;           // its password field, if any
    bool waitsForBanner;     // a banner on show stops a send
    Answer answer;
    bool countsFailures;  // a refusal uses up an allowed failure
    std::string (*endpoint)();
    // The request, or none when the panel says why not (on its banner).
    std::optional<FormPairs> (*form)(Game&, Clip& panel);
    // Reads the answer and keeps what it brings, panel or not; none when the
    // panel took the answer over.
    std::optional<Reading> (*read)(Game&, const HttpAnswer&, Clip* panel);
    Messages messages;
    void (*opened)(Game&, Clip& panel);  // wires the panel's own controls
    void (*draw)(Game&, Clip& panel);    // shows its fields
    // Before the close; false keeps it from going on.
    bool (*closing)(Game&, Clip& panel);
    void (*bannerClosed)(Game&, Clip& panel);
};

// Registers the panel's opening on its frame 2.
void installPanel(Game& game, const PanelRow& row);
// Posts `form` for the panel; the answer comes back through its row.
void send(Game& game, const PanelRow& row, const FormPairs& form);
// A tap on the banner: closes it, unless an answer is still to speak there.
void bannerTapped(Game& game, const PanelRow& row, Clip& panel);
// The close button.
void closePanel(Game& game, const PanelRow& row, Clip& panel);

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
