// The backdrop panel `backdrops`: 161 backdrops, 23 to a page on seven
// pages. Its handlers only change numbers; the studio loop draws the
// backdrop and the open panel's page from them on the next frame.
#include <string>

#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

constexpr std::int64_t kCells = 23;
constexpr std::int64_t kPages = 7;

Clip& panelOf(Game& game) { return game.mainMovie().child("backdrops"); }

void closebtx(Game& game) {
    click(game);
    game.state().openbg = 1;
    closePanel(game, panelOf(game));
}

void leftbtxa(Game& game) {
    click(game);
    std::int64_t& page = game.state().backgroundpage;
    page -= 1;
    if (page < 1) page = kPages;
}

void rightbtxa(Game& game) {
    click(game);
    std::int64_t& page = game.state().backgroundpage;
    page += 1;
    if (page > kPages) page = 1;
}

void bgbtx(Game& game, const std::int64_t cell) {
    click(game);
    GameState& gs = game.state();
    gs.studiobg = (gs.backgroundpage - 1) * kCells + cell;
    gs.updatechar = 2;
}

void backdropsOpened(Game& game, Clip& panel) {
    panel.child("closebt").onRelease([&game](Clip&) { closebtx(game); }, "closebtx");
    panel.child("leftbta").onRelease([&game](Clip&) { leftbtxa(game); }, "leftbtxa");
    panel.child("rightbta").onRelease([&game](Clip&) { rightbtxa(game); }, "rightbtxa");
    for (std::int64_t c = 1; c <= kCells; ++c)
        panel.child(numbered("bgbt", c)).onRelease([&game, c](Clip&) { bgbtx(game, c); }, numbered("bgbt", c, "x"));
}

void drawPage(const GameState& gs, Clip& panel) {
    const std::int64_t page = gs.backgroundpage;
    const std::int64_t first = (page - 1) * kCells + 1;
    Clip& marker = panel.child("bgselected");
    if (gs.studiobg >= first && gs.studiobg <= page * kCells)
        marker.gotoAndStop(gs.studiobg);
    else
        marker.gotoAndStop("none");
    for (std::int64_t c = 1; c <= kCells; ++c) {
        panel.child(numbered("bg", c)).visible = true;
        panel.child(numbered("bgbt", c)).visible = true;
    }
    panel.find("pageshow/pagenum").text = std::to_string(page) + "/" + std::to_string(kPages);
    for (std::int64_t c = 1; c <= kCells; ++c) panel.find(numbered("bg", c, "/bgx")).gotoAndStop(first + c - 1);
}

}  // namespace

void drawBackdrop(Game& game, Clip& main) {
    const GameState& gs = game.state();
    main.child("bgx").gotoAndStop(gs.studiobg);
    if (gs.openbg != 2) return;
    // Opened by the backdrop button; the page exists only on its frame 2.
    Clip& panel = main.child("backdrops");
    if (panel.frame() == 2) drawPage(gs, panel);
}

void installBackdropPanel(Game& game) {
    game.stage().onFrame("backdrops", 2, [&game](Clip& panel, int) { backdropsOpened(game, panel); });
}

}  // namespace kl
