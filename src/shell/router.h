#pragma once
// Moving between screens: a control sets `mapgo` and starts a transition;
// the transition raises `switchmap` once the screen is covered; `loopmap`
// sends the main movie to the wanted screen's label on the next tick.
#include <array>
#include <cstdint>
#include <string_view>

namespace kl {

class Game;

struct Route {
    std::int64_t mapgo;
    std::string_view label;
};

// Every screen the router can reach. Any other `mapgo` has no route.
inline constexpr std::array<Route, 9> routes{{
    {1, "loaddata"},
    {2, "main"},
    {4, "play"},
    {5, "studiogo"},
    {6, "pet"},
    {7, "gacha"},
    {8, "choosearena"},
    {10, "arenainfo"},
    {11, "battle"},
}};

// The label of a route, or an empty view when `mapgo` has none.
std::string_view routeLabel(std::int64_t mapgo);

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
void goToScreen(Game& game, std::int64_t mapgo);

}  // namespace kl
