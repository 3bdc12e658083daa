// The profile page (panel frame 18): beyond the engine's wallpapers and
// elements, the name field, the rarity stars, the card button and the
// part-number sheet's button.
#include "editor/name_entry.h"
#include "editor/pages.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr std::int64_t kTopRarity = 6;
constexpr const char* kNameField = "namexx";

// The field's text becomes the slot's name.
void storeName(Game& game, Clip& panel) {
    GameState& gs = game.state();
    gs.namex[gs.slot] = panel.child(kNameField).text;
}

void showRarity(Clip& panel, const GameState& gs) { panel.find("star/star").gotoAndStop(gs.rarity[gs.slot]); }

void wireStars(Game& game, Clip& panel) {
    wireWrappingArrows(game, panel, "starrightbt", "starleftbt", &GameState::rarity, kTopRarity,
                       [&panel](Game& g) { showRarity(panel, g.state()); });
}

void wireButtons(Game& game, Clip& panel) {
    // The sheet is the main movie's; opening it is all this button does.
    wirePageClick(game, panel.child("numbersbt"), [](Game& g) { g.stage().root().child("numbers").gotoAndStop(2); });
    wirePageClick(game, panel.child("savebt"), [&panel](Game& g) { storeName(g, panel); });
    wirePageClick(game, panel.child("gachashowbt"), [&panel](Game& g) {
        storeName(g, panel);
        g.module<NameEntry>().release();
        g.stage().requests.quality = "high";
        g.state().hider = 4;
        panel.gotoAndStop(kCardViewFrame);
    });
}

}  // namespace

void profileEntry(Game& game, Clip& panel) {
    wireButtons(game, panel);
    GameState& gs = game.state();
    gs.updatechar = 2;
    Clip& field = panel.child(kNameField);
    field.text = gs.namex[gs.slot];
    game.module<NameEntry>().bind(game.services().textInput, field);
    showRarity(panel, gs);
    wireStars(game, panel);
}

void profileLeave(Game& game, Clip& panel) {
    // A name typed and not yet stored is kept rather than lost with its field.
    storeName(game, panel);
    game.module<NameEntry>().release();
}

}  // namespace kl
