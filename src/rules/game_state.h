#pragma once
// The one root object of the game's values.
//
// Naming: every member keeps the game's own name. A family (hair1-hair12,
// c1-c120 ...) is one array named for its prefix and indexed from 1:
// `gs.hair[3]` is hair3. Where a bare member has the same name as a family's
// prefix, the bare member keeps the name and the family adds "N":
//   c   (hit tint)      / cN[1..120]          (pet counts c1-c120)
//   xp  (player xp)     / xpN[1..120]         (pet xp xp1-xp120)
//   hp  (battle HP)     / hpN[1..120]         (pet HP hp1-hp120)
//   xpneed / xpneedN, xphigh / xphighN, catget / catgetN,
//   catgetrate / catgetrateN, catrarity / catrarityN, elementpick / elementpickN.
// `redeemtickets2` is a member of its own, not a family. `o17` (a number or
// a text) is its own member; `o[17]` is a hole of the `o` family.
//
// Not held here, because other objects own them: the sound channels
// myChannel, myChannel2-myChannel4, myTransform and the 21 sounds (the sound
// bank), save1 (the open save store) and adRequest (the ad service).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/value.h"

namespace kl {

// A run of members prefix1..prefixN. Indices come from saved and downloaded
// data, so an index outside the family reads as the default and a write to
// it is dropped (it lands in a spare slot that is cleared on every access).
// `Holes` marks indices inside 1..N that are not members (bit i = index i).
template <typename T, std::size_t N, std::uint64_t Holes = 0>
class Family {
    static_assert(N >= 1);
    static_assert(Holes == 0 || N < 64, "holes only for families shorter than 64");

public:
    static constexpr std::int64_t first = 1;
    static constexpr std::int64_t last = static_cast<std::int64_t>(N);

    static constexpr bool contains(const std::int64_t i) {
        return i >= first && i <= last && (Holes == 0 || ((Holes >> i) & 1u) == 0);
    }

    T& operator[](const std::int64_t i) {
        if (contains(i)) return values_[static_cast<std::size_t>(i - 1)];
        spare_ = T{};
        return spare_;
    }
    const T& operator[](const std::int64_t i) const {
        if (contains(i)) return values_[static_cast<std::size_t>(i - 1)];
        return none();
    }

    // nullptr outside the family.
    T* find(const std::int64_t i) { return contains(i) ? &values_[static_cast<std::size_t>(i - 1)] : nullptr; }
    const T* find(const std::int64_t i) const {
        return contains(i) ? &values_[static_cast<std::size_t>(i - 1)] : nullptr;
    }

    void fill(const T& v) { values_.fill(v); }

    bool operator==(const Family& other) const { return values_ == other.values_; }

private:
    static const T& none() {
        static const T value{};
        return value;
    }

    std::array<T, N> values_{};
    T spare_{};
};

// o4-o12 and o20 do not exist; o17 is the member `o17`.
inline constexpr std::uint64_t kOHoles =
    ((std::uint64_t{1} << 13) - (std::uint64_t{1} << 4)) | (std::uint64_t{1} << 17) | (std::uint64_t{1} << 20);

struct GameState {
#define KL_INT(n) std::int64_t n = 0;
#define KL_REAL(n) double n = 0.0;
#define KL_TEXT(n) std::string n;
#define KL_VALUE(n) Value n;
#define KL_INT_FAMILY(m, p, count) Family<std::int64_t, count> m;
#define KL_REAL_FAMILY(m, p, count) Family<double, count> m;
#define KL_TEXT_FAMILY(m, p, count) Family<std::string, count> m;
#define KL_SPARSE_INT_FAMILY(m, p, count, holes) Family<std::int64_t, count, holes> m;
#include "rules/game_state_members.inc"
#include "rules/game_state_members_end.inc"

    bool operator==(const GameState&) const = default;
};

// The run-time defaults of the boot entry, once per run. `app` and
// `versionname` are left alone: the boot's platform query sets them first.
void applyBootDefaults(GameState& gs);

}  // namespace kl
