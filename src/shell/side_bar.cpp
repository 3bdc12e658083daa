#include "game.h"
#include "screens.h"

namespace kl {

void installSideBar(Game& game) { (void)game; }

}  // namespace kl
