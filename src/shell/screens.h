#pragma once
// Each folder of the game registers its screens' scripts and panels here;
// Game::start calls the folders in this order before the boot frame runs.
namespace kl {
class Game;
void installShell(Game& game);
void installCreation(Game& game);
void installEditor(Game& game);
void installStudio(Game& game);
void installProgression(Game& game);
void installArena(Game& game);
void installOnline(Game& game);

// The shell's own parts.
void installBoot(Game& game);      // boot frame, splash, application events
void installSaveGame(Game& game);  // "loaddata" and the save writer
void installRouter(Game& game);    // the router and the fade
void installTitle(Game& game);     // "main"
void installSideBar(Game& game);
void installTutorial(Game& game);
void installRewardedVideo(Game& game);
void installOptions(Game& game);
}  // namespace kl
