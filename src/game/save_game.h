#pragma once
// The saved game: the "loaddata" entry that loads it, the writer `loopsave`
// that serves `savegame`, and the reset's mark. Nothing else touches the
// store; everyone else sets `savegame` to 2.
namespace kl {

class Game;

// The store's name; the service keeps it open for the whole run, so opening
// it again by name reaches the same store that "loaddata" opened.
inline constexpr const char* kSaveStoreName = "kiraloomsave";
// Where the account password is kept in the credentials.
inline constexpr const char* kPasswordCredential = "passx";

// `loopsave`, one pass: writes every saved key and flushes, once the tutorial
// is finished and a save was asked for. A failed flush leaves `savegame` at 2
// so the next pass writes again.
void loopsave(Game& game);
// Attaches `loopsave` to the per-frame tick; attaching again changes nothing.
void attachLoopSave(Game& game);

// The reset's mark: the store says it holds no saved game, flushed at once.
// The caller then sends the main movie to "loaddata".
void markReset(Game& game);

}  // namespace kl
