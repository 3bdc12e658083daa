/*
 * Runs the editor's pages from their table of PageSpec entries. Entering a page's frame wires its
 * controls and stores handles to its clips, clicks write into the game state, and a redraw turns
 * that state back into frames, labels and markers. installEditorPanel registers the entries, while
 * redraws come in through runPageDraw with the open page's number. Paging, cell values and marker
 * ranges are worked out from the page's grid and its sets, so clicks and drawing share the same
 * arithmetic. The clip handles are weak and live in EditorState; a draw that meets a dead one
 * binds them again and repeats.
 */
#include "editor/editor_panel.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// One handler per control: the id is the same for every page, so a second
// wiring replaces the first.
constexpr const char* kControlId = "page";

// A null member reads as 0, so callers can pass a set's item or colour without checking that the
// set has one.
std::int64_t slotValue(const GameState& gs, const SlotMember member) { return member ? (gs.*member)[gs.slot] : 0; }

int setIndex(const PageGrid& grid, const PageSet& set) { return static_cast<int>(&set - grid.sets.data()) + 1; }

// The set whose rules the arrows and cells follow: the one on show, or a
// page's only set when its counter holds a number that none of its pages has
// (stored or stray values: the arrows then wrap it back, the cells write by
// the set's rule).
const PageSet* ruleSet(const PageGrid& grid, const GameState& gs) {
    if (const PageSet* const set = shownSet(grid, gs)) return set;
    // With a selector or several sets, nothing tells which set a stray counter belongs to. The
    // result is then null: stepPage moves without wrapping and the cells write nothing.
    return !grid.selector && grid.sets.size() == 1 ? &grid.sets.front() : nullptr;
}

// ---------------------------------------------------------------- entry

void stepPage(Game& game, Clip& panel, const PageSpec& page, const int step) {
    // Dereferenced without a check: enterPage wires the arrows only for a page that has a grid.
    const PageGrid& grid = *page.grid;
    GameState& gs = game.state();
    std::int64_t& counter = gs.*grid.counter;
    if (const PageSet* const set = ruleSet(grid, gs)) {
        // For a set of pages 3 to 5, next takes 5 to 6 and wraps to 3, and prev takes 3 to 2 and
        // wraps to 5. From a stray 40 either arrow lands on 3, as 41 and 39 are both above the
        // last page.
        counter += step;
        if (counter > set->lastPage) counter = set->firstPage;
        if (counter < set->firstPage) counter = set->lastPage;
    } else {
        counter += step;
    }
    // Only the sheet turns here; the label and thumbnails wait for the redraw that wirePageControl
    // asks for after this handler.
    if (!grid.pageSheet.empty()) panel.child(grid.pageSheet).gotoAndStop(counter);
    if (page.pageTurned) page.pageTurned(game, panel);
}

void wireArrows(Game& game, Clip& panel, const PageSpec& page) {
    if (!page.next.empty())
        wirePageControl(game, panel.child(page.next), [&panel, &page](Game& g) { stepPage(g, panel, page, +1); });
    if (!page.prev.empty())
        wirePageControl(game, panel.child(page.prev), [&panel, &page](Game& g) { stepPage(g, panel, page, -1); });
}

// A choice row's indicator, and its name where it has one.
void showChoice(Clip& panel, const ChoiceButtons& choice, const std::int64_t value) {
    panel.child(choice.indicator).gotoAndStop(value);
    if (choice.nameText.empty()) return;
    // A value without a name, such as the 0 that slotValue gives for a null member, leaves the old
    // text standing, though the indicator has already been sent to it.
    if (value < 1 || value > static_cast<std::int64_t>(choice.names.size())) return;
    const std::string_view name = choice.names[static_cast<std::size_t>(value - 1)];
    show(panel.child(choice.nameText), name);
}

// The indicator of a choice row whose value follows the shown set's colour.
void showSetColour(Clip& panel, const PageSpec& page, const GameState& gs) {
    const PageSet* const set = shownSet(*page.grid, gs);
    if (!set) return;
    // A row with no target, write or current of its own is one that follows the set's colour. The
    // other rows keep their indicator when the set changes.
    for (const ChoiceButtons& choice : page.choices)
        if (!choice.target && !choice.write && !choice.current) showChoice(panel, choice, slotValue(gs, set->colour));
}

