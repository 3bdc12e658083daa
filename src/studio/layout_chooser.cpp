// The layout chooser `scenex` (class `sceneshow`): thirty layout buttons, one
// row of the layout table each. A choice rewrites the layout, the places and
// their facings, closes the panel and enters the studio again through
// "studiochange".
#include <string>

#include "game/screen_table.h"
#include "game/tutorial.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_layouts.h"
#include "studio/studio_panels.h"
#include "studio/studio_screen.h"

namespace kl {

namespace {

Clip& chooser(Game& game) { return game.mainMovie().child("scenex"); }

// Characters 1 to A stand in places 1 to A, whoever stood there before; the
// facings beyond the places keep their values.
void applyLayout(Game& game, const StudioLayout& layout) {
    GameState& gs = game.state();
    gs.studioamount = layout.places;
    gs.studioscene = layout.scene;
    game.mainMovie().child("studio").gotoAndStop(kLayoutChangingFrame);
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) gs.studioslot[p] = p <= layout.places ? p : 0;
    for (std::int64_t p = 1; p <= layout.places; ++p) gs.charflip[p] = layout.flips[static_cast<std::size_t>(p - 1)];
    gs.updatechar = 2;
    chooser(game).child("scenex").gotoAndStop(layout.scene);
}

void enterAgain(Game& game) {
    chooser(game).gotoAndStop(1);
    game.mainMovie().gotoAndStop(labelOf(ScreenId::StudioChange));
}

void amountbtx(Game& game, const StudioLayout& layout) {
    click(game);
    applyLayout(game, layout);
    game.state().hider = 1;
    enterAgain(game);
}

// The tutorial's layout: at step 10 it also sets backdrop 15 and the
// tutorial's view mode, which the re-entry keeps.
void amountbt66666x(Game& game) {
    game.state().hider = 1;
    tutorialSixPlaceLayout(game);
    click(game);
    applyLayout(game, kSixPlaceLayout);
    enterAgain(game);
}

void closebtx(Game& game) {
    click(game);
    game.state().hider = 1;
    chooser(game).gotoAndStop(1);
}

void sceneshowOpened(Game& game, Clip& panel) {
    panel.child("scenex").gotoAndStop(game.state().studioscene);
    panel.child("closebt").onRelease([&game](Clip&) { closebtx(game); }, "closebtx");
    for (const StudioLayout& layout : kStudioLayouts) {
        const std::string name = layoutButtonName(layout);
        Clip& button = panel.child(name);
        if (&layout == &kSixPlaceLayout)
            button.onRelease([&game](Clip&) { amountbt66666x(game); }, name + "x");
        else
            button.onRelease([&game, &layout](Clip&) { amountbtx(game, layout); }, name + "x");
    }
}

}  // namespace

void installLayoutChooser(Game& game) {
    game.stage().onFrame("sceneshow", 2, [&game](Clip& panel, int) { sceneshowOpened(game, panel); });
}

}  // namespace kl
