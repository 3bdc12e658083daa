#pragma once
// The gacha page and the pull screen share the confirm dialog `confirmgacha`
// and the not-enough popup `notenough`, and the one test that decides which
// of the two a pull button or the retry opens.
#include <cstdint>

namespace kl {

class Game;
struct PullKind;

// The balance test of a pull button or the retry: enough opens the confirm
// dialog at the kind's frame (and `gachapick` names the kind), short plays
// the not-enough popup with the currency's picture and changes nothing.
void offerPull(Game& game, const PullKind& kind);
// The not-enough popup from its frame 2, showing the currency (1-3).
void showNotEnough(Game& game, int currency);

// The pull screen "gachaplay", its reveal and the pass-through "gacharetry".
void installGachaReveal(Game& game);

}  // namespace kl
