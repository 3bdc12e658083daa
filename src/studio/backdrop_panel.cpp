// The backdrop panel `backdrops`: 161 backdrops, 23 to a page on seven
// pages. Its handlers only change numbers; the studio loop draws the
// backdrop and the open panel's page from them on the next frame.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/entry_clips.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

constexpr std::int64_t kCells = 23;
constexpr auto kCellCount = static_cast<std::size_t>(kCells);
constexpr std::int64_t kPages = 7;

Clip& panelOf(Game& game) { return game.mainMovie().child("backdrops"); }

void closebtx(Game& game) {
    click(game);
    // Any value but 2 makes drawBackdrop stop before it touches the panel.
    game.state().openbg = 1;
    closePanel(game, panelOf(game));
}

void leftbtxa(Game& game) {
    click(game);
    std::int64_t& page = game.state().backgroundpage;
    page -= 1;
    // Stepping left from page 1 lands on page 7.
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
    // Cells count from 1 within the page: cell 5 on page 3 gives 2 * 23 + 5 = 51.
    gs.studiobg = (gs.backgroundpage - 1) * kCells + cell;
    gs.updatechar = 2;
}

// The page's clips, found when the panel opens: they live while it stays
// open, and opening it again finds them again.
struct PageClips {
    // Tells whether the clips below still belong to the panel on show. The plain references and
    // pointers do not keep their clips alive, so this must be checked before they are used.
    std::weak_ptr<Clip> panel;
    Clip& marker;
    Clip& pageNumber;
    std::array<Clip*, kCellCount> cells, buttons, pictures;
    std::optional<std::int64_t> shownPage;
};

struct BackdropPanelState {
    std::optional<PageClips> page;
};

// Looks up every clip drawPage needs once, so that drawing a frame does no searches by name. The
// reference members rule out assignment, so the old set is dropped and a new one built in place,
// with shownPage empty again.
void bindPage(Game& game, Clip& panel) {
    std::optional<PageClips>& page = game.module<BackdropPanelState>().page;
    page.reset();
    page.emplace(
        PageClips{panel.weak_from_this(), panel.child("bgselected"), panel.find("pageshow/pagenum"), {}, {}, {}, {}});
    for (std::int64_t c = 1; c <= kCells; ++c) {
        // Clip names count from 1 and the arrays from 0: "bg1" goes to index 0.
        const auto i = static_cast<std::size_t>(c - 1);
        page->cells[i] = &panel.child(numbered("bg", c));
        page->buttons[i] = &panel.child(numbered("bgbt", c));
        page->pictures[i] = &page->cells[i]->child("bgx");
    }
}

void backdropsOpened(Game& game, Clip& panel) {
    panel.child("closebt").onRelease([&game](Clip&) { closebtx(game); }, "closebtx");
    panel.child("leftbta").onRelease([&game](Clip&) { leftbtxa(game); }, "leftbtxa");
    panel.child("rightbta").onRelease([&game](Clip&) { rightbtxa(game); }, "rightbtxa");
    // The cell number is captured by value, so each button keeps its own after the loop moves on.
    for (std::int64_t c = 1; c <= kCells; ++c)
        panel.child(numbered("bgbt", c)).onRelease([&game, c](Clip&) { bgbtx(game, c); }, numbered("bgbt", c, "x"));
    bindPage(game, panel);
}

void drawPage(const GameState& gs, PageClips& clips) {
    const std::int64_t page = gs.backgroundpage;
    // Page 2 covers backdrops 24 to 46.
    const std::int64_t first = (page - 1) * kCells + 1;
    // The marker's frames follow the backdrop's number, not its cell; a choice on another page
    // shows "none" instead.
    if (gs.studiobg >= first && gs.studiobg <= page * kCells)
        clips.marker.gotoAndStop(gs.studiobg);
    else
        clips.marker.gotoAndStop("none");
    for (std::size_t i = 0; i < kCellCount; ++i) {
        clips.cells[i]->visible = true;
        clips.buttons[i]->visible = true;
    }
    if (changed(clips.shownPage, page)) clips.pageNumber.text = std::to_string(page) + "/" + std::to_string(kPages);
    // On page 2 the first picture goes to frame 24 and the last to 46.
    for (std::size_t i = 0; i < kCellCount; ++i) clips.pictures[i]->gotoAndStop(first + static_cast<std::int64_t>(i));
}

}  // namespace

// The scene's own backdrop is set before the early returns, so it follows studiobg even with the
// panel closed.
void drawBackdrop(Game& game, Clip& main) {
    const GameState& gs = game.state();
    main.child("bgx").gotoAndStop(gs.studiobg);
    if (gs.openbg != 2) return;
    // Opened by the backdrop button; the page exists only on its frame 2.
    Clip& panel = main.child("backdrops");
    if (panel.frame() != 2) return;
    std::optional<PageClips>& page = game.module<BackdropPanelState>().page;
    // An expired panel locks to null and so never matches, which forces a new lookup before
    // drawPage uses the clips.
    if (!page || page->panel.lock().get() != &panel) bindPage(game, panel);
    drawPage(gs, *page);
}

void installBackdropPanel(Game& game) {
    // The module has to be installed before a panel opening or a draw asks for it.
    game.installModule<BackdropPanelState>();
    game.stage().onFrame("backdrops", 2, [&game](Clip& panel, int) { backdropsOpened(game, panel); });
}

}  // namespace kl
