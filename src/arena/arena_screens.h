#pragma once
#include <cstdint>

namespace kl {
class Game;
// "choosearena", "arenainfo", "battle", "retrybattle" and the arena picture
// transition between them.
void installArenaScreens(Game& game);

// The arena select: its entry, `arenaproloop`, the gem claim and the arena buttons.
void installArenaSelect(Game& game);
// The stage info: its entry, `arenainfoloop` and its controls.
void installStageInfo(Game& game);
// The rules pages `infoyo` of the stage info.
void installRulesPages(Game& game);
// `karmatrans` inside `picani`, and the next-stage transition `neextt`.
void installArenaTransitions(Game& game);

// `picani` to the frame of arena 1-3, whose picture transition then covers
// the screen, raises `switchmap` and uncovers the new one.
void startPictureTransition(Game& game, std::int64_t arena);
}  // namespace kl
