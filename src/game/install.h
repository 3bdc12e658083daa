#pragma once
// The game's own machinery that every screen stands on: the save writer, the
// router and its fade, the tutorial's steps and the rewarded video.
namespace kl {
class Game;
void installSaveGame(Game& game);  // "loaddata" and the save writer
void installRouter(Game& game);    // the router and the fade
void installTutorial(Game& game);
void installRewardedVideo(Game& game);
}  // namespace kl
