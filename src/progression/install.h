#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installProgression(Game& game);
}  // namespace kl
