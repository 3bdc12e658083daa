#pragma once
namespace kl {
class Game;
// "choosearena", "arenainfo", "battle", "retrybattle" and the arena picture
// transition between them.
void installArenaScreens(Game& game);
}  // namespace kl
