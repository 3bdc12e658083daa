#pragma once
// The level loop `levelloop`: the creation screen's entry attaches it, and
// from then on it serves `updatelevel` on every frame, whatever screen is
// shown. The rule it runs is in pet_stats.h.
namespace kl {

class Game;

// Attaches `levelloop`; attaching it again changes nothing.
void attachLevelLoop(Game& game);

}  // namespace kl
