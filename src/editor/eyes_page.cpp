// The eyes and eyebrows page (panel frame 9): beyond the engine's shapes,
// the eye-colour modes, the eyebrow controls and the face sub-tabs that
// lead to the mouth and accessory pages.
#include "editor/pages.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr std::int64_t kEyebrowShapes = 7;
constexpr const char* kSubTabStrip = "topface";

// 1 both eyes, 2 eye 1, 3 eye 2.
enum EyeMode : std::int64_t { BothEyes = 1, FirstEye = 2, SecondEye = 3 };

void showEyebrowShape(Clip& panel, const GameState& gs) {
    panel.find("eyebrowshow/eyebrows").text = std::to_string(gs.eyebrows[gs.slot]);
}

std::int64_t toggled(const std::int64_t shown) { return shown == 1 ? 2 : 1; }

void wireColourModes(Game& game, Clip& panel) {
    struct Mode {
        const char* button;
        std::int64_t mode;
    };
    for (const Mode m : {Mode{"samebt", BothEyes}, Mode{"mixleftbt", FirstEye}, Mode{"mixrightbt", SecondEye}})
        wirePageControl(game, panel.child(m.button), [&panel, m](Game& g) {
            GameState& gs = g.state();
            // Going back to one colour gives eye 2 the colour of eye 1.
            if (m.mode == BothEyes) gs.eyescolorx[gs.slot] = gs.eyescolor[gs.slot];
            gs.eyeselect = m.mode;
            panel.child("eyecolors").gotoAndStop(shownEyeColour(gs));
            panel.child("eyechoice").gotoAndStop(m.mode);
        });
}

void wireEyebrows(Game& game, Clip& panel) {
    wireWrappingArrows(game, panel, "eyebrowrightbt", "eyebrowleftbt", &GameState::eyebrows, kEyebrowShapes,
                       [&panel](Game& g) { showEyebrowShape(panel, g.state()); });
    struct Toggle {
        const char* button;
        const char* indicator;
        SlotMember shown;
    };
    for (const Toggle t : {Toggle{"eyebrowonbt1", "onx/on1", &GameState::eyebrowon},
                           Toggle{"eyebrowonbt2", "onx/on2", &GameState::eyebrowonx}})
        wirePageControl(game, panel.child(t.button), [&panel, t](Game& g) {
            GameState& gs = g.state();
            std::int64_t& shown = (gs.*t.shown)[gs.slot];
            shown = toggled(shown);
            panel.find(t.indicator).gotoAndStop(shown);
        });
}

// The strip stays on the four face frames with its wiring, so it is wired
// here, on the frame every visit to the face pages starts from.
void wireSubTabs(Game& game, Clip& panel) {
    Clip& strip = panel.child(kSubTabStrip);
    for (const PageSpec& page : editorPages()) {
        if (page.subTab.empty()) continue;
        wirePageControl(game, strip.child(page.subTab), [&panel, &page](Game& g) {
            g.state().custompage = page.custompage;
            panel.gotoAndStop(page.panelFrame);
        });
    }
}

}  // namespace

void writeEyeColour(GameState& gs, const std::int64_t colour) {
    if (gs.eyeselect != SecondEye) gs.eyescolor[gs.slot] = colour;
    if (gs.eyeselect != FirstEye) gs.eyescolorx[gs.slot] = colour;
}

std::int64_t shownEyeColour(const GameState& gs) {
    return gs.eyeselect == SecondEye ? gs.eyescolorx[gs.slot] : gs.eyescolor[gs.slot];
}

void eyesEntry(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    panel.child("eyechoice").gotoAndStop(gs.eyeselect);
    showEyebrowShape(panel, gs);
    panel.find("onx/on1").gotoAndStop(gs.eyebrowon[gs.slot]);
    panel.find("onx/on2").gotoAndStop(gs.eyebrowonx[gs.slot]);
    wireColourModes(game, panel);
    wireEyebrows(game, panel);
    wireSubTabs(game, panel);
}

}  // namespace kl
