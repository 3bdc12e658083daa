// The face panel `facego` (class `faceepage`): one row per place with a head
// preview of the character standing there and buttons for its eyebrows,
// blush, eyes and mouth. A press changes the character itself, wherever it
// is drawn afterwards; the previews follow on the next frame.
#include <array>
#include <string>

#include "figure/figure_renderer.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_layouts.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

constexpr std::int64_t kEyebrowShapes = 7;
constexpr std::int64_t kBlushes = 4;
constexpr std::int64_t kEyeShapes = 112;
constexpr std::int64_t kMouths = 80;
constexpr const char* kRefresh = "facee";

// The panel's limits, set at every opening before the arrows work.
struct FacePanelState {
    std::int64_t maxeyes = kEyeShapes;
    std::int64_t maxmouth = kMouths;
};

using SlotFamily = Family<std::int64_t, 12> GameState::*;

enum class Limit { Eyebrows, Blush, Eyes, Mouth };

// The six controls of a row: each steps one attribute of the slot standing
// in that place by one; only the end in the direction of the step wraps.
struct FaceControl {
    const char* button;
    const char* handler;  // plus the row number
    SlotFamily attribute;
    std::int64_t step;
    Limit top;
};
constexpr std::array<FaceControl, 6> kControls{{
    {"eyebrowbt", "eyebrowbtx", &GameState::eyebrows, 1, Limit::Eyebrows},
    {"blushbt", "blushbtx", &GameState::blush, 1, Limit::Blush},
    {"eyeleftbt", "eyeleftbtx", &GameState::eyes, -1, Limit::Eyes},
    {"eyerightbt", "eyerightbtx", &GameState::eyes, 1, Limit::Eyes},
    {"mouthleftbt", "mouthleftbtx", &GameState::mouth, -1, Limit::Mouth},
    {"mouthrightbt", "mouthrightbtx", &GameState::mouth, 1, Limit::Mouth},
}};

std::int64_t topOf(Game& game, const Limit limit) {
    const FacePanelState& state = game.module<FacePanelState>();
    switch (limit) {
        case Limit::Eyebrows:
            return kEyebrowShapes;
        case Limit::Blush:
            return kBlushes;
        case Limit::Eyes:
            return state.maxeyes;
        case Limit::Mouth:
            return state.maxmouth;
    }
    return 1;
}

Clip& panelOf(Game& game) { return game.mainMovie().child("facego"); }

std::int64_t slotIn(const GameState& gs, const std::int64_t place) { return gs.studioslot[place]; }

void writeEyebrowLabel(const GameState& gs, Clip& row, const std::int64_t s) {
    row.child("eyebrownum").text = "Eyebrow." + std::to_string(gs.eyebrows[s]);
}

// A blush outside 1-4, which only stored data can hold, writes nothing.
void writeBlushLabel(const GameState& gs, Clip& row, const std::int64_t s) {
    static constexpr std::array<const char*, 4> kNames{"Blush.Low", "Blush.Med", "Blush.High", "Blush.None"};
    const std::int64_t b = gs.blush[s];
    if (b >= 1 && b <= kBlushes) row.child("blushnum").text = kNames[static_cast<std::size_t>(b - 1)];
}

void writeEyeAndMouthLabels(Game& game, Clip& row, const std::int64_t s) {
    const GameState& gs = game.state();
    const FacePanelState& state = game.module<FacePanelState>();
    row.child("eyenum").text = "Eyes." + std::to_string(gs.eyes[s]) + "/" + std::to_string(state.maxeyes);
    row.child("mouthnum").text = "Mouth." + std::to_string(gs.mouth[s]) + "/" + std::to_string(state.maxmouth);
}

// `facee`: once on the frame after any number of requests, then detached.
// A refresh still pending when the panel has closed finds no rows and ends.
void facee(Game& game) {
    game.stage().detach(kRefresh);
    Clip* const panel = game.mainMovie().tryChild("facego");
    if (!panel || panel->frame() != 2) return;
    const GameState& gs = game.state();
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        const std::int64_t s = slotIn(gs, n);
        if (s < 1) continue;
        Clip* const row = panel->tryChild(numbered("face", n));
        if (!row) continue;
        // The head always shows here, whatever the character's pet placement.
        dressHead(game, *row, FigureSource::fromSlot(s));
        writeEyeAndMouthLabels(game, *row, s);
    }
}

void requestRefresh(Game& game) {
    game.stage().attach(kRefresh, [&game] { facee(game); });
}

void rowPress(Game& game, const std::int64_t place, const FaceControl& control) {
    click(game);
    GameState& gs = game.state();
    const std::int64_t s = slotIn(gs, place);
    std::int64_t& value = (gs.*control.attribute)[s];
    const std::int64_t top = topOf(game, control.top);
    value += control.step;
    if (control.step > 0 && value > top) value = 1;
    if (control.step < 0 && value < 1) value = top;
    Clip& row = panelOf(game).child(numbered("face", place));
    if (control.top == Limit::Eyebrows) writeEyebrowLabel(gs, row, s);
    if (control.top == Limit::Blush) writeBlushLabel(gs, row, s);
    requestRefresh(game);
    gs.updatechar = 2;
}

void closebtx(Game& game) {
    click(game);
    closePanel(game, panelOf(game));
    game.state().updatechar = 2;
}

void wireRows(Game& game, Clip& panel, const Limit first, const Limit last) {
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) {
        Clip& row = panel.child(numbered("face", n));
        for (const FaceControl& c : kControls) {
            if (c.top < first || c.top > last) continue;
            row.child(c.button).onRelease([&game, n, &c](Clip&) { rowPress(game, n, c); }, numbered(c.handler, n));
        }
    }
}

void faceepageOpened(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    panel.child("closebt").onRelease([&game](Clip&) { closebtx(game); }, "closebtx");
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n) panel.child(numbered("face", n)).visible = slotIn(gs, n) != 0;
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n)
        if (const std::int64_t s = slotIn(gs, n); s != 0) writeBlushLabel(gs, panel.child(numbered("face", n)), s);
    for (std::int64_t n = 1; n <= kStudioPlaces; ++n)
        if (const std::int64_t s = slotIn(gs, n); s != 0) writeEyebrowLabel(gs, panel.child(numbered("face", n)), s);
    wireRows(game, panel, Limit::Eyebrows, Limit::Blush);
    FacePanelState& state = game.module<FacePanelState>();
    state.maxeyes = kEyeShapes;
    wireRows(game, panel, Limit::Eyes, Limit::Eyes);
    state.maxmouth = kMouths;
    wireRows(game, panel, Limit::Mouth, Limit::Mouth);
    requestRefresh(game);
}

}  // namespace

void installFacePanel(Game& game) {
    game.installModule<FacePanelState>();
    game.stage().onFrame("faceepage", 2, [&game](Clip& panel, int) { faceepageOpened(game, panel); });
}

}  // namespace kl
