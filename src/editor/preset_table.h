#pragma once
// The presets page's content and rules, apart from any clip: the 78 fixed
// presets (`PresetTable`), the 80 thumbnail heads (`PresetThumbTable`), both
// read from assets/, and the random look of the first button.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/character_slot.h"

namespace kl {

inline constexpr int kPresetSets = 2;
inline constexpr int kPresetPages = 2;
inline constexpr int kPresetButtons = 20;

// Where a button stands: set 1-2, page 1-2, button 1-20.
struct PresetIndex {
    int set = 1, page = 1, button = 1;
    bool operator==(const PresetIndex&) const = default;
};
// Button 1 on page 1 of either set rolls a random look.
constexpr bool isRandomButton(const PresetIndex& i) { return i.page == 1 && i.button == 1; }

struct FixedPreset {
    PresetIndex index;
    CharacterLook look;  // na .. bb; po, pe and ps stay at their defaults
};

// The seventeen values of one thumbnail head, in the order they are set.
struct PresetThumb {
    PresetIndex index;
    std::int64_t skin = 1, hair = 1, haircolor = 1, eye1 = 1, eye2 = 1, eye1colour = 1, eye2colour = 1, hat = 1,
                 hatcolour = 1, accessory = 1, accessorycolour = 1, mouth = 1, blush = 1, eyebrows = 1,
                 eyebrow1shown = 1, eyebrow2shown = 1, eyebrowcolour = 1;
};

struct PresetTables {
    std::vector<FixedPreset> presets;
    std::vector<PresetThumb> thumbs;
    const FixedPreset* preset(const PresetIndex& i) const;
    const PresetThumb* thumb(const PresetIndex& i) const;
};

// The column names of the files, in order.
const std::array<std::string_view, 31>& presetColumns();
const std::array<std::string_view, 17>& presetThumbColumns();

// Throw std::runtime_error naming the problem: a row missing, twice, out of
// the index, a column missing, unknown or of the wrong kind.
PresetTables parsePresetTables(std::string_view presetsJson, std::string_view thumbsJson);
PresetTables loadPresetTables(const std::string& assetsDir);

// The random look of set 1 or 2, every roll M + floor(r * K) over its range
// M..M+K-1 with r from `unit` in [0, 1): first the shared eye colour, then
// the attributes in the order they are written.
CharacterLook rollRandomLook(int set, const std::function<double()>& unit);

}  // namespace kl
