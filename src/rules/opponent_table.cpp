/*
 * Maps a stage number to one of a fixed set of opponent looks and copies that look into the game
 * state. The rows come from a JSON document that parseOpponentTable checks cell by cell against
 * lookFields, so a bad document stops with the offending row or column named.
 */
#include "rules/opponent_table.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/content_file.h"
#include "rules/game_state.h"

namespace kl {
namespace {}  // namespace

// rowFor indexes without checks, so the exact row count is settled here.
OpponentTable::OpponentTable(std::vector<CharacterLook> rows) : rows_(std::move(rows)) {
    if (rows_.size() != kRowCount)
        throw std::invalid_argument("the opponent table needs " + std::to_string(kRowCount) + " rows, not " +
                                    std::to_string(rows_.size()));
}

// Stage 410 gives index 409, 411 to 998 give 410, and 999 gives 411. 9999 is tested before the
// last return, which would otherwise take it; 10000 gets the top row again.
const CharacterLook* OpponentTable::rowFor(const std::int64_t stage) const {
    if (stage < 1) return nullptr;
    if (stage <= kStageRows) return &rows_[static_cast<std::size_t>(stage - 1)];
    if (stage <= kSharedLast) return &rows_[kSharedRow];
    if (stage == kPlaceholderStage) return &rows_[kPlaceholderRow];
    return &rows_[kTopRow];
}

void OpponentTable::fill(GameState& gs) const {
    if (const CharacterLook* row = rowFor(gs.opponent)) setOpponentLook(gs, *row);
}

OpponentTable parseOpponentTable(const std::string_view jsonText) {
    // This always throws, so the code after a check can rely on its condition.
    const auto fail = [](const std::string& why) { throw std::runtime_error("opponent table: " + why); };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        fail(e.what());
    }
    if (!doc.is_object() || !doc.contains("columns") || !doc.contains("rows") || !doc["rows"].is_array())
        fail("needs \"columns\" and a \"rows\" list");
    const auto& fields = lookFields();
    const auto& columns = doc["columns"];
    if (!columns.is_array() || columns.size() != fields.size()) fail("needs the 34 look columns");
    // Cells are read by position, so the column names must match in order too.
    for (std::size_t c = 0; c < fields.size(); ++c)
        if (!columns[c].is_string() || columns[c].get<std::string>() != fields[c].name)
            fail("column " + std::to_string(c + 1) + " must be " + std::string(fields[c].name));

    std::vector<CharacterLook> rows;
    for (const auto& entry : doc["rows"]) {
        const std::string where = "row " + std::to_string(rows.size() + 1);
        if (!entry.is_array() || entry.size() != fields.size()) fail(where + " needs 34 cells");
        CharacterLook look;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const auto& cell = entry[c];
            // The look field without a member pointer is the name, stored in na.
            if (!fields[c].field) {
                if (!cell.is_string()) fail(where + ": the name is not a text");
                look.na = cell.get<std::string>();
            } else {
                // A cell written 3.0 is refused, as JSON parsing makes it a floating-point number.
                if (!cell.is_number_integer()) fail(where + ": " + std::string(fields[c].name) + " is not whole");
                look.*fields[c].field = cell.get<std::int64_t>();
            }
        }
        rows.push_back(std::move(look));
    }
    // Tested ahead of the constructor so that a wrong count is reported as a runtime_error like
    // the other problems.
    if (rows.size() != OpponentTable::kRowCount)
        fail("needs " + std::to_string(OpponentTable::kRowCount) + " rows, not " + std::to_string(rows.size()));
    return OpponentTable(std::move(rows));
}

OpponentTable loadOpponentTable(const std::string& assetsDir) {
    const std::string path = assetsDir + "/opponents.json";
    return parseOpponentTable(readContentFile(path));
}

}  // namespace kl
