#pragma once
// The saved members: one list, in the order the save writer sets them. The
// save store and the account transfer iterate it; a name outside it can be
// neither stored nor received.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/member_table.h"

namespace kl {

// A uniform whole number from lo to hi, both included.
using RandomRange = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;

enum class DefaultRule {
    None,           // saveslot1: whatever the store holds, before any default
    Fixed,          // `fixed`
    AccountNumber,  // accountx: drawn anew from 100000000 to 999999998
    Password,       // passx: the placeholder text of the build settings
    Character,      // the default character of `slot`, attribute `attribute`
};

struct SavedKey {
    std::string name;
    MemberKind kind;
    const MemberInfo* member;  // the GameState member of the same name
    DefaultRule rule;
    Value fixed;            // DefaultRule::Fixed
    std::int64_t slot = 0;  // DefaultRule::Character: 1..12
    SlotAttr attribute = SlotAttr::namex;
    bool secret = false;      // passx: kept with the credentials; the store key holds ""
    bool transferred = true;  // false for saveslot1 only
};

// The 759 keys in the writer's order.
const std::vector<SavedKey>& savedKeys();
// The account transfer's 758: the same list less saveslot1.
std::span<const SavedKey> transferKeys();
const SavedKey* findSavedKey(std::string_view name);

// The default "loaddata" gives the key; nothing for saveslot1.
Value savedDefault(const SavedKey& key, const DefaultCharacters& chars, const RandomRange& random);

// Gives every saved member but saveslot1 its default, in the writer's order.
void applySavedDefaults(GameState& gs, const DefaultCharacters& chars, const RandomRange& random);

}  // namespace kl
