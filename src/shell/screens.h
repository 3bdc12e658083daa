#pragma once
// Each folder of the game registers its screens' scripts and panels here;
// Game::start calls them in this order before the boot frame runs.
namespace kl {
class Game;
void installShell(Game& game);
void installCreation(Game& game);
void installEditor(Game& game);
void installStudio(Game& game);
void installProgression(Game& game);
void installArena(Game& game);
void installOnline(Game& game);
}  // namespace kl
