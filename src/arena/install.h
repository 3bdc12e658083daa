#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installArena(Game& game);
}  // namespace kl
