// The presets page (panel frame 5): what it does beyond the page engine.
// Its thumbnails are heads of their own table, its marker follows the press,
// a fixed preset is copied into the slot on the next frame and button 1 of
// each set's first page rolls a random look at once.
#include <random>

#include "editor/cell_names.h"
#include "editor/editor_state.h"
#include "editor/pages.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr auto kPresetThumbs = numberedNames<"preset", kPresetButtons>;

PresetIndex shownIndex(const GameState& gs, const int button) {
    return {static_cast<int>(gs.genderpresetpage), static_cast<int>(gs.presetpage), button};
}

bool shownPageExists(const GameState& gs) {
    return gs.genderpresetpage >= 1 && gs.genderpresetpage <= kPresetSets && gs.presetpage >= 1 &&
           gs.presetpage <= kPresetPages;
}

// The twenty-three settings of one thumbnail head, in their order.
void dressThumb(Clip& portrait, const PresetThumb& t) {
    Clip& head = portrait.child("head");
    Clip& backhair = portrait.child("backhair");
    head.child("skinc").gotoAndStop(t.skin);
    head.child("hair").gotoAndStop(t.hair);
    backhair.gotoAndStop(t.hair);
    head.find("hair/hairc").gotoAndStop(t.haircolor);
    backhair.child("hairc").gotoAndStop(t.haircolor);
    head.child("eye1").gotoAndStop(t.eye1);
    head.child("eye2").gotoAndStop(t.eye2);
    head.find("eye1/eyec").gotoAndStop(t.eye1colour);
    head.find("eye2/eyec").gotoAndStop(t.eye2colour);
    head.child("hat").gotoAndStop(t.hat);
    head.find("hat/hatc").gotoAndStop(t.hatcolour);
    head.child("shades").gotoAndStop(t.accessory);
    head.find("shades/shadesc").gotoAndStop(t.accessorycolour);
    head.child("mouth").gotoAndStop(t.mouth);
    head.child("blush").gotoAndStop(t.blush);
    Clip& brow1 = head.child("eyebrow1");
    Clip& brow2 = head.child("eyebrow2");
    brow1.gotoAndStop(t.eyebrows);
    brow2.gotoAndStop(t.eyebrows);
    brow1.visible = t.eyebrow1shown == 1;
    brow2.visible = t.eyebrow2shown == 1;
    brow1.child("eyec").gotoAndStop(t.eyebrowcolour);
    brow2.child("eyec").gotoAndStop(t.eyebrowcolour);
    // No thumbnail shows a second hat or accessory layer.
    head.child("hat2").gotoAndStop(2);
    head.child("shades2").gotoAndStop(2);
}

// A uniform real in [0, 1) from the game's generator.
double unitDraw(Game& game) { return std::uniform_real_distribution<double>(0.0, 1.0)(game.random()); }

void rollRandomPreset(Game& game) {
    GameState& gs = game.state();
    const CharacterLook look =
        rollRandomLook(static_cast<int>(gs.genderpresetpage), [&game] { return unitDraw(game); });
    game.module<EditorState>().sameeyecol = look.ec;
    applyRandomPreset(gs, look);
}

// The deferred copy: one run on the next frame, with the last press's values.
void attachDeferredCopy(Game& game) {
    game.stage().attach(kDeferredCopy, [&game] {
        applyPreset(game.state(), game.module<EditorState>().working);
        game.stage().detach(kDeferredCopy);
    });
}

}  // namespace

void presetsEntry(Game& game, Clip& panel) {
    // A press whose copy is still to run keeps its values: emptied now, the
    // copy would give the character the blank look.
    if (!game.stage().attached(kDeferredCopy)) game.module<EditorState>().working = CharacterLook{};
    panel.child("presetpick").gotoAndStop("none");
}

void presetsPageTurned(Game&, Clip& panel) { panel.child("presetpick").gotoAndStop("none"); }

void presetsPress(Game& game, Clip& panel, const int button) {
    GameState& gs = game.state();
    const PresetIndex index = shownIndex(gs, button);
    if (isRandomButton(index)) {
        rollRandomPreset(game);
        return;
    }
    panel.child("presetpick").gotoAndStop(button);
    EditorState& state = game.module<EditorState>();
    const FixedPreset* const preset = state.tables.preset(index);
    if (!preset) return;
    state.working = preset->look;
    attachDeferredCopy(game);
}

void presetsDraw(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    if (!shownPageExists(gs)) return;
    panel.child("randomthing").visible = gs.presetpage == 1;
    const PresetTables& tables = game.module<EditorState>().tables;
    for (int k = 1; k <= kPresetButtons; ++k)
        if (const PresetThumb* const t = tables.thumb(shownIndex(gs, k)))
            dressThumb(panel.child(kPresetThumbs[static_cast<std::size_t>(k - 1)]), *t);
}

}  // namespace kl
