#include "online/online_panels.h"

#include <memory>
#include <utility>

#include "game/game.h"
#include "game/sound_bank.h"
#include "online/install.h"
#include "rules/game_state.h"

namespace kl {
namespace online {

OnlineState& onlineState(Game& game) { return game.module<OnlineState>(); }

protocol::Result resultOf(const HttpAnswer& answer) {
    const auto read = protocol::readForm(answer.body);
    const auto* form = std::get_if<protocol::Form>(&read);
    return form ? protocol::resultOf(form->vars) : protocol::Result::Error;
}

Outcome outcomeOf(const HttpAnswer& answer) { return outcomeOf(answer, resultOf(answer)); }

Outcome outcomeOf(const HttpAnswer& answer, const protocol::Result read) {
    if (!answer.ok) return Outcome::NoAnswer;
    return read == protocol::Result::Ok ? Outcome::Ok : Outcome::Refused;
}

Clip* openPanel(Game& game, const std::string_view path) {
    Clip* const panel = game.stage().root().tryFind(path);
    return panel && panel->frame() > 1 ? panel : nullptr;
}

void post(Game& game, Exchange& exchange, const std::string& url, const FormPairs& form,
          std::function<void(Game&, const HttpAnswer&)> done) {
    const std::uint64_t ticket = onlineState(game).nextTicket++;
    exchange.ticket = ticket;
    game.services().http.post(url, form, [&game, &exchange, ticket, done = std::move(done)](const HttpAnswer& answer) {
        if (claim(exchange, ticket)) done(game, answer);
    });
}

bool claim(Exchange& exchange, const std::uint64_t ticket) {
    if (exchange.ticket != ticket) return false;
    exchange.ticket = 0;
    return true;
}

void abandon(Exchange& exchange) { exchange.ticket = 0; }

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
    banner.child("message").text = message;
}

// Hidden as well as closed: a clip with a handler takes taps on any frame.
void hideBanner(Clip& panel) {
    Clip& banner = panel.child("banner");
    banner.gotoAndStop(1);
    banner.visible = false;
}

bool bannerShown(Clip& panel) { return panel.child("banner").frame() == 2; }

void wireClosingBanner(Game& game, Clip& panel, const Exchange& exchange) {
    hideBanner(panel);
    wire(panel, "banner", "bannerx", [&game, &panel, &exchange] {
        if (exchange.busy()) return;
        click(game);
        hideBanner(panel);
    });
}

void wireKeypad(Game& game, Clip& panel, std::string& digits, const std::size_t most, std::function<void()> changed) {
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    for (char d = '0'; d <= '9'; ++d) {
        const std::string key = std::string("numbt") + d;
        wire(panel, key, key + "x", [&game, &digits, most, d, shared] {
            click(game);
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

std::string keypadText(const std::string& digits, const std::size_t length) {
    std::string out = digits;
    if (out.size() < length) out.append(length - out.size(), '_');
    return out;
}

void startTyping(Game& game, const Typing field, std::string& into, std::function<void()> changed) {
    onlineState(game).typing = field;
    // The field starts afresh, as a native input does when it takes the focus.
    into.clear();
    changed();
    game.services().textInput.setListener([&game, field, &into, changed = std::move(changed)](const std::string& text) {
        if (onlineState(game).typing != field) return;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            const std::string_view character = std::string_view(text).substr(i, length);
            i += length;
            // Control characters have no place in a password; a character
            // that does not fit whole is left out.
            if (lead < 0x20 || lead == 0x7f) continue;
            if (into.size() + character.size() > maxPasswordBytes) break;
            into.append(character);
        }
        changed();
    });
}

void stopTyping(Game& game, const Typing field) {
    OnlineState& s = onlineState(game);
    if (s.typing != field) return;
    s.typing = Typing::None;
    game.services().textInput.setListener(nullptr);
}

std::string masked(const std::string_view password) {
    std::string out;
    for (const char c : password)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out.push_back('*');  // one per UTF-8 character
    return out;
}

}  // namespace online

// Registers this part of the game's scripts and panels.
void installOnline(Game& game) {
    game.installModule<online::OnlineState>();
    installAccountLogin(game);
    installAccountRegister(game);
    installRedeem(game);
    installCharacterExport(game);
    installCharacterImport(game);
    installNewsPanel(game);
}

}  // namespace kl
