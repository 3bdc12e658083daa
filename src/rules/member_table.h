#pragma once
#include "rules/whole_number.h"
// Every GameState member by its composed name ("hair3", "c57", "xp", "o17"),
// for the code that handles members by name: the save store, the account
// transfer and the headless runner's get and set.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/value.h"
#include "rules/game_state.h"

namespace kl {

enum class MemberKind {
    Int,        // whole number
    Real,       // real number
    Text,       // text
    IntOrText,  // keeps a whole number or a text (o17, saveslot1); may hold nothing
};

using MemberRef = std::variant<std::int64_t*, double*, std::string*, Value*>;

struct MemberInfo {
    std::string name;
    MemberKind kind;
    MemberRef (*locate)(GameState&, std::int64_t index);  // index 0 for a single member
    std::int64_t index;
};

// All members, single members first in declaration order, then each family
// in index order.
const std::vector<MemberInfo>& members();
const MemberInfo* findMember(std::string_view name);

enum class SetResult {
    Ok,
    NotFound,  // no member of that name
    Rejected,  // the value does not fit the member's kind; nothing was written
};

// Whole numbers that come in by name stay within ±2^53 (shell/whole_number.h),
// where the doubles the game's numbers were made for are still exact; the
// rules add to them, and from there no sum can leave the 64-bit range.

// The one conversion rule of writes by name:
// - Int: a whole number; a real truncated toward zero (not-a-number is
//   rejected); a text that reads whole as a 64-bit whole number ("-12", not
//   "12.5", " 12" or "1e3"); each then bounded to ±kWholeLimit.
// - Real: a number; a text that reads whole as a number.
// - Text: a text; a number becomes its decimal text.
// - IntOrText: a whole number (bounded) or a text as is, nothing as nothing;
//   a real becomes its truncated, bounded whole number.
// Returns nothing when the value is rejected.
std::optional<Value> convertForKind(MemberKind kind, const Value& v);

Value readMember(const GameState& gs, const MemberInfo& m);
SetResult writeMember(GameState& gs, const MemberInfo& m, const Value& v);

std::optional<Value> getMember(const GameState& gs, std::string_view name);
SetResult setMember(GameState& gs, std::string_view name, const Value& v);

}  // namespace kl
