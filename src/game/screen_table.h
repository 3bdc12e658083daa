#pragma once
// Every screen of the main movie in one table: its number on show (`mapx`),
// the number the router is asked for (`mapgo`, 0 where the router never
// goes there), its frame label, the music its entry asks for, the frame
// of the side bar's page mark and, for a frame that only passes on, the
// screen it passes to. No other file writes these numbers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
    GachaRetry,    // pass-through to the pull
    RetryBattle,   // pass-through to the battle
    StudioChange,  // pass-through to the studio
};

// The side bar's page mark for a screen that shows no page of its own.
inline constexpr int kPageUnmarked = 0;

struct Screen {
    ScreenId id;
    std::int64_t mapx;   // 0: the frame sets none
    std::int64_t mapgo;  // 0: not routed
    std::string_view label;
    std::string_view music;  // "": the entry leaves the music alone
    int page;                // frame of the side bar's `pageon`; kPageUnmarked: "none"
    // A frame that only passes on: its entry says so in `mapx`, then sends the
    // main movie to this screen, uncovering it first where `fadeIn` says.
    std::optional<ScreenId> passesTo = std::nullopt;
    bool fadeIn = false;
};

inline constexpr std::array<Screen, 13> screens{{
    {ScreenId::LoadData, 1, 1, "loaddata", "", kPageUnmarked},
    {ScreenId::Title, 2, 2, "main", "menux", kPageUnmarked},
    {ScreenId::Creation, 3, 4, "play", "menux", kPageUnmarked},
    {ScreenId::Studio, 4, 5, "studiogo", "menux", kPageUnmarked},
    {ScreenId::Pets, 5, 6, "pet", "menux", 3},
    {ScreenId::ArenaSelect, 6, 8, "choosearena", "menux", 5},
    {ScreenId::StageInfo, 7, 10, "arenainfo", "", kPageUnmarked},
    {ScreenId::Gacha, 9, 7, "gacha", "gachax", 4},
    {ScreenId::GachaPull, 10, 0, "gachaplay", "", kPageUnmarked},
    {ScreenId::Battle, 11, 11, "battle", "", kPageUnmarked},
    {ScreenId::GachaRetry, 77, 0, "gacharetry", "", kPageUnmarked, ScreenId::GachaPull},
    {ScreenId::RetryBattle, 77, 0, "retrybattle", "", kPageUnmarked, ScreenId::Battle, true},
    // After a change of layout the studio is entered again through here.
    {ScreenId::StudioChange, 99, 0, "studiochange", "", kPageUnmarked, ScreenId::Studio},
}};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].id != static_cast<ScreenId>(i)) return false;
    return true;
}
static_assert(inEnumOrder(), "the screen table is indexed by ScreenId");

constexpr const Screen& screenOf(const ScreenId id) { return screens[static_cast<std::size_t>(id)]; }
constexpr std::int64_t mapxOf(const ScreenId id) { return screenOf(id).mapx; }
constexpr std::int64_t mapgoOf(const ScreenId id) { return screenOf(id).mapgo; }
constexpr std::string_view labelOf(const ScreenId id) { return screenOf(id).label; }
constexpr std::string_view musicOf(const ScreenId id) { return screenOf(id).music; }
constexpr int pageOf(const ScreenId id) { return screenOf(id).page; }

// The routed screen for a `mapgo`, if there is one.
constexpr std::optional<ScreenId> routedScreen(const std::int64_t mapgo) {
    for (const Screen& s : screens)
        if (s.mapgo != 0 && s.mapgo == mapgo) return s.id;
    return std::nullopt;
}

// Whether `mapx` says this screen is on show.
constexpr bool onScreen(const std::int64_t mapx, const ScreenId id) { return mapx == mapxOf(id); }
// Whether `mapx` says one of these screens is on show.
constexpr bool onAnyScreen(const std::int64_t mapx, const std::initializer_list<ScreenId> ids) {
    for (const ScreenId id : ids)
        if (onScreen(mapx, id)) return true;
    return false;
}

}  // namespace kl
