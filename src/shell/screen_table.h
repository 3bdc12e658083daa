#pragma once
// Every screen of the main movie in one table: its number on show (`mapx`),
// the number the router is asked for (`mapgo`, 0 where the router never
// goes there) and its frame label. No other file writes these numbers.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kl {

enum class ScreenId {
    LoadData,
    Title,
    Creation,
    Studio,
    Pets,
    ArenaSelect,
    StageInfo,
    Gacha,
    GachaPull,
    Battle,
    GachaRetry,   // pass-through to the pull
    RetryBattle,  // pass-through to the battle
    StudioChange, // pass-through to the studio
};

struct Screen {
    ScreenId id;
    std::int64_t mapx;   // 0: the frame sets none
    std::int64_t mapgo;  // 0: not routed
    std::string_view label;
};

inline constexpr std::array<Screen, 13> screens{{
    {ScreenId::LoadData, 1, 1, "loaddata"},
    {ScreenId::Title, 2, 2, "main"},
    {ScreenId::Creation, 3, 4, "play"},
    {ScreenId::Studio, 4, 5, "studiogo"},
    {ScreenId::Pets, 5, 6, "pet"},
    {ScreenId::ArenaSelect, 6, 8, "choosearena"},
    {ScreenId::StageInfo, 7, 10, "arenainfo"},
    {ScreenId::Gacha, 9, 7, "gacha"},
    {ScreenId::GachaPull, 10, 0, "gachaplay"},
    {ScreenId::Battle, 11, 11, "battle"},
    {ScreenId::GachaRetry, 77, 0, "gacharetry"},
    {ScreenId::RetryBattle, 77, 0, "retrybattle"},
    {ScreenId::StudioChange, 99, 0, "studiochange"},
}};

constexpr const Screen& screenOf(const ScreenId id) {
    for (const Screen& s : screens)
        if (s.id == id) return s;
    return screens[0];
}
constexpr std::int64_t mapxOf(const ScreenId id) { return screenOf(id).mapx; }
constexpr std::int64_t mapgoOf(const ScreenId id) { return screenOf(id).mapgo; }
constexpr std::string_view labelOf(const ScreenId id) { return screenOf(id).label; }

// The routed screen for a `mapgo`, if there is one.
constexpr std::optional<ScreenId> routedScreen(const std::int64_t mapgo) {
    for (const Screen& s : screens)
        if (s.mapgo != 0 && s.mapgo == mapgo) return s.id;
    return std::nullopt;
}

// Whether `mapx` says this screen is on show.
constexpr bool onScreen(const std::int64_t mapx, const ScreenId id) { return mapx == mapxOf(id); }

}  // namespace kl
