#pragma once
// Experience to level: player levels 1-900 and pet levels 1-500, the pet
// scale one tenth of the player's. Built once, at compile time, from the
// banded rule: each level spans a fixed step more than the one before, the
// step set by the band it lies in.
#include <array>
#include <cstdint>
#include <optional>

namespace kl {

// One level as the level loop hands it on: `xphigh` the total at which the
// level begins, `xpneed` the experience from there to the next level.
struct LevelRow {
    std::int64_t level;
    std::int64_t xpneed;
    std::int64_t xphigh;
    bool operator==(const LevelRow&) const = default;
};

class LevelTable {
public:
    static constexpr std::int64_t kPlayerTop = 900;
    static constexpr std::int64_t kPetTop = 500;

    constexpr LevelTable() {
        // {last level of the band, step}
        constexpr std::array<std::array<std::int64_t, 2>, 13> bands{{{25, 50},
                                                                     {50, 100},
                                                                     {75, 250},
                                                                     {100, 500},
                                                                     {150, 1'000},
                                                                     {200, 2'000},
                                                                     {300, 4'000},
                                                                     {400, 6'000},
                                                                     {500, 8'000},
                                                                     {600, 10'000},
                                                                     {700, 12'500},
                                                                     {800, 15'000},
                                                                     {900, 17'500}}};
        need_[1] = 100;
        high_[1] = 0;
        std::size_t band = 0;
        for (std::int64_t l = 2; l <= kPlayerTop; ++l) {
            if (l > bands[band][0]) ++band;
            const auto i = static_cast<std::size_t>(l);
            need_[i] = need_[i - 1] + bands[band][1];
            high_[i] = high_[i - 1] + need_[i - 1];
        }
    }

    // Row L of each scale; L outside the scale gives level 1's row.
    constexpr LevelRow playerRow(const std::int64_t level) const {
        const std::int64_t l = level >= 1 && level <= kPlayerTop ? level : 1;
        return {l, need_[static_cast<std::size_t>(l)], high_[static_cast<std::size_t>(l)]};
    }
    constexpr LevelRow petRow(const std::int64_t level) const {
        const std::int64_t l = level >= 1 && level <= kPetTop ? level : 1;
        return {l, need_[static_cast<std::size_t>(l)] / 10, high_[static_cast<std::size_t>(l)] / 10};
    }

    // The level that holds `total`: a total equal to a threshold belongs to
    // the level that begins there, the top holds every total from its own
    // threshold up, and a total below 0 has no level.
    constexpr std::optional<LevelRow> player(const std::int64_t total) const {
        if (total < 0) return std::nullopt;
        return playerRow(levelHolding(total, 1, kPlayerTop));
    }
    constexpr std::optional<LevelRow> pet(const std::int64_t total) const {
        if (total < 0) return std::nullopt;
        // Pet thresholds are the player's divided by 10, all whole, so
        // high/10 <= t exactly when high <= 10t; a total beyond any
        // threshold is simply the top.
        if (total >= petRow(kPetTop).xphigh) return petRow(kPetTop);
        return petRow(levelHolding(total * 10, 1, kPetTop));
    }

private:
    // The largest level in lo..hi whose player threshold is at most t.
    constexpr std::int64_t levelHolding(const std::int64_t t, std::int64_t lo, std::int64_t hi) const {
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo + 1) / 2;
            if (high_[static_cast<std::size_t>(mid)] <= t)
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    }

    std::array<std::int64_t, kPlayerTop + 1> need_{};  // index 0 unused
    std::array<std::int64_t, kPlayerTop + 1> high_{};
};

inline constexpr LevelTable kLevelTable{};

// The creation screen lowers the player's total to the start of the top level.
inline constexpr std::int64_t kPlayerXpCap = kLevelTable.playerRow(LevelTable::kPlayerTop).xphigh;

}  // namespace kl
