#pragma once
// The options panel `optionsx` (class `optionsgo`) of the creation screen:
// the music and effect switches, the lag reducer, the credits, the entries
// to the account register and redeem panels, the reset of the saved game and
// the close-app confirmation. It keeps no state of its own: the switches are
// `mutemusic`, `mutesfx` and `lag`, which change at once and ask no save.
#include <cstdint>
#include <string>

namespace kl {

class Game;

// The creation screen's options button: the panel opens (frame 2).
void openOptions(Game& game);

// What the lag reducer's label reads: "OFF" at 1, "ON" at anything else.
std::string lagReducerText(std::int64_t lag);

// The panel's switches, as their buttons run them.
void lagbtx(Game& game);
void bgmbtx(Game& game);
void sfxbtx(Game& game);

// `yesbtz`: the reset of the saved game. Marks the store as holding no game
// and sends the main movie to "loaddata", which sets every saved member back
// to its default and shows the title. Members only the boot sets keep theirs.
void resetGame(Game& game);

}  // namespace kl
