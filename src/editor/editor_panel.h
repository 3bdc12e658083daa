#pragma once
// The editor panel `customize` (instance `char` on the creation screen):
// frames 1-4 show the figure at the four zoom levels, frames 5-18 are the
// pages, frame 19 is the profile's card view. Every page shares the same
// idioms, gathered here: the page table, the page entry (refresher, wiring,
// indicators), the handler (click, write, redraw request) and the PageDraw
// that the creation loop runs for the open page on a redraw.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kl {

class Clip;
class Game;
struct GameState;

inline constexpr const char* kEditorPanelClass = "customize";
inline constexpr int kEditorPanelFrames = 19;
inline constexpr int kCardViewFrame = 19;

// A page's entry or draw: the panel is the `customize` clip at the page's frame.
using PageHook = void (*)(Game& game, Clip& panel);

// One editor page. `altFrame` is the page's second panel frame (the widened
// body page, the profile's card view) with its own entry; 0 where none.
struct EditorPage {
    std::int64_t custompage;
    int panelFrame;
    int markerFrame;  // frame of the tab marker `rightbar.customthingy`
    std::string_view name;
    PageHook entry;  // wires the page's controls and sets its indicators
    PageHook draw;   // the PageDraw; nullptr while the page draws nothing yet
    int altFrame;
    PageHook altEntry;
};

// The pages, one row each, keyed by `custompage`. A page's own file adds its
// hooks to its row; nothing else branches on the page.
std::span<const EditorPage> editorPages();
const EditorPage* findEditorPage(std::int64_t custompage, std::span<const EditorPage> pages = editorPages());

// The tab marker frame for `custompage`; nullopt means its frame "none".
std::optional<int> tabMarkerFrame(std::int64_t custompage);

// Step 4 of the redraw: the PageDraw of the open page, at most one; none
// for `custompage` 1 or a value without a row. True when one ran.
bool runPageDraw(Game& game, Clip& panel, std::int64_t custompage, std::span<const EditorPage> pages = editorPages());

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

// "Page 2/5".
std::string pageLabel(std::int64_t shown, std::int64_t count);

// A selection marker shows the slot's value when it lies on the shown page,
// else its frame "none".
void setSelectionMarker(Clip& marker, std::int64_t value, std::int64_t lo, std::int64_t hi);

// The card view entry (panel frame 19): fills the card from the selected
// slot and wires its back button.
void enterCardView(Game& game, Clip& panel);

// Registers the panel's frame scripts: frame 1 stops, the page frames run
// the page entry idiom, the card view fills the card.
void installEditorPanel(Game& game);

}  // namespace kl
