// The body page (panel frames 6 and 7): beyond the engine's heights and
// poses, the skin tones on two pages of their own and the wide form.
#include "editor/cell_names.h"
#include "editor/pages.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr int kSkinButtons = 10;
constexpr auto kSkinButtonNames = numberedNames<"skinbt", kSkinButtons>;
constexpr int kNarrowFrame = 6;
constexpr int kWideFrame = 7;

bool secondSkinPage(const GameState& gs) { return gs.skinpage == 2; }

// The marker shows the tone where the shown skin page holds it.
void placeSkinMarker(Clip& panel, const GameState& gs) {
    const std::int64_t tone = gs.skincolor[gs.slot];
    const bool shown = secondSkinPage(gs) ? tone >= 11 : tone <= 10;
    Clip& marker = panel.child("skincolors");
    if (shown)
        marker.gotoAndStop(tone);
    else
        marker.gotoAndStop("none");
}

}  // namespace

std::int64_t skinTone(const std::int64_t skinpage, const int button) {
    if (skinpage == 2) return 10 + button;
    // The first two swatches stand the other way round.
    if (button == 1) return 2;
    if (button == 2) return 1;
    return button;
}

void bodyEntry(Game& game, Clip& panel) {
    wirePageClick(game, panel.child("expandbt"), [&panel](Game& g) {
        g.state().expand = 2;
        panel.gotoAndStop(kWideFrame);
    });
    wirePageControl(game, panel.child("skinmorebt"), [&panel](Game& g) {
        GameState& gs = g.state();
        gs.skinpage = secondSkinPage(gs) ? 1 : 2;
        panel.child("skintones").gotoAndStop(gs.skinpage);
        placeSkinMarker(panel, gs);
    });
    const GameState& gs = game.state();
    panel.child("skintones").gotoAndStop(gs.skinpage);
    placeSkinMarker(panel, gs);
    for (int k = 1; k <= kSkinButtons; ++k)
        wirePageControl(game, panel.child(kSkinButtonNames[static_cast<std::size_t>(k - 1)]), [&panel, k](Game& g) {
            GameState& s = g.state();
            const std::int64_t tone = skinTone(s.skinpage, k);
            s.skincolor[s.slot] = tone;
            panel.child("skincolors").gotoAndStop(tone);
        });
}

void bodyDraw(Game&, Clip& panel) {
    for (const std::string_view name : kSkinButtonNames) {
        Clip& button = panel.child(name);
        button.visible = true;
        button.mouseEnabled = true;
    }
}

void bodyWideEntry(Game& game, Clip& panel) {
    // Back to the narrow frame, whose entry runs again; no redraw asked.
    wirePageClick(game, panel.child("expandbta"), [&panel](Game& g) {
        g.state().expand = 1;
        panel.gotoAndStop(kNarrowFrame);
    });
}

}  // namespace kl
