#pragma once
// The studio screen "studiogo": its entry, its per-frame loop
// `loopcccaa` and the controls that place characters in the scene: pick a
// slot on the left bar, then tap a place. The pass-through "studiochange"
// runs the entry again after a change of layout.
//
// The art it addresses (assets/catalogue/studio.json, the left bar in
// creation.json):
//   studio     the scene (class `studioscene`): frames 1-30 the layouts, 31
//              while a layout changes; FigureHolders `char1`-`char6` on the
//              frames of layouts with that many places, place buttons
//              `changebt1`-`changebt6` and pose widgets `poser1`-`poser6`
//              (`poseleftbt`, `poserightbt`, `arrows`, `posea`) on every frame
//   topbar     `backbt`, `scenebt`
//   leftbar    portraits `slot1`-`slot12`, pick buttons `slotbt1a`-`slotbt12a`,
//              placed marks `hide1`-`hide12`, the selection ring `circle`
//   scenex     the layout chooser (class `sceneshow`), open on frame 2
//   posecover  frame 2 while a pose arrow is held: takes the release
//   bgx        the backdrop, frame `studiobg`
#include <array>
#include <cstdint>

namespace kl {

class Clip;
class Game;
struct GameState;

inline constexpr std::int64_t kStudioPlaces = 6;
inline constexpr std::int64_t kStudioSlots = 12;

// A layout of the chooser: its number (the frame of `studio`), its number of
// places and the facing of each of its places (1 as drawn, 2 mirrored).
struct StudioLayout {
    std::int64_t scene;
    std::int64_t places;
    std::array<std::int64_t, kStudioPlaces> flips;
};
// `amountbt66666`, the last of the thirty layouts.
inline constexpr StudioLayout kSixPlaceLayout{30, 6, {1, 1, 1, 2, 2, 1}};
// The frame `studio` shows from a choice until the redraw.
inline constexpr int kLayoutChangingFrame = 31;

// Pose scrolling while an arrow is held: one step at once, then steps six
// frames apart, then every second frame once the slow steps are used up.
inline constexpr std::int64_t kPoseSlowSteps = 5;  // set by an arrow press
inline constexpr std::int64_t kPoseSlowPace = 6;
inline constexpr std::int64_t kPoseFastPace = 2;

// One frame of a held pose arrow (`posego` 1-6 forward in place N, 7-12
// backward in place N - 6): counts down and, when due, steps the pose of the
// slot standing in that place through 1..`maxposes`, wrapping at both ends.
// Nothing happens while `posego` is 0.
void stepHeldPose(GameState& gs);

// The "studiogo" entry, on every arrival, the re-entry after a layout change
// included.
void studioEntry(Game& game, Clip& main);
// The studio loop; acts only while the studio is on show.
void loopcccaa(Game& game);

void installStudioScreen(Game& game);

}  // namespace kl
