/*
 * Turns the two JSON texts into checked tables of presets and thumbnails, and rolls random looks.
 * A text goes through parse for its row list, then each row has its index read and its duplicates,
 * column names and values checked before it joins the table. Any breach ends in fail, which
 * throws, so a caller gets both tables complete or none. The lookups then search the finished
 * vectors, while rollRandomLook needs no table, only the number source passed to it.
 */
#include "editor/preset_table.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/base/content_file.h"

namespace kl {

namespace {

using nlohmann::json;

// Serves as the list of accepted names only. Values are read through lookFields(), so a column
// added here alone would be accepted in the file but never stored.
constexpr std::array<std::string_view, 31> kPresetColumns{
    "na", "he", "sk", "hz", "hx", "ey", "ec", "eb", "wa", "wc", "wb", "wd", "ar", "ac", "ca", "cc",
    "cb", "cd", "ha", "hc", "hb", "hd", "sa", "sc", "sb", "sd", "mo", "bl", "br", "ba", "bb"};

// Builds the column name from the member's own spelling, so renaming a PresetThumb member also
// renames the column the JSON must have.
#define KL_THUMB(n) \
    { #n, &PresetThumb::n }
struct ThumbColumn {
    std::string_view name;
    std::int64_t PresetThumb::*field;
};
constexpr std::array<ThumbColumn, 17> kThumbColumns{{
    KL_THUMB(skin),
    KL_THUMB(hair),
    KL_THUMB(haircolor),
    KL_THUMB(eye1),
    KL_THUMB(eye2),
    KL_THUMB(eye1colour),
    KL_THUMB(eye2colour),
    KL_THUMB(hat),
    KL_THUMB(hatcolour),
    KL_THUMB(accessory),
    KL_THUMB(accessorycolour),
    KL_THUMB(mouth),
    KL_THUMB(blush),
    KL_THUMB(eyebrows),
    KL_THUMB(eyebrow1shown),
    KL_THUMB(eyebrow2shown),
    KL_THUMB(eyebrowcolour),
}};
#undef KL_THUMB

// Derived from kThumbColumns so that the names checkKeys accepts and the members the row loop
// fills cannot drift apart.
const std::array<std::string_view, 17> kThumbNames = [] {
    std::array<std::string_view, 17> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kThumbColumns[i].name;
    return names;
}();

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error("presets: " + why); }

// Library errors are rethrown as the std::runtime_error the header promises. The fail inside the
// try is not a json::exception, so it passes the catch unchanged.
json parse(const std::string_view text, const char* what) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array())
            fail(std::string(what) + ": no \"rows\" list");
        return doc["rows"];
    } catch (const json::exception& e) {
        fail(std::string(what) + ": " + e.what());
    }
}

PresetIndex readIndex(const json& row, const std::string& where) {
    PresetIndex i;
    for (auto [key, field] : {std::pair{"set", &PresetIndex::set}, std::pair{"page", &PresetIndex::page},
                              std::pair{"button", &PresetIndex::button}}) {
        // The contains test must come first, because operator[] on a const json does not tolerate
        // a missing key. A value written as 2.0 counts as a float and is refused.
        if (!row.contains(key) || !row[key].is_number_integer()) fail(where + ": no whole-number " + key);
        i.*field = row[key].get<int>();
    }
    if (i.set < 1 || i.set > kPresetSets || i.page < 1 || i.page > kPresetPages || i.button < 1 ||
        i.button > kPresetButtons)
        fail(where + ": index outside set 1-2, page 1-2, button 1-20");
    return i;
}

// Catches misspelt columns, which would otherwise go unnoticed as extras. The three index keys are
// allowed here because neither column list holds them.
void checkKeys(const json& row, const std::string& where, const auto& columns) {
    for (const auto& [key, _] : row.items()) {
        const bool known = key == "set" || key == "page" || key == "button" ||
                           std::find(columns.begin(), columns.end(), key) != columns.end();
        if (!known) fail(where + ": unknown column " + key);
    }
}

std::int64_t wholeNumber(const json& row, const std::string& where, const std::string_view column) {
    const std::string key(column);
    if (!row.contains(key)) fail(where + ": missing " + key);
    if (!row[key].is_number_integer()) fail(where + ": " + key + " is not a whole number");
    return row[key].get<std::int64_t>();
}

// Packs the index into one number without collisions, since page stays below 10 and button below
// 100: set 2, page 1, button 7 gives 2107.
int indexKey(const PresetIndex& i) { return (i.set * 10 + i.page) * 100 + i.button; }

void checkUnique(std::set<int>& seen, const PresetIndex& i, const std::string& where) {
    if (!seen.insert(indexKey(i)).second) fail(where + ": a second row for this button");
}

// Both ends are included. With lo 3 and hi 80 there are 78 values: a draw of 0.5 gives 3 + 39 =
// 42, and the largest draw below 1 gives 80. Negative draws count as 0 and give lo.
std::int64_t roll(const std::function<double()>& unit, const std::int64_t lo, const std::int64_t hi) {
    // A real of exactly 1 (which some generators can round to) stays on the range.
    const double r = std::min(unit(), std::nextafter(1.0, 0.0));
    return lo + static_cast<std::int64_t>(std::floor(std::max(r, 0.0) * static_cast<double>(hi - lo + 1)));
}

}  // namespace

const std::array<std::string_view, 31>& presetColumns() { return kPresetColumns; }
const std::array<std::string_view, 17>& presetThumbColumns() { return kThumbNames; }

