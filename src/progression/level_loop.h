#pragma once
// The level loop: the creation screen's entry attaches it, the rule of
// levels lives here.
namespace kl {

class Game;

// Attaches `levelloop`, which serves the level request in `updatelevel`.
void attachLevelLoop(Game& game);

}  // namespace kl
