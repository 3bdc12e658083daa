#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installStudio(Game& game);
}  // namespace kl
