/*
 * Defines the install hook with an empty body, leaving the game untouched.
 */
#include "game.h"
#include "screens.h"

namespace kl {

void installRewardedVideo(Game& game) { (void)game; }

}  // namespace kl
