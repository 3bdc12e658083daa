// The speech-bubble panel `chatgo` (class `chatshows`): per place a preview
// of its bubble with style arrows and a type button; for the scene the
// show-names and show-bubbles switches. Typed text comes from the text-input
// service into the typing box; the studio loop copies it on every frame.
#include <string>

#include "game/screen_table.h"
#include "game/typed_text.h"
#include "platform/runtime/services.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_layouts.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

constexpr std::int64_t kBubbleStyles = 25;
constexpr const char* kTypingField = "chatgo/showtext/textx";

// The panel's own number, set at every opening; and whether the studio is
// the one the text input types into.
struct BubblePanelState {
    std::int64_t maxbubble = kBubbleStyles;
    TextInputService* input = nullptr;  // set while the studio listens

    BubblePanelState() = default;
    BubblePanelState(const BubblePanelState&) = delete;
    BubblePanelState& operator=(const BubblePanelState&) = delete;
    // The service outlives the game; it must not call into a game that is gone.
    ~BubblePanelState() {
        if (input) input->setListener(nullptr);
    }
};

Clip& panelOf(Game& game) { return game.mainMovie().child("chatgo"); }

bool typingPlace(const std::int64_t ontext) { return ontext >= 1 && ontext <= kStudioPlaces; }

void writeCounter(Clip& preview, const std::int64_t style, const std::int64_t maxbubble) {
    preview.child("pagenum").text = std::to_string(style) + "/" + std::to_string(maxbubble);
}

void showStyle(const GameState& gs, Clip& preview, const std::int64_t place) {
    Clip& bubble = preview.child("chatx");
    bubble.gotoAndStop(gs.chatbubble[place]);
    bubble.child("chatx").text = gs.chattext[place];
}

// Typed keys land in the typing box while it is open for a place.
void onTyped(Game& game, const std::string& typed) {
    const GameState& gs = game.state();
    if (gs.mapx != mapxOf(ScreenId::Studio) || !typingPlace(gs.ontext)) return;
    Clip* const field = game.mainMovie().tryFind(kTypingField);
    if (!field) return;
    // As many characters as the bubble's art holds, so every scene can be uploaded.
    field->text = editedText(field->text, typed, field->textSpec() ? field->textSpec()->maxChars : 0, Controls::Keep);
}

void stepStyle(Game& game, const std::int64_t place, const std::int64_t by) {
    endTyping(game);
    click(game);
    GameState& gs = game.state();
    const std::int64_t top = game.module<BubblePanelState>().maxbubble;
    std::int64_t& style = gs.chatbubble[place];
    style += by;
    if (by < 0 && style < 1) style = top;
    if (by > 0 && style > top) style = 1;
    Clip& preview = panelOf(game).child(numbered("bubble", place));
    showStyle(gs, preview, place);
    writeCounter(preview, style, top);
    gs.updatechar = 2;
}

void typebtx(Game& game, const std::int64_t place) {
    // The place typed so far keeps its keys since the last frame.
    copyTypedText(game, game.mainMovie());
    Clip& panel = panelOf(game);
    panel.child("showtext").visible = true;
    GameState& gs = game.state();
    gs.ontext = place;
    gs.updatechar = 2;
    // Typing starts from an empty text, not from the place's own.
    panel.find("showtext/textx").text.clear();
    BubblePanelState& state = game.module<BubblePanelState>();
    state.input = &game.services().textInput;
    state.input->setListener([&game](const std::string& typed) { onTyped(game, typed); });
}

// Names and bubbles are switched for the whole scene.
struct Switch {
    const char* button;
    const char* handler;
    std::int64_t GameState::*member;
    const char* part;  // in each preview
    const char* indicator;
};
constexpr Switch kSwitches[] = {
    {"namedisplaybt", "namedisplaybtx", &GameState::namedisplay, "namex", "namedisplayx"},
    {"chatdisplaybt", "chatdisplaybtx", &GameState::chatdisplay, "chatx", "chatdisplayx"},
};

