#include "game.h"
#include "screens.h"

namespace kl {

void installTitle(Game& game) { (void)game; }

}  // namespace kl
