/*
 * Pays the gem rows strictly in sequence: `o19` is both the record of past claims and the
 * condition for the next, so a repeated claim fails.
 */
#include "rules/gem_track.h"

#include "rules/game_state.h"

namespace kl {
namespace {

constexpr bool isRow(const int row) { return row >= 1 && row <= kGemTrackRows; }
constexpr const GemTrackRow& rowOf(const int row) { return kGemTrack[static_cast<std::size_t>(row - 1)]; }

}  // namespace

bool gemRowReached(const GameState& gs, const int row) {
    if (row == 1) return true;
    return isRow(row) && gs.levelnum >= rowOf(row).level;
}

bool gemRowClaimed(const GameState& gs, const int row) { return gs.o[19] >= row; }

bool claimGemRow(GameState& gs, const int row) {
    // With `o19` at 1 only row 2 can pass; at 0 nothing can be claimed.
    if (row < 2 || !isRow(row) || !gemRowReached(gs, row) || gs.o[19] != row - 1) return false;
    const GemTrackRow& r = rowOf(row);
    gs.o[1] += r.gems;
    gs.o[3] += r.tickets6;
    gs.o[19] = row;
    return true;
}

}  // namespace kl
