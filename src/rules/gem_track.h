#pragma once
// The level-reward gem track: six rows, the first claimed from the start,
// the other five paying gems (and two of them six-star tickets) once each,
// in order, from player levels 5 to 25. `o19` is the highest row claimed.
#include <array>
#include <cstdint>

namespace kl {

struct GameState;

struct GemTrackRow {
    std::int64_t level;     // `levelnum` at least this
    std::int64_t gems;      // added to `o1`
    std::int64_t tickets6;  // added to `o3`
};

inline constexpr int kGemTrackRows = 6;

// Row N at index N - 1; row 1 has no claim.
inline constexpr std::array<GemTrackRow, kGemTrackRows> kGemTrack{{
    {0, 0, 0},
    {5, 1'500, 0},
    {10, 2'000, 1},
    {15, 2'500, 0},
    {20, 3'000, 0},
    {25, 3'500, 5},
}};

// Whether the player's level has reached row N (row 1 always has).
bool gemRowReached(const GameState& gs, int row);
// Whether row N is claimed: `o19` at least N.
bool gemRowClaimed(const GameState& gs, int row);
// Pays row N (2-6) when its level is reached and the row before it is the
// last claimed; returns whether it paid. Anything else changes nothing.
bool claimGemRow(GameState& gs, int row);

}  // namespace kl