// The pointer leads into the vector, so it lasts only until presets is changed or destroyed. In
// parsed tables a random button gives null, as no row may claim it.
const FixedPreset* PresetTables::preset(const PresetIndex& i) const {
    const auto it = std::find_if(presets.begin(), presets.end(), [&i](const FixedPreset& p) { return p.index == i; });
    return it == presets.end() ? nullptr : &*it;
}

const PresetThumb* PresetTables::thumb(const PresetIndex& i) const {
    const auto it = std::find_if(thumbs.begin(), thumbs.end(), [&i](const PresetThumb& t) { return t.index == i; });
    return it == thumbs.end() ? nullptr : &*it;
}

PresetTables parsePresetTables(const std::string_view presetsJson, const std::string_view thumbsJson) {
    PresetTables out;
    const json presets = parse(presetsJson, "preset table");
    std::set<int> seen;
    for (std::size_t n = 0; n < presets.size(); ++n) {
        const json& row = presets[n];
        const std::string where = "preset row " + std::to_string(n + 1);
        if (!row.is_object()) fail(where + " is not an object");
        FixedPreset p;
        p.index = readIndex(row, where);
        if (isRandomButton(p.index)) fail(where + ": the random button has no fixed preset");
        checkUnique(seen, p.index, where);
        checkKeys(row, where, kPresetColumns);
        if (!row.contains("na") || !row["na"].is_string()) fail(where + ": na is not a text");
        p.look.na = row["na"].get<std::string>();
        // The comparison relies on the order of SlotAttr: attributes after eyebrowonx keep their
        // defaults and need no column. A field added before it becomes required in each row and
        // must also be listed in kPresetColumns.
        for (const LookField& f : lookFields())
            if (f.field && f.attr <= SlotAttr::eyebrowonx) p.look.*f.field = wholeNumber(row, where, f.name);
        out.presets.push_back(std::move(p));
    }
    // 2 * 2 * 20 - 2 = 78, leaving out one random button per set. As the rows are already in range
    // and unique, the right count proves that no button lacks a preset.
    constexpr std::size_t kFixed = kPresetSets * kPresetPages * kPresetButtons - kPresetSets;
    if (out.presets.size() != kFixed)
        fail("expected " + std::to_string(kFixed) + " fixed presets, found " + std::to_string(out.presets.size()));

    const json thumbs = parse(thumbsJson, "thumbnail table");
    // Thumbnails use the same index keys as presets, so without this reset they would be reported
    // as duplicates.
    seen.clear();
    for (std::size_t n = 0; n < thumbs.size(); ++n) {
        const json& row = thumbs[n];
        const std::string where = "thumbnail row " + std::to_string(n + 1);
        if (!row.is_object()) fail(where + " is not an object");
        PresetThumb t;
        t.index = readIndex(row, where);
        checkUnique(seen, t.index, where);
        checkKeys(row, where, kThumbNames);
        for (const ThumbColumn& c : kThumbColumns) t.*c.field = wholeNumber(row, where, c.name);
        out.thumbs.push_back(t);
    }
    // Nothing is subtracted here: the random buttons have thumbnails too, making 80.
    constexpr std::size_t kAll = kPresetSets * kPresetPages * kPresetButtons;
    if (out.thumbs.size() != kAll)
        fail("expected " + std::to_string(kAll) + " thumbnail rows, found " + std::to_string(out.thumbs.size()));
    return out;
}

PresetTables loadPresetTables(const std::string& assetsDir) {
    return parsePresetTables(readContentFile(assetsDir + "/presets.json"),
                             readContentFile(assetsDir + "/preset_thumbs.json"));
}

// Either set takes eighteen draws, one per roll, so reordering the rolls changes the look a given
// number sequence produces. Any set other than 2 gets the ranges of set 1.
CharacterLook rollRandomLook(const int set, const std::function<double()>& unit) {
    const bool second = set == 2;
    CharacterLook look;
    // Drawn once and written to both ec and eb below, so the two always match in a rolled look.
    const std::int64_t sameeyecol = roll(unit, 1, 12);
    look.he = roll(unit, 1, 5);
    look.sk = roll(unit, 1, 10);
    // Only the chosen branch draws. A draw of 0.5 gives 103 + 29 = 132 for set 2 and 42 for set 1.
    look.hz = second ? roll(unit, 103, 160) : roll(unit, 3, 80);
    look.hx = roll(unit, 1, 12);
    look.ey = roll(unit, 3, 84);
    look.ec = look.eb = sameeyecol;
    look.wa = roll(unit, 2, 29);
    look.wc = roll(unit, 1, 6);
    look.wb = 2;
    look.wd = 1;
    look.ar = second ? roll(unit, 102, 142) : roll(unit, 2, 53);
    look.ac = roll(unit, 1, 3);
    look.ca = roll(unit, 2, 50);
    look.cc = roll(unit, 1, 4);
    look.cb = 2;
    look.cd = 1;
    look.ha = roll(unit, 2, 82);
    look.hc = roll(unit, 1, 4);
    look.hb = 2;
    look.hd = 1;
    look.sa = roll(unit, 2, 39);
    look.sc = roll(unit, 1, 4);
    look.sb = 2;
    look.sd = 1;
    look.mo = roll(unit, 1, 20);
    look.bl = second ? 4 : 1;
    look.br = roll(unit, 1, 7);
    look.ba = look.bb = 1;
    return look;
}

}  // namespace kl
