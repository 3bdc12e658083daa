#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installOnline(Game& game);
}  // namespace kl
