#pragma once
// The editor panel `customize` (instance `char` on the creation screen):
// frames 1-4 show the figure at the four zoom levels, frames 5-18 are the
// pages, frame 19 is the profile's card view.
//
// Most pages are the same thing: a grid of cells over numbered pages, a
// counter saying which page is on show, each cell writing one value into one
// attribute of the selected slot, thumbnails dressed with those values in the
// character's colours, a selection marker, wrapping arrows, a "Page p/P"
// label, cells hidden past the end of the last page, and rows of colour (or
// other choice) buttons with their own value map and indicator. So a page is
// a row of data (`PageSpec`) read by one entry and one draw; hooks on the row
// carry only what a page really does differently.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/character_slot.h"

namespace kl {

class Clip;
class Game;
struct GameState;

inline constexpr const char* kEditorPanelClass = "customize";
inline constexpr int kEditorPanelFrames = 19;
inline constexpr int kCardViewFrame = 19;
inline constexpr int kProfileFrame = 18;

// A slot attribute (the family `hair`: hair1..hair12) and a page counter.
using SlotMember = SlotFamily GameState::*;
using CounterMember = std::int64_t GameState::*;

using PageHook = std::function<void(Game& game, Clip& panel)>;

// The marker's range on one page where it is not the values of that page's
// cells (the first page of a set starting one below its first cell).
struct MarkerRange {
    std::int64_t page{}, lo{}, hi{};
};

// One run of pages with its own numbering (the hair's 1-5 and 11-14), or one
// layer of a layered page. Cell k on page p holds
// firstValue + (p - firstPage) * cells + k - 1.
struct PageSet {
    std::int64_t firstPage = 1, lastPage = 1;
    std::int64_t firstValue = 1;
    int lastPageCells = 0;  // cells shown on the last page; 0: all
    std::span<const MarkerRange> markerRanges{};
    SlotMember item = nullptr;       // what the cells write
    SlotMember colour = nullptr;     // the colour the thumbnails wear, where it follows the set
    std::string_view button{};       // the set's tab or layer button, "" for none
    std::int64_t selectorValue = 0;  // with a selector member: the value that shows this set
    // With a selector: also the set shown for a value that names none (a
    // layer switch is 1 or the other layer, whatever a save left in it).
    bool otherwise = false;
};

// A colour clip inside every thumbnail ("hair/hairc"); a null colour is the
// shown set's colour.
struct ColourChild {
    std::string_view path{};
    SlotMember colour = nullptr;
};

// A row of buttons `button`1..N, button n writing values[n - 1], with an
// indicator clip that shows the value (hair colours, blush, heights).
struct ChoiceButtons {
    std::span<const std::string_view> buttons{};
    std::span<const std::int64_t> values{};
    std::string_view indicator{};
    SlotMember target = nullptr;  // null: the shown set's colour
    // Where the value does not simply go into `target` (the eye colours
    // go where the colour mode says) and what the indicator shows on entry.
    void (*write)(GameState&, std::int64_t value) = nullptr;
    std::int64_t (*current)(const GameState&) = nullptr;
    // A text field naming the value (the weapon colours' and the profile's
    // elements): value v shows names[v - 1]; any other value leaves its text.
    std::string_view nameText{};
    std::span<const std::string_view> names{};
};

// A page's catalogue: a counter over numbered pages of cells, each cell
// writing one value, with thumbnails, a selection marker and a label.
struct PageGrid {
    CounterMember counter = nullptr;
    CounterMember selector = nullptr;  // null: the set is the one whose pages hold the counter
    std::span<const PageSet> sets{};
    int cells = 0;
    std::span<const std::string_view> cellButtons{};  // one name per cell
    std::span<const std::string_view> thumbnails{};   // none: no thumbnails
    std::span<const std::string_view> pictures{};     // children showing the value; none: the thumbnail itself
    std::span<const ColourChild> thumbColours{};
    bool showsCells = true;  // the draw shows every cell before hiding the last page's spare ones
    std::string_view marker{};
    std::string_view pageSheet{};     // a clip that shows frame = counter (the pose sheet)
    std::string_view setIndicator{};  // shows the shown set's place, 1-based
    std::string_view label = "pagenum";
};

// One editor page: where it stands and how it is reached, its grid and its
// rows of choices (static data), and the hooks of what it does beyond them.
struct PageSpec {
    std::int64_t custompage = 0;
    int panelFrame = 0;
    int markerFrame = 0;  // frame of the tab marker `rightbar.customthingy`
    std::string_view name{};

