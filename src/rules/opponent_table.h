#pragma once
// Every stage's opponent, the same in all three arenas: a row of its own
// for stages 1-410, one row shared by 411-998, one from 999 on, and a
// placeholder for stage 9999. Content: assets/opponents.json.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/character_slot.h"

namespace kl {

struct GameState;

class OpponentTable {
public:
    static constexpr std::int64_t kStageRows = 410;  // stages 1-410, rows 1-410
    static constexpr std::int64_t kSharedLast = 998;
    static constexpr std::int64_t kPlaceholderStage = 9999;
    static constexpr std::size_t kRowCount = 413;
    static constexpr std::size_t kSharedRow = 410;  // indices into rows()
    static constexpr std::size_t kTopRow = 411;
    static constexpr std::size_t kPlaceholderRow = 412;

    // Throws std::invalid_argument unless there are exactly 413 rows.
    explicit OpponentTable(std::vector<CharacterLook> rows);

    // The row of a stage: 1-410 their own, 411-998 the shared row, 999 on
    // the top row but 9999 the placeholder; nullptr below 1.
    const CharacterLook* rowFor(std::int64_t stage) const;
    // The stage info loop's fill: the opponent look (na .. ps) from the row
    // of `opponent`; a stage without a row leaves the look as it was.
    void fill(GameState& gs) const;

    const std::vector<CharacterLook>& rows() const { return rows_; }

private:
    std::vector<CharacterLook> rows_;
};

// Throws std::runtime_error naming the problem: columns other than na .. ps
// in look order, a row of the wrong length or type, not 413 rows.
OpponentTable parseOpponentTable(std::string_view jsonText);
OpponentTable loadOpponentTable(const std::string& assetsDir);

}  // namespace kl
