#pragma once
// The studio screen "studiogo" (`mapx` 4): its entry, its per-frame loop
// `loopcccaa`, the view modes and the controls of the top bar, the left bar
// and the places: pick a slot on the left bar, then tap a place; flip,
// remove and pose a placed character. The pass-through "studiochange"
// (`mapx` 99) runs the entry again after a change of layout.
//
// The art it addresses (assets/catalogue/studio*.json, the left bar in
// creation.json):
//   studio     the scene (class `studioscene`): frames 1-30 the layouts, 31
//              while a layout changes; `glow`, FigureHolders `char1`-`char6`
//              on the frames of layouts with that many places, place buttons
//              `changebt1`-`changebt6` and pose widgets `poser1`-`poser6`
//              (`poseleftbt`, `poserightbt`, `flipbt`, `closebt`, `arrows`,
//              `posea`) on every frame
//   topbar     `viewbt`, `backbt`, `scenebt`, `backdropbt`, `sharebt`,
//              `chatbt`, `facebt`
//   leftbar    portraits `slot1`-`slot12`, pick buttons `slotbt1a`-`slotbt12a`,
//              placed marks `hide1`-`hide12`, the selection ring `circle`
//   hidebotbt  the left-bar toggle; hideaa the view overlay with `blocker`
//   posecover  frame 2 while a pose arrow is held: takes the release
//   bgx        the backdrop, frame `studiobg`
//   scenex, backdrops, chatgo, facego, sharestudio  the panels
#include <cstdint>

#include "studio/studio_layouts.h"

namespace kl {

class Clip;
class Game;
struct GameState;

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
// The studio loop; acts only while `mapx` is 4.
void loopcccaa(Game& game);

void installStudioScreen(Game& game);

}  // namespace kl
