#pragma once
// The creation screen "play" (`mapx` 3), the hub of the game: its entry, its
// controls and its per-frame loop `loopccca`. The tables the screen reads
// are here so that the tests can read them too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kl {

class Clip;
class Game;
struct GameState;

// ---- Caps the entry pulls stored progress back to.

// Per pet tier (pets 1-20 tier 1 ... 101-120 tier 6): the pet experience cap
// (the first experience of the tier's top pet level) and the limit-break cap.
struct PetTierCap {
    std::int64_t xpCap;
    std::int64_t limitBreakCap;
};
inline constexpr std::array<PetTierCap, 6> kPetTierCaps{{
    {13'308'995, 600},
    {15'806'095, 500},
    {18'623'195, 400},
    {21'760'295, 300},
    {25'217'395, 200},
    {28'994'495, 50},
}};
// The first experience of player level 900.
inline constexpr std::int64_t kPlayerXpCap = 2'051'214'950;

// 1-6 for pets 1-120.
int petTierOf(std::int64_t pet);
// Pet experience, pet counts and the player's experience at or above their
// caps become the cap; the rest (and -1, a pet not owned) stays.
void applyProgressCaps(GameState& gs);

// ---- Controls.

// The ten editor tabs of `rightbar` are the rows of the editor's page
// table that name a tab (editor/editor_panel.h).

// The ways out on `bottombar`. `tutorialFrom` is the one step the button
// moves on by one (0: none); `musicRestart` asks the next screen for its music.
struct LeavingButton {
    std::string_view button;
    std::string_view handler;
    std::int64_t mapgo;
    std::int64_t tutorialFrom;
    bool musicRestart;
};
inline constexpr std::array<LeavingButton, 4> kBottomBar{{
    {"studiobt", "studiobtx", 5, 5, false},
    {"petsbt", "petsbtx", 6, 0, false},
    {"gachabt", "gachabtx", 7, 0, true},
    {"arenabt", "arenabtx", 8, 13, false},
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
