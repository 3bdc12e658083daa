#pragma once
// The tutorial overlay `tutorialx` (class `tutuoiral`) on the creation,
// studio, arena select and gacha screens. Frame N shows step N of
// `tutorial`; 22 is finished and shows nothing. The creation loop puts the
// overlay on its step every frame; this part serves the overlay's own tap
// area and skip button, the end reward, and the moves other screens make.
#include <array>
#include <cstdint>
#include <string_view>

namespace kl {

class Game;

inline constexpr std::int64_t kTutorialRewardStep = 21;
inline constexpr std::int64_t kTutorialDone = 22;
// The end reward, on arriving at step 21 and again for a skip.
inline constexpr std::int64_t kTutorialRewardGems = 100;   // o1
inline constexpr std::int64_t kTutorialRewardTickets = 1;  // o2, five-star tickets

// The steps that a tap on the overlay moves on; every other step waits for
// the control it points at.
inline constexpr std::array<std::int64_t, 12> kTutorialTapSteps{2, 3, 4, 6, 11, 14, 15, 16, 17, 19, 20, 21};
bool isTutorialTapStep(std::int64_t step);

// A step that a control of another screen moves on: only from `from`, to `to`.
struct TutorialMove {
    std::string_view control;  // where the move is made
    std::int64_t from;
    std::int64_t to;
};

namespace tutorial_moves {
inline constexpr TutorialMove creationEntry{"the play entry", 1, 2};
inline constexpr TutorialMove studioButton{"bottombar/studiobt (studiobtx)", 5, 6};
inline constexpr TutorialMove studioPickSlot1{"studio leftbar/slotbt1a (slotbt1ax)", 7, 8};
inline constexpr TutorialMove studioPlace1{"studio studio/changebt1 (changebt1x), slot waiting", 8, 9};
inline constexpr TutorialMove studioScene{"studio topbar/scenebt (scenebtx)", 9, 10};
inline constexpr TutorialMove studioSixPlaces{"layout chooser amountbt66666 (amountbt66666x)", 10, 11};
inline constexpr TutorialMove studioBack{"studio topbar/backbt (topbara)", 12, 13};
inline constexpr TutorialMove arenaButton{"bottombar/arenabt (arenabtx)", 13, 14};
inline constexpr TutorialMove sideBarGacha{"leftside/gachabt (gachabtx)", 18, 19};
}  // namespace tutorial_moves

inline constexpr std::array<TutorialMove, 9> kTutorialMoves{
    tutorial_moves::creationEntry, tutorial_moves::studioButton, tutorial_moves::studioPickSlot1,
    tutorial_moves::studioPlace1,  tutorial_moves::studioScene,  tutorial_moves::studioSixPlaces,
    tutorial_moves::studioBack,    tutorial_moves::arenaButton,  tutorial_moves::sideBarGacha,
};

// Moves `tutorial` from `from` to `to`; any other step stays. True when it moved.
bool tutorialStep(Game& game, std::int64_t from, std::int64_t to);
bool tutorialStep(Game& game, const TutorialMove& move);

// The six-place layout during step 10: backdrop 15, step 11 and the studio's
// tutorial view mode (`hider` 10). The layout button calls it after setting
// `hider` to 1 itself; at any other step it does nothing.
bool tutorialSixPlaceLayout(Game& game);

// `tapperx`: the click, then the next step (tap steps only).
void tapperx(Game& game);
// `skipbtx`: the click; below step 22 the reward, step 22 and the overlay
// cleared at once.
void skipbtx(Game& game);

}  // namespace kl
