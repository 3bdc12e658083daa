#pragma once
// The thirty scene layouts: five variants for each number of places from one
// to six. Layout S is frame S of the scene clip `studio`; choosing it puts
// characters 1 to A in places 1 to A with the facings of its row.
#include <array>
#include <cstdint>
#include <string>

namespace kl {

struct GameState;

inline constexpr std::int64_t kStudioPlaces = 6;
inline constexpr std::int64_t kStudioSlots = 12;
inline constexpr std::int64_t kStudioLayoutCount = 30;

// A facing that a choice leaves as it was.
inline constexpr std::int64_t kFacingKept = 0;

struct StudioLayout {
    std::int64_t scene;    // `studioscene`, the frame of `studio`
    std::int64_t places;   // `studioamount`
    std::int64_t variant;  // 1-5 within its number of places
    // `charflip1`-`charflip6`: 1 as drawn, 2 mirrored, kFacingKept beyond the places.
    std::array<std::int64_t, kStudioPlaces> flips;
};

// clang-format off
inline constexpr std::array<StudioLayout, kStudioLayoutCount> kStudioLayouts{{
    { 1, 1, 1, {1, 0, 0, 0, 0, 0}},
    { 2, 1, 2, {1, 0, 0, 0, 0, 0}},
    { 3, 1, 3, {2, 0, 0, 0, 0, 0}},
    { 4, 1, 4, {1, 0, 0, 0, 0, 0}},
    { 5, 1, 5, {2, 0, 0, 0, 0, 0}},
    { 6, 2, 1, {1, 2, 0, 0, 0, 0}},
    { 7, 2, 2, {1, 2, 0, 0, 0, 0}},
    { 8, 2, 3, {1, 2, 0, 0, 0, 0}},
    { 9, 2, 4, {1, 1, 0, 0, 0, 0}},
    {10, 2, 5, {1, 2, 0, 0, 0, 0}},
    {11, 3, 1, {1, 1, 2, 0, 0, 0}},
    {12, 3, 2, {2, 1, 1, 0, 0, 0}},
    {13, 3, 3, {1, 1, 2, 0, 0, 0}},
    {14, 3, 4, {1, 2, 2, 0, 0, 0}},
    {15, 3, 5, {2, 1, 1, 0, 0, 0}},
    {16, 4, 1, {1, 1, 2, 2, 0, 0}},
    {17, 4, 2, {1, 1, 2, 2, 0, 0}},
    {18, 4, 3, {1, 1, 2, 2, 0, 0}},
    {19, 4, 4, {1, 2, 2, 2, 0, 0}},
    {20, 4, 5, {1, 2, 1, 2, 0, 0}},
    {21, 5, 1, {1, 1, 1, 1, 1, 0}},
    {22, 5, 2, {1, 1, 1, 2, 2, 0}},
    {23, 5, 3, {1, 1, 1, 2, 2, 0}},
    {24, 5, 4, {1, 1, 2, 2, 2, 0}},
    {25, 5, 5, {1, 1, 1, 1, 1, 0}},
    {26, 6, 1, {1, 1, 1, 1, 1, 1}},
    {27, 6, 2, {1, 2, 1, 2, 1, 2}},
    {28, 6, 3, {1, 1, 1, 2, 2, 2}},
    {29, 6, 4, {1, 1, 2, 2, 2, 2}},
    {30, 6, 5, {1, 1, 1, 2, 2, 1}},
}};
// clang-format on

// The last layout, the tutorial's.
inline constexpr const StudioLayout& kSixPlaceLayout = kStudioLayouts[kStudioLayoutCount - 1];

// Its chooser button: "amountbt" and the number of places written `variant`
// times (`amountbt333` is layout 13).
inline std::string layoutButtonName(const StudioLayout& layout) {
    return "amountbt" + std::string(static_cast<std::size_t>(layout.variant), static_cast<char>('0' + layout.places));
}

// The horizontal scale of the placed figures: one and two places share
// `scale1`, then one member per number of places up to `scale5` for six.
// A stored number of places outside 1-6 takes the nearest end.
double placeScale(const GameState& gs, std::int64_t places);

// The horizontal scales the entry sets, `scale1`-`scale5`.
inline constexpr std::array<double, 5> kPlaceScales{1.279, 1.256, 1.182, 1.089, 1.044};

}  // namespace kl
