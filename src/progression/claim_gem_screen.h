#pragma once
// The level-reward gem track `claimgemscreen`: a panel of the main movie,
// closed on its frame 1 and open on its frame 2.
namespace kl {

class Game;
class Clip;

// Registers the panel's opening script.
void installGemTrack(Game& game);
// Makes `button` open the panel (with the screen's click).
void wireGemTrackOpener(Game& game, Clip& button);

}  // namespace kl