void wireSetButtons(Game& game, Clip& panel, const PageSpec& page) {
    const PageGrid& grid = *page.grid;
    for (const PageSet& set : grid.sets) {
        if (set.button.empty()) continue;
        wirePageControl(game, panel.child(set.button), [&panel, &page, &set](Game& g) {
            const PageGrid& grid = *page.grid;
            GameState& gs = g.state();
            // Selector and counter are written before showSetColour, which asks shownSet for the
            // set and would otherwise find the previous one.
            if (grid.selector) gs.*grid.selector = set.selectorValue;
            gs.*grid.counter = set.firstPage;
            if (!grid.setIndicator.empty()) panel.child(grid.setIndicator).gotoAndStop(setIndex(grid, set));
            showSetColour(panel, page, gs);
            if (page.pageTurned) page.pageTurned(g, panel);
        });
    }
    if (grid.setIndicator.empty()) return;
    // On entry the indicator follows the stored state; when no set is shown it keeps its frame.
    if (const PageSet* const set = shownSet(grid, game.state()))
        panel.child(grid.setIndicator).gotoAndStop(setIndex(grid, *set));
}

void wireCells(Game& game, Clip& panel, const PageSpec& page, const PageClips& clips) {
    const PageGrid& grid = *page.grid;
    for (int k = 1; k <= grid.cells; ++k) {
        // The handle is locked without a check, so clips must have been bound just before, and
        // grid.cellButtons must name at least grid.cells buttons.
        Clip& button = *clips.buttons[static_cast<std::size_t>(k - 1)].lock();
        // A page's own press replaces the cell rule below. It goes through wirePageClick, so it
        // has to set updatechar itself if it wants a redraw.
        if (page.press) {
            wirePageClick(game, button, [&panel, &page, k](Game& g) { page.press(g, panel, k); });
            continue;
        }
        wirePageControl(game, button, [&grid, k](Game& g) {
            GameState& gs = g.state();
            const PageSet* const set = ruleSet(grid, gs);
            // Without a set to follow, or with one that has no item, nothing is written; the click
            // sound and the redraw request still happen.
            if (!set || !set->item) return;
            (gs.*set->item)[gs.slot] = cellValue(grid, *set, gs.*grid.counter, k);
        });
    }
}

// Takes the first source the row has: its own reader, then its target, then the shown set's
// colour. With none of them the value is 0.
std::int64_t choiceCurrent(const PageSpec& page, const ChoiceButtons& choice, const GameState& gs) {
    if (choice.current) return choice.current(gs);
    if (choice.target) return slotValue(gs, choice.target);
    const PageSet* const set = page.grid ? shownSet(*page.grid, gs) : nullptr;
    return set ? slotValue(gs, set->colour) : 0;
}

void wireChoices(Game& game, Clip& panel, const PageSpec& page) {
    for (const ChoiceButtons& choice : page.choices) {
        // values and buttons run in parallel: button n writes value n, so there must be at least
        // as many buttons as values.
        for (std::size_t n = 0; n < choice.values.size(); ++n) {
            const std::int64_t value = choice.values[n];
            wirePageControl(game, panel.child(choice.buttons[n]), [&panel, &page, &choice, value](Game& g) {
                GameState& gs = g.state();
                // The first way of writing that the row has wins. The shown set is looked up at
                // the click and not at wiring, because a set button or an arrow may have changed
                // it since.
                if (choice.write) {
                    choice.write(gs, value);
                } else if (choice.target) {
                    (gs.*choice.target)[gs.slot] = value;
                } else if (const PageSet* const set = page.grid ? shownSet(*page.grid, gs) : nullptr;
                           set && set->colour) {
                    (gs.*set->colour)[gs.slot] = value;
                }
                // Shows the clicked value directly, without reading back what write stored.
                showChoice(panel, choice, value);
            });
        }
        showChoice(panel, choice, choiceCurrent(page, choice, game.state()));
    }
}

