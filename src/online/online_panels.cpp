/*
 * Runs each online panel from its `PanelRow`: opening wires the controls and resets the state, the
 * send button asks the row for a form and posts it, and the answer goes through the row's read
 * hook to the banner. Tickets tie answers to requests: an answer counts only while its exchange
 * still holds the ticket it was posted with. Handlers keep references to the game, the row, the
 * panel and its state, so all of these must outlive them. One session module, shared by the
 * panels, holds the ticket counter and the password field in focus.
 */
#include "online/online_panels.h"

#include <memory>
#include <utility>

#include "game/game.h"
#include "game/sound_bank.h"
#include "online/install.h"
#include "rules/game_state.h"

namespace kl {
namespace online {

namespace {

// What the panels share across them: the tickets handed out and the
// password field that has the focus.
struct OnlineSession {
    // Starts at 1 because a ticket of 0 means that no exchange is in flight.
    std::uint64_t nextTicket = 1;
    Typing typing = Typing::None;
};

OnlineSession& session(Game& game) { return game.module<OnlineSession>(); }

}  // namespace

// A body that cannot be read as a form gives `Error`, so it later counts as refused rather than as
// no answer.
protocol::Result resultOf(const HttpAnswer& answer) {
    const auto read = protocol::readForm(answer.body);
    const auto* form = std::get_if<protocol::Form>(&read);
    return form ? protocol::resultOf(form->vars) : protocol::Result::Error;
}

Outcome outcomeOf(const HttpAnswer& answer) { return outcomeOf(answer, resultOf(answer)); }

// `read` is ignored when the exchange itself failed, so a lost connection is never taken for a
// refusal and costs no allowed failure.
Outcome outcomeOf(const HttpAnswer& answer, const protocol::Result read) {
    if (!answer.ok) return Outcome::NoAnswer;
    return read == protocol::Result::Ok ? Outcome::Ok : Outcome::Refused;
}

Clip* openPanel(Game& game, const std::string_view path) {
    Clip* const panel = game.stage().root().tryFind(path);
    return panel && panel->frame() > 1 ? panel : nullptr;
}

// The counter is shared, so no two posts get the same ticket. If ticket 7 is abandoned and the
// reopened panel posts with ticket 8, the late answer to 7 no longer matches and is dropped.
// `exchange` is held by reference until the answer comes, so it must live in a module, not in a
// local.
void post(Game& game, Exchange& exchange, const std::string& url, const FormPairs& form,
          std::function<void(Game&, const HttpAnswer&)> done) {
    const std::uint64_t ticket = session(game).nextTicket++;
    exchange.ticket = ticket;
    game.services().http.post(url, form, [&game, &exchange, ticket, done = std::move(done)](const HttpAnswer& answer) {
        // The claim frees the exchange before `done` runs, so `done` may post again on the same
        // exchange, as the news pictures do.
        if (claim(exchange, ticket)) done(game, answer);
    });
}

bool claim(Exchange& exchange, const std::uint64_t ticket) {
    if (exchange.ticket != ticket) return false;
    exchange.ticket = 0;
    return true;
}

void abandon(Exchange& exchange) { exchange.ticket = 0; }

// The check comes before the decrement: with `fails` at 2, two refusals bring it to 0 and the
// third closes the application.
void countFailure(Game& game) {
    GameState& gs = game.state();
    if (gs.fails <= 0) {
        game.closeApplication();
        return;
    }
    gs.fails -= 1;
}

void click(Game& game) { game.sound().click(ClickChannel::Popup); }

void wire(Clip& owner, const std::string_view control, const std::string& handler, std::function<void()> fn) {
    owner.child(control).onRelease([fn = std::move(fn)](Clip&) { fn(); }, handler);
}

void showBanner(Clip& panel, const std::string& message) {
    Clip& banner = panel.child("banner");
    banner.gotoAndStop(2);
    banner.visible = true;
    show(banner.child("message"), message);
}

// Hidden as well as closed: a clip with a handler takes taps on any frame.
void hideBanner(Clip& panel) {
    Clip& banner = panel.child("banner");
    banner.gotoAndStop(1);
    banner.visible = false;
}

// Goes by the frame, not by `visible`, so `showBanner` and `hideBanner` must keep moving the
// banner between frames 2 and 1.
bool bannerShown(Clip& panel) { return panel.child("banner").frame() == 2; }

namespace {

// Keys `numbt0`..`numbt9` append a digit up to `most`; `clearbt` empties.
void wireKeypad(Game& game, Clip& panel, std::string& digits, const std::size_t most, std::function<void()> changed) {
    // The ten digit keys and the clear key share one callback, since it can be moved only once.
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    for (char d = '0'; d <= '9'; ++d) {
        const std::string key = std::string("numbt") + d;
        wire(panel, key, key + "x", [&game, &digits, most, d, shared] {
            click(game);
            // A digit beyond the limit is dropped, though the key still clicks and redraws.
            if (digits.size() < most) digits.push_back(d);
            (*shared)();
        });
    }
    wire(panel, "clearbt", "clearbtx", [&game, &digits, shared] {
        click(game);
        digits.clear();
        (*shared)();
    });
}

}  // namespace

// Pads but never cuts: "12" with length 4 gives "12__", and text already long enough comes back
// unchanged.
std::string keypadText(const std::string& digits, const std::size_t length) {
    std::string out = digits;
    if (out.size() < length) out.append(length - out.size(), '_');
    return out;
}

// `into` is emptied and then refilled by appending, so a later call of the listener adds to the
// text. Both `into` and whatever `changed` refers to must last as long as the listener.
void startTyping(Game& game, const Typing field, std::string& into, std::function<void()> changed) {
    session(game).typing = field;
    // The field starts afresh, as a native input does when it takes the focus.
    into.clear();
    changed();
    game.services().textInput.setListener([&game, field, &into, changed = std::move(changed)](const std::string& text) {
        // Text that arrives after the focus has moved to another field, or to none, is ignored.
        if (session(game).typing != field) return;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The first byte gives the UTF-8 length: 0x41 is one byte, 0xC3 starts two, 0xE2 three
            // and 0xF0 four.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            const std::string_view character = std::string_view(text).substr(i, length);
            i += length;
            // Control characters have no place in a password; a character
            // that does not fit whole is left out.
            if (lead < 0x20 || lead == 0x7f) continue;
            // With 63 bytes stored, a two-byte character would make 65 and is refused. Stopping
            // here also drops the rest of the text, so no shorter character after it can slip in
            // and leave a gap.
            if (into.size() + character.size() > maxPasswordBytes) break;
            into.append(character);
        }
        changed();
    });
}

// Only the field that holds the focus can release it, so closing one panel does not cut off
// another panel's typing.
void stopTyping(Game& game, const Typing field) {
    OnlineSession& s = session(game);
    // Without a field of its own a panel leaves the focus where it is.
    if (field == Typing::None || s.typing != field) return;
    s.typing = Typing::None;
    game.services().textInput.setListener(nullptr);
}

std::string masked(const std::string_view password) {
    std::string out;
    for (const char c : password)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out.push_back('*');  // one per UTF-8 character
    return out;
}

void coverFigure(Game& game, const std::int64_t hider) {
    game.state().hider = hider;
    game.stage().root().child("char").visible = false;
}

// Returns true so that, as a `closing` hook, it lets the close go on.
bool uncoverFigure(Game& game, Clip&) {
    game.state().hider = 1;
    game.stage().root().child("char").visible = true;
    return true;
}

// ---------------------------------------------------------------- panel rows

namespace {

// A closed panel still matters for a `ChangesTheServer` row: the read hook runs with a null panel
// and a refusal is still counted, and only the drawing and the banner are skipped.
void answered(Game& game, const PanelRow& row, const HttpAnswer& answer) {
    Clip* const panel = openPanel(game, row.path);
    if (!panel && row.answer == Answer::FillsThePanel) return;
    const std::optional<Reading> reading = row.read(game, answer, panel);
    // The hook has taken the answer over, so the flag, the fields and the banner are left as the
    // hook set them.
    if (!reading) return;
    if (row.countsFailures && reading->outcome == Outcome::Refused) countFailure(game);
    if (!panel) return;
    // Stored before the draw so the row's fields can show it, and kept for the tap that closes the
    // banner.
    row.state(game).succeeded = reading->outcome == Outcome::Ok;
    if (row.draw) row.draw(game, *panel);
    const Messages& m = row.messages;
    switch (reading->outcome) {
        case Outcome::Ok:
            if (m.ok)
                showBanner(*panel, m.ok(game));
            else
                hideBanner(*panel);
            return;
        case Outcome::Refused:
            showBanner(*panel, m.refused(game, reading->result));
            return;
        case Outcome::NoAnswer:
            showBanner(*panel, m.noAnswer);
            return;
    }
}

void sendPressed(Game& game, const PanelRow& row, Clip& panel) {
    click(game);
    // The busy check stops a second tap from replacing the ticket of a request whose answer is
    // still due.
    if (row.state(game).exchange.busy() || (row.waitsForBanner && bannerShown(panel))) return;
    const std::optional<FormPairs> form = row.form(game, panel);
    if (!form) return;
    // Comes after the form, because a hook that returns none may have put its own message on the
    // banner.
    showBanner(panel, row.messages.pending);
    send(game, row, *form);
}

void opened(Game& game, const PanelRow& row, Clip& panel) {
    PanelState& s = row.state(game);
    // A `ChangesTheServer` exchange keeps its ticket across closing and reopening, which is why
    // the pending banner may have to be shown again at the end.
    if (row.answer == Answer::FillsThePanel) abandon(s.exchange);
    s.digits.clear();
    s.succeeded = false;
    stopTyping(game, row.typing);
    const auto draw = [&game, &row, &panel] {
        if (row.draw) row.draw(game, panel);
    };
    if (row.digits > 0) wireKeypad(game, panel, s.digits, row.digits, draw);
    wire(panel, row.sendButton, std::string(row.sendButton) + "x",
         [&game, &row, &panel] { sendPressed(game, row, panel); });
    wire(panel, "closebt", "closebtx", [&game, &row, &panel] { closePanel(game, row, panel); });
    // Closed before the row's `opened` hook runs, so a message that hook shows is not wiped.
    hideBanner(panel);
    wire(panel, "banner", "bannerx", [&game, &row, &panel] { bannerTapped(game, row, panel); });
    if (row.opened) row.opened(game, panel);
    draw();
    // An answer that still counts speaks on the banner when it comes.
    if (s.exchange.busy()) showBanner(panel, row.messages.pending);
}

}  // namespace

// The row is kept by reference, so it must have static storage, as the panels' `kRow` constants
// do.
void installPanel(Game& game, const PanelRow& row) {
    game.stage().onFrame(row.panelClass, 2, [&game, &row](Clip& panel, int) { opened(game, row, panel); });
}

void send(Game& game, const PanelRow& row, const FormPairs& form) {
    post(game, row.state(game).exchange, row.endpoint(), form,
         [&row](Game& g, const HttpAnswer& answer) { answered(g, row, answer); });
}

// While an answer is out the tap does nothing, not even click. The banner is hidden before the
// hook runs, so the hook may put up a new one.
void bannerTapped(Game& game, const PanelRow& row, Clip& panel) {
    if (row.state(game).exchange.busy()) return;
    click(game);
    hideBanner(panel);
    if (row.bannerClosed) row.bannerClosed(game, panel);
}

void closePanel(Game& game, const PanelRow& row, Clip& panel) {
    click(game);
    // A hook that returns false leaves the panel open with its exchange and its typing untouched.
    if (row.closing && !row.closing(game, panel)) return;
    if (row.answer == Answer::FillsThePanel) abandon(row.state(game).exchange);
    stopTyping(game, row.typing);
    panel.gotoAndStop(1);
}

}  // namespace online

// Registers this part of the game's scripts and panels.
void installOnline(Game& game) {
    // Posting and password typing look this module up, so it must be installed before a panel
    // opens.
    game.installModule<online::OnlineSession>();
    installAccountLogin(game);
    installAccountRegister(game);
    installRedeem(game);
    installCharacterExport(game);
    installCharacterImport(game);
    installNewsPanel(game);
}

}  // namespace kl
