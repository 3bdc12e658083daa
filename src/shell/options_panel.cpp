#include "game.h"
#include "screens.h"

namespace kl {

void installOptions(Game& game) { (void)game; }

}  // namespace kl