// ---------------------------------------------------------------- the page's clips

PageClips::Handle handle(Clip& clip) { return clip.weak_from_this(); }

void bindClips(PageClips& clips, Clip& panel, const PageSpec& page) {
    const PageGrid& grid = *page.grid;
    clips.page = &page;
    clips.panel = handle(panel);
    // The lists are refilled by position, so old handles must go first or the indexes used while
    // drawing would point at the previous page's clips.
    clips.buttons.clear();
    clips.thumbnails.clear();
    clips.pictures.clear();
    clips.colours.clear();
    for (const std::string_view name : grid.cellButtons) clips.buttons.push_back(handle(panel.child(name)));
    // Pictures are stored thumbnail by thumbnail: with 3 pictures, picture 2 of thumbnail 1 (both
    // from 0) is at 1 * 3 + 2 = 5. drawThumbnails relies on this order.
    for (const std::string_view name : grid.thumbnails) {
        Clip& thumb = panel.child(name);
        clips.thumbnails.push_back(handle(thumb));
        for (const std::string_view picture : grid.pictures) clips.pictures.push_back(handle(thumb.find(picture)));
    }
    // Colours are stored the other way, child by child: with 20 thumbnails, child 1 starts at 20.
    // drawColours computes its index from this.
    for (const ColourChild& child : grid.thumbColours)
        for (const std::string_view name : grid.thumbnails)
            clips.colours.push_back(handle(panel.child(name).find(child.path)));
    // A grid without a marker gets an empty handle, which LiveClips would count as gone; drawGrid
    // therefore tests the marker's name before reading it.
    clips.marker = grid.marker.empty() ? PageClips::Handle{} : handle(panel.child(grid.marker));
    clips.label = handle(panel.child(grid.label));
}

// The page's clips, found again when they were found for another page or
// panel.
PageClips& pageClips(Game& game, Clip& panel, const PageSpec& page) {
    PageClips& clips = game.module<EditorState>().clips;
    // One cache serves all the pages, so page and panel together are its key. A child replaced
    // inside the same panel does not show here; it is noticed during the draw through LiveClips.
    if (clips.page != &page || clips.panel.lock().get() != &panel) bindClips(clips, panel, page);
    return clips;
}

// Reads handles during one draw and notes whether any of them had gone.
class LiveClips {
public:
    // A dead handle gives null and is remembered, so the draw can go on with the other clips and
    // report once at its end.
    Clip* operator()(const PageClips::Handle& h) {
        Clip* const clip = h.lock().get();
        if (!clip) whole_ = false;
        return clip;
    }
    bool whole() const { return whole_; }

private:
    bool whole_ = true;
};

// ---------------------------------------------------------------- draw

void setCellVisible(const PageClips& clips, LiveClips& live, const int k, const bool visible) {
    const auto at = static_cast<std::size_t>(k - 1);
    // There may be fewer thumbnails than cells, even none, hence the check; the buttons must cover
    // every cell.
    if (at < clips.thumbnails.size())
        if (Clip* const thumb = live(clips.thumbnails[at])) thumb->visible = visible;
    if (Clip* const button = live(clips.buttons[at])) button->visible = visible;
}

void drawThumbnails(const PageClips& clips, LiveClips& live, const PageGrid& grid, const PageSet& set,
                    const std::int64_t shownPage) {
    const std::size_t pictures = grid.pictures.size();
    for (std::size_t at = 0; at < clips.thumbnails.size(); ++at) {
        // Computed for every thumbnail, including those past the end of a short last page, which
        // drawGrid hides afterwards.
        const std::int64_t frame = cellValue(grid, set, shownPage, static_cast<int>(at) + 1);
        // Without pictures the thumbnail itself holds the frames. With them only the pictures move
        // and the thumbnail's own frame is left alone.
        if (pictures == 0) {
            if (Clip* const thumb = live(clips.thumbnails[at])) thumb->gotoAndStop(frame);
        }
        for (std::size_t p = 0; p < pictures; ++p)
            if (Clip* const picture = live(clips.pictures[at * pictures + p])) picture->gotoAndStop(frame);
    }
}

