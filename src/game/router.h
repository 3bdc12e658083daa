#pragma once
// Moving between screens: a control sets `mapgo` and starts a transition;
// the transition raises `switchmap` once the screen is covered; `loopmap`
// sends the main movie to the wanted screen's label on the next tick.
#include <cstdint>
#include <string_view>

#include "game/screen_table.h"
#include "platform/runtime/stage.h"

namespace kl {

class Game;

// The label of the screen routed to by `mapgo` (the screen table's routed
// screens), or an empty view when `mapgo` has none.
std::string_view routeLabel(std::int64_t mapgo);

// Registers a screen's entry, the script of its frame on the main movie.
void onScreenEntry(Game& game, ScreenId screen, Stage::FrameScript script);
// What every entry does first: `mapx` says the screen is on show, and the
// screen's own music starts if the last screen asked for it.
void arriveAt(Game& game, ScreenId screen);

// `loopmap`, one pass: serves `switchmap`, then counts down the rewarded
// video's cooldown.
void loopmap(Game& game);
// Attaches `loopmap` to the per-frame tick; attaching again changes nothing.
void attachLoopMap(Game& game);

// `fadex` from frame 3: blocks input, covers the screen, raises `switchmap`.
void startFade(Game& game);
// `fadex` from frame 9: only uncovers a screen that was entered directly.
void fadeInOnly(Game& game);
// The usual way out of a screen: `mapgo` and the fade, in one call. The
// caller plays its own click.
void goToScreen(Game& game, ScreenId screen);
void goToScreen(Game& game, std::int64_t mapgo);
// Marks the side bar's page of that screen, or none.
void markSideBarPage(Game& game, ScreenId screen);

}  // namespace kl
