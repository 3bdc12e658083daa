#pragma once
// The creation screen "play", the hub of the game: its entry, its
// controls and its per-frame loop `loopccca`. The tables the screen reads
// are here so that the tests can read them too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/screen_table.h"
#include "game/tutorial.h"

namespace kl {

class Clip;
class Game;
struct GameState;

// ---- Controls.

// The ten editor tabs of `rightbar` are the rows of the editor's page
// table that name a tab (editor/editor.h).

// The ways out on `bottombar`. `tutorial` is the step the button moves on,
// if any; `musicRestart` asks the next screen for its music.
struct LeavingButton {
    std::string_view button;
    std::string_view handler;
    ScreenId screen;
    const TutorialMove* tutorial;
    bool musicRestart;
};
inline constexpr std::array<LeavingButton, 4> kBottomBar{{
    {"studiobt", "studiobtx", ScreenId::Studio, &tutorial_moves::studioButton, false},
    {"petsbt", "petsbtx", ScreenId::Pets, nullptr, false},
    {"gachabt", "gachabtx", ScreenId::Gacha, nullptr, true},
    {"arenabt", "arenabtx", ScreenId::ArenaSelect, &tutorial_moves::arenaButton, false},
}};

inline constexpr std::int64_t kZoomLevels = 4;
// 1 -> 2 -> 3 -> 4 -> 1.
std::int64_t nextZoom(std::int64_t zoom);

// ---- The loop's tables.

// The gem box of the top bar: the first step whose threshold the gems reach;
// frame 1 below them all (negative counts included).
struct GemBoxStep {
    std::int64_t from;
    int frame;
};
inline constexpr std::array<GemBoxStep, 2> kGemBoxSteps{{
    {100'000, 3},
    {10'000, 2},
}};
int gemBoxFrame(std::int64_t gems);
// addComma of the count from 1 up, "0" otherwise.
std::string gemText(std::int64_t gems);

// The view modes by `hider`: the overlay's frame, the five bars, and whether
// the editor panel shows the figure at frame `zoom`.
struct ViewMode {
    std::int64_t hider;
    int hideaFrame;
    bool topbar, leftbar, rightbar, bottombar, extrabar;
    bool panelAtZoom;
};
inline constexpr std::array<ViewMode, 5> kViewModes{{
    {1, 1, true, true, true, true, true, true},        // view
    {2, 1, false, false, true, false, false, false},   // editing a page
    {3, 2, false, false, false, false, false, false},  // hide all: the tap blocker
    {4, 1, false, false, false, false, false, false},  // pop-up: card view, export
    {5, 1, false, true, false, false, false, false},   // import: the slot buttons stay
}};
// nullptr for a value without a row: the loop then leaves everything.
const ViewMode* viewModeFor(std::int64_t hider);

// The right bar stands this far right while the body page is widened.
inline constexpr double kWidenedShift = 200;

// The export cooldown settles here.
inline constexpr std::int64_t kExportTimerRest = -1;

// ---- The screen.

// The "play" entry, run whole on every arrival, also when it only passes a
// return from the gacha pull or the battle on to its screen.
void playEntry(Game& game, Clip& main);
// The creation loop, on every frame from the first arrival on.
void loopccca(Game& game);

}  // namespace kl