void drawColours(const PageClips& clips, LiveClips& live, const PageGrid& grid, const GameState& gs,
                 const PageSet* const set) {
    const std::size_t cells = clips.thumbnails.size();
    for (std::size_t c = 0; c < grid.thumbColours.size(); ++c) {
        const ColourChild& child = grid.thumbColours[c];
        // The child's own colour goes before the shown set's. With neither, the child keeps its
        // frame.
        const SlotMember member = child.colour ? child.colour : set ? set->colour : nullptr;
        if (!member) continue;
        const std::int64_t frame = slotValue(gs, member);
        for (std::size_t at = 0; at < cells; ++at)
            if (Clip* const colour = live(clips.colours[c * cells + at])) colour->gotoAndStop(frame);
    }
}

// False when a clip had gone, so that the caller finds them again and draws once more.
bool drawGrid(const GameState& gs, const PageClips& clips, const PageGrid& grid) {
    LiveClips live;
    // Brings back the cells that a short last page had hidden; the hiding below must come after
    // this.
    if (grid.showsCells)
        for (int k = 1; k <= grid.cells; ++k) setCellVisible(clips, live, k, true);
    const std::int64_t shownPage = gs.*grid.counter;
    const PageSet* const set = shownSet(grid, gs);
    // A set picked by the selector can be shown while the counter lies outside its pages. Label,
    // thumbnails and marker then stay as they were, and only the colours are drawn.
    const bool onPage = set && onSetPage(*set, shownPage);
    if (onPage) {
        // Written only when it changes.
        std::string label = pageLabel(shownPage - set->firstPage + 1, set->lastPage - set->firstPage + 1);
        if (Clip* const field = live(clips.label); field && field->text != label) field->text = std::move(label);
        drawThumbnails(clips, live, grid, *set, shownPage);
        // With 20 cells and 7 on the last page, cells 8 to 20 are hidden there; on a full page the
        // loop does not run.
        for (int k = cellsShown(grid, *set, shownPage) + 1; k <= grid.cells; ++k) setCellVisible(clips, live, k, false);
    }
    drawColours(clips, live, grid, gs, set);
    if (onPage && !grid.marker.empty()) {
        const MarkerRange range = markerRange(grid, *set, shownPage);
        if (Clip* const marker = live(clips.marker))
            setSelectionMarker(*marker, slotValue(gs, set->item), range.lo, range.hi);
    }
    return live.whole();
}

// The second frame counts only for pages that ask for it with drawnOnSecond.
bool drawnOn(const PageSpec& page, const int frame) {
    return frame == page.panelFrame || (page.drawnOnSecond && frame == page.secondFrame);
}

}  // namespace

// ---------------------------------------------------------------- rules

const PageSpec* findEditorPage(const std::int64_t custompage, const std::span<const PageSpec> pages) {
    // The first match wins, so a custompage used twice in the table would hide the later page. An
    // unknown number gives null.
    const auto it = std::find_if(pages.begin(), pages.end(),
                                 [custompage](const PageSpec& p) { return p.custompage == custompage; });
    return it == pages.end() ? nullptr : &*it;
}

std::optional<int> tabMarkerFrame(const std::int64_t custompage) {
    if (const PageSpec* const page = findEditorPage(custompage)) return page->markerFrame;
    return std::nullopt;
}

// With a selector, the set whose selectorValue matches is taken, and a set marked otherwise
// catches values that no set claims. Without one, the counter's page range decides and the
// otherwise mark is ignored, so a stray counter gives null.
const PageSet* shownSet(const PageGrid& grid, const GameState& gs) {
    const PageSet* otherwise = nullptr;
    for (const PageSet& set : grid.sets) {
        if (grid.selector ? gs.*grid.selector == set.selectorValue : onSetPage(set, gs.*grid.counter)) return &set;
        if (grid.selector && set.otherwise) otherwise = &set;
    }
    return otherwise;
}