void switchx(Game& game, const Switch& s) {
    endTyping(game);
    click(game);
    std::int64_t& value = game.state().*s.member;
    value = value == 1 ? 2 : 1;
    Clip& panel = panelOf(game);
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n)
        panel.find(numbered("bubble", n, "/") + s.part).visible = value == 1;
    panel.child(s.indicator).gotoAndStop(value);
    game.state().updatechar = 2;
}

void closebtx(Game& game) {
    click(game);
    endTyping(game);
    GameState& gs = game.state();
    gs.hider = 1;
    Clip& panel = panelOf(game);
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        const std::int64_t s = gs.studioslot[n];
        if (s >= 1 && s <= kStudioSlots) gs.chattext[n] = panel.find(numbered("bubble", n, "/chatx/chatx")).text;
    }
    panel.gotoAndStop(1);
    gs.updatechar = 2;
}

void chatshowsOpened(Game& game, Clip& panel) {
    GameState& gs = game.state();
    panel.child("closebt").onRelease([&game](Clip&) { closebtx(game); }, "closebtx");
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        const bool empty = gs.studioslot[n] == 0;
        panel.child(numbered("bubble", n)).visible = !empty;
        panel.child(numbered("typebt", n)).visible = !empty;
    }
    BubblePanelState& state = game.module<BubblePanelState>();
    state.maxbubble = kBubbleStyles;
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        const std::int64_t s = gs.studioslot[n];
        if (s < 1 || s > kStudioSlots) continue;
        Clip& preview = panel.child(numbered("bubble", n));
        preview.find("namex/namex").text = gs.namex[s];
        preview.find("namex/namex2").text = gs.namex[s];
        showStyle(gs, preview, n);
        writeCounter(preview, gs.chatbubble[n], state.maxbubble);
    }
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        Clip& preview = panel.child(numbered("bubble", n));
        preview.child("namex").visible = gs.namedisplay != 2;
        preview.child("chatx").visible = gs.chatdisplay != 2;
    }
    panel.child("chatdisplayx").gotoAndStop(gs.chatdisplay);
    panel.child("namedisplayx").gotoAndStop(gs.namedisplay);
    for (const Switch& s : kSwitches)
        panel.child(s.button).onRelease([&game, &s](Clip&) { switchx(game, s); }, s.handler);
    // Every opening starts with typing off, over a fresh box.
    panel.child("showtext").visible = false;
    gs.ontext = 0;
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        panel.child(numbered("typebt", n))
            .onRelease([&game, n](Clip&) { typebtx(game, n); }, numbered("typebt", n, "x"));
        Clip& preview = panel.child(numbered("bubble", n));
        preview.child("leftbt").onRelease([&game, n](Clip&) { stepStyle(game, n, -1); }, numbered("leftbtx", n));
        preview.child("rightbt").onRelease([&game, n](Clip&) { stepStyle(game, n, 1); }, numbered("rightbtx", n));
    }
}

}  // namespace

void copyTypedText(Game& game, Clip& main) {
    GameState& gs = game.state();
    if (!typingPlace(gs.ontext)) return;
    const Clip* const field = main.tryFind(kTypingField);
    if (!field) {
        // The box went with its panel or its screen: typing has ended, and
        // what it copied stays.
        gs.ontext = 0;
        return;
    }
    if (Clip* const preview = main.tryFind(numbered("chatgo/bubble", gs.ontext, "/chatx/chatx")))
        preview->text = field->text;
    gs.chattext[gs.ontext] = field->text;
}

void endTyping(Game& game) {
    Clip& main = game.mainMovie();
    copyTypedText(game, main);
    game.state().ontext = 0;
    if (Clip* const box = main.tryFind("chatgo/showtext")) box->visible = false;
}

void installBubblePanel(Game& game) {
    game.installModule<BubblePanelState>();
    game.stage().onFrame("chatshows", 2, [&game](Clip& panel, int) { chatshowsOpened(game, panel); });
}

}  // namespace kl