    // How it is opened: a tab of `rightbar`, or a sub-tab of the face strip;
    // the arrows that turn its grid's pages.
    std::string_view tab{}, tabHandler{};
    std::string_view subTab{};
    std::string_view next{}, prev{};

    // A second panel frame of the page with an entry of its own (the widened
    // body page, the card view); drawn like the page where `drawnOnSecond`.
    int secondFrame = 0;
    bool drawnOnSecond = false;

    // None: the page has no grid of its own.
    const PageGrid* grid = nullptr;
    std::span<const ChoiceButtons> choices{};

    // What a page does beyond the generic entry and draw (run after them),
    // a cell press that is not a plain write (wired with the click only),
    // and what follows a page or set change (before the redraw request).
    PageHook entry{}, draw{};
    std::function<void(Game&, Clip& panel, int cell)> press{};
    PageHook pageTurned{};
    // What a page keeps when a tab or the back button leaves it (the name
    // being typed); run while the panel still shows the page.
    PageHook leave{};
    PageHook secondEntry{};
};

// The pages, one row each, keyed by `custompage`.
std::span<const PageSpec> editorPages();
const PageSpec* findEditorPage(std::int64_t custompage, std::span<const PageSpec> pages = editorPages());

// The tab marker frame for `custompage`; nullopt means its frame "none".
std::optional<int> tabMarkerFrame(std::int64_t custompage);

// Step 4 of the redraw: the PageDraw of the open page, at most one, and only
// while the panel shows one of that page's drawn frames. True when one ran.
bool runPageDraw(Game& game, Clip& panel, std::int64_t custompage, std::span<const PageSpec> pages = editorPages());

// Run by the controls that take the panel off the open page (the tabs and
// the back button, editor.cpp) before they move it.
void leaveEditorPage(Game& game, Clip& panel);

// ---- The catalogue rules, for the engine and the tests.

// The set on show: the one the counter (or selector) names, else the set
// standing for the other values, else nullptr.
const PageSet* shownSet(const PageGrid& grid, const GameState& gs);
// The counter names a page of the set.
bool onSetPage(const PageSet& set, std::int64_t page);
std::int64_t cellValue(const PageGrid& grid, const PageSet& set, std::int64_t shownPage, int cell);
int cellsShown(const PageGrid& grid, const PageSet& set, std::int64_t shownPage);
MarkerRange markerRange(const PageGrid& grid, const PageSet& set, std::int64_t shownPage);

// The generic entry and draw of a row (the hooks included).
void enterPage(Game& game, Clip& panel, const PageSpec& page);
void drawPage(Game& game, Clip& panel, const PageSpec& page);

// ---- The idioms every page uses.

// The page entry's first step: `refresher` plays from its frame 2.
void restartRefresher(Clip& panel);

// Wires a page control on release: the click on `myChannel4` (while
// `mutesfx` is 1), then `write`, then `updatechar` = 2. Wiring again keeps
// one handler, so a page entered twice answers each press once.
void wirePageControl(Game& game, Clip& control, std::function<void(Game&)> write);
// The same without the redraw request, for the controls that only open or
// move another clip.
void wirePageClick(Game& game, Clip& control, std::function<void(Game&)> act);

// Arrows stepping the selected slot's `value` through 1..top, each wrapping at
// its own end, each press followed by `show`.
void wireWrappingArrows(Game& game, Clip& panel, std::string_view next, std::string_view prev, SlotMember value,
                        std::int64_t top, std::function<void(Game&)> show);

// "Page 2/5".
std::string pageLabel(std::int64_t shown, std::int64_t count);

// A selection marker shows the slot's value when it lies on the shown page,
// else its frame "none".
void setSelectionMarker(Clip& marker, std::int64_t value, std::int64_t lo, std::int64_t hi);

// The card view entry (panel frame 19): fills the card from the selected
// slot and wires its back button.
void enterCardView(Game& game, Clip& panel);

// Registers the panel's frame scripts: frame 1 stops, the page frames run
// the page entry, the second frames their own.
void installEditorPanel(Game& game);

}  // namespace kl