bool onSetPage(const PageSet& set, const std::int64_t page) { return page >= set.firstPage && page <= set.lastPage; }

// With firstValue 101, firstPage 3 and 20 cells, cell 5 of page 4 is 101 + 1 * 20 + 5 - 1 = 125.
// Cells count from 1. Drawing and clicking both use this, so a click stores the number its
// thumbnail shows.
std::int64_t cellValue(const PageGrid& grid, const PageSet& set, const std::int64_t shownPage, const int cell) {
    return set.firstValue + (shownPage - set.firstPage) * grid.cells + cell - 1;
}

int cellsShown(const PageGrid& grid, const PageSet& set, const std::int64_t shownPage) {
    // Only the last page can be short, and a lastPageCells of 0 means that it is full as well.
    return shownPage == set.lastPage && set.lastPageCells > 0 ? set.lastPageCells : grid.cells;
}

MarkerRange markerRange(const PageGrid& grid, const PageSet& set, const std::int64_t shownPage) {
    // A range listed for the page goes before the computed one, which runs from the value of the
    // first cell to that of the last: 21 to 40 for page 2 of a set that starts at value 1 on page
    // 1 with 20 cells.
    for (const MarkerRange& r : set.markerRanges)
        if (r.page == shownPage) return r;
    return {shownPage, cellValue(grid, set, shownPage, 1), cellValue(grid, set, shownPage, grid.cells)};
}

void enterPage(Game& game, Clip& panel, const PageSpec& page) {
    restartRefresher(panel);
    if (page.grid) {
        wireArrows(game, panel, page);
        wireSetButtons(game, panel, page);
        if (!page.grid->pageSheet.empty())
            panel.child(page.grid->pageSheet).gotoAndStop(game.state().*page.grid->counter);
        PageClips& clips = game.module<EditorState>().clips;
        // Binds on every entry, even if the cache already names this page and panel, because
        // wireCells locks the handles at once and needs the present children.
        bindClips(clips, panel, page);
        wireCells(game, panel, page, clips);
    }
    wireChoices(game, panel, page);
    // Runs last, so a page's entry can wire a control again and replace the shared handler, which
    // has the same id.
    if (page.entry) page.entry(game, panel);
}

void drawPage(Game& game, Clip& panel, const PageSpec& page) {
    if (page.grid) {
        PageClips& clips = pageClips(game, panel, page);
        // The first pass has drawn what it could reach. After a fresh bind the whole grid is drawn
        // once more, and that result is ignored, so a clip that is still gone cannot cause a loop.
        if (!drawGrid(game.state(), clips, *page.grid)) {
            bindClips(clips, panel, page);
            drawGrid(game.state(), clips, *page.grid);
        }
    }
    // Comes after the grid, so a page can change what the shared drawing has set.
    if (page.draw) page.draw(game, panel);
}

bool runPageDraw(Game& game, Clip& panel, const std::int64_t custompage, const std::span<const PageSpec> pages) {
    const PageSpec* const page = findEditorPage(custompage, pages);
    // A redraw on a frame of another page (the card view) leaves its children alone.
    if (!page || !drawnOn(*page, panel.frame())) return false;
    // The result is true only when drawPage ran; a page with neither grid nor draw counts as not
    // drawn.
    if (!page->grid && !page->draw) return false;
    drawPage(game, panel, *page);
    return true;
}

void leaveEditorPage(Game& game, Clip& panel) {
    const PageSpec* const page = findEditorPage(game.state().custompage);
    // The hook is skipped on a page's second frame and in the card view. custompage must still
    // name the page being left.
    if (page && page->leave && panel.frame() == page->panelFrame) page->leave(game, panel);
}

// ---------------------------------------------------------------- idioms

void restartRefresher(Clip& panel) {
    // The card view and the zoom frames have no refresher; the pages do.
    if (Clip* const refresher = panel.tryChild("refresher")) refresher->gotoAndPlay(2);
}

