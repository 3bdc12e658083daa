#pragma once
// The whole game: every part's install, in the order they run. The front
// ends, the tests and the benchmarks start a Game with this list.
#include <span>

#include "game/game.h"

namespace kl {

std::span<const GameInstall> gameInstalls();

}  // namespace kl
