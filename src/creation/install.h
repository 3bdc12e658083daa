#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installCreation(Game& game);
}  // namespace kl
