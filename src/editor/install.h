#pragma once
// Registers this folder's scripts and panels.
namespace kl {
class Game;
void installEditor(Game& game);
}  // namespace kl