// updatechar is set after write has run, so a different value that write gives it does not last.
void wirePageControl(Game& game, Clip& control, std::function<void(Game&)> write) {
    control.onRelease(
        [&game, write = std::move(write)](Clip&) {
            game.sound().click(ClickChannel::Screen);
            write(game);
            game.state().updatechar = 2;
        },
        kControlId);
}

// Like wirePageControl but without the redraw request, for clicks that move the panel to another
// frame or ask for a redraw themselves.
void wirePageClick(Game& game, Clip& control, std::function<void(Game&)> act) {
    control.onRelease(
        [&game, act = std::move(act)](Clip&) {
            game.sound().click(ClickChannel::Screen);
            act(game);
        },
        kControlId);
}

void wireWrappingArrows(Game& game, Clip& panel, const std::string_view next, const std::string_view prev,
                        const SlotMember value, const std::int64_t top, std::function<void(Game&)> show) {
    // One handler for each direction, both with their own copy of show. value must be a real
    // member, since it is used without slotValue's null check.
    for (const std::int64_t step : {std::int64_t{1}, std::int64_t{-1}})
        wirePageControl(game, panel.child(step > 0 ? next : prev), [value, top, step, show](Game& g) {
            GameState& gs = g.state();
            std::int64_t& shown = (gs.*value)[gs.slot];
            // Each arrow wraps only at its own end: a value out of range
            // still steps by one towards it.
            shown += step;
            // With top 8, next takes 8 to 9 and wraps to 1, and prev takes 1 to 0 and wraps to 8.
            // Prev from 12 gives 11, and next from -3 gives -2.
            if (step > 0 && shown > top) shown = 1;
            if (step < 0 && shown < 1) shown = top;
            show(g);
        });
}

// Both numbers count within the set: for pages 4 to 6 with the counter at 5, drawGrid passes 2 and
// 3, giving "Page 2/3".
std::string pageLabel(const std::int64_t shown, const std::int64_t count) {
    return "Page " + std::to_string(shown) + "/" + std::to_string(count);
}

void setSelectionMarker(Clip& marker, const std::int64_t value, const std::int64_t lo, const std::int64_t hi) {
    // The frame is the value itself and not its place on the page. An item chosen on another page
    // falls outside lo to hi, so no cell is marked.
    if (value >= lo && value <= hi)
        marker.gotoAndStop(value);
    else
        marker.gotoAndStop("none");
}

void enterCardView(Game& game, Clip& panel) {
    GameState& gs = game.state();
    const std::int64_t slot = gs.slot;
    // The card is filled once, on entry, from the current slot; runPageDraw does not refresh it.
    panel.find("charname/charname/namex").text = gs.namex[slot];
    panel.child("elementxaa").gotoAndStop(gs.element[slot]);
    panel.find("spinx/spinx").gotoAndStop(gs.element[slot]);
    panel.child("stars").gotoAndStop(gs.rarity[slot]);
    // Back to the profile page, whose entry runs again; no redraw while the
    // card was open, none asked now.
    wirePageClick(game, panel.child("backbta"), [&panel](Game& g) {
        panel.gotoAndStop(kProfileFrame);
        g.stage().requests.quality = "low";
        g.state().hider = 2;
    });
}

void installEditorPanel(Game& game) {
    Stage& stage = game.stage();
    // Without the stop the panel would play on from its first frame into the pages' frames.
    stage.onFrame(kEditorPanelClass, 1, [](Clip& panel, int) { panel.stop(); });
    for (const PageSpec& page : editorPages()) {
        // The handlers hold the page by reference, so the page table must live as long as the
        // stage may call them.
        stage.onFrame(kEditorPanelClass, page.panelFrame,
                      [&game, &page](Clip& panel, int) { enterPage(game, panel, page); });
        // A secondFrame of 0 means that the page has none; one without a secondEntry gets no
        // handler but can still be drawn through drawnOn.
        if (page.secondFrame != 0 && page.secondEntry)
            stage.onFrame(kEditorPanelClass, page.secondFrame,
                          [&game, &page](Clip& panel, int) { page.secondEntry(game, panel); });
    }
}

}  // namespace kl
