/*
 * Moves a character's values between four forms: the slot families of GameState, the CharacterSlot
 * value, the short-named look values and the import buffer. Two constant tables of member pointers
 * drive the copying, so a loop over rows stands in for naming each attribute. The name is text,
 * its rows hold null pointers, and each copying function therefore handles it by hand before its
 * loop. Functions that change the current slot finish by setting `updatechar` to 2, and the import
 * also sets `savegame`. Default characters are checked strictly while parsing, before they can
 * reach the game state.
 */
#include "rules/character_slot.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/content_file.h"

namespace kl {
namespace {

// No ranges at all, so `contains` answers false for every number; `freeText` is what marks the
// attribute as unrestricted.
constexpr EditorDomain text() { return {true, 0, {}}; }
// The second pair, 0 to -1, is an empty range that fills the array; with a count of 1 it is not
// scanned.
constexpr EditorDomain range(std::int64_t lo, std::int64_t hi) { return {false, 1, {{{lo, hi}, {0, -1}}}}; }
// Two ranges leave a gap between them: hair takes 2-100 and 102-168, so 101 is outside its domain.
constexpr EditorDomain ranges(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) {
    return {false, 2, {{{lo1, hi1}, {lo2, hi2}}}};
}

// One attribute name yields the text, the enumerator and three member pointers; `hair` also gives
// `&GameState::xhair`. A name that differs in one of these places fails to compile.
#define KL_ATTR(n, dom) \
    SlotAttribute { #n, SlotAttr::n, dom, &GameState::n, &CharacterSlot::n, &GameState::x##n }
// The null import pointer makes `applyImport` pass over the row, so the slot keeps the value it
// had.
#define KL_ATTR_NO_IMPORT(n, dom) \
    SlotAttribute { #n, SlotAttr::n, dom, &GameState::n, &CharacterSlot::n, nullptr }

// Rows must stand in the order of SlotAttr, because `slotAttribute` uses the enumerator as the
// index. The compiler doesn't check this: swapped rows would send values to the wrong attribute,
// and a forgotten one would leave an empty row at the end.
const std::array<SlotAttribute, kSlotAttrCount> kAttributes{{
    {"namex", SlotAttr::namex, text(), nullptr, nullptr, nullptr},
    KL_ATTR(heightx, range(1, 5)),
    KL_ATTR(skincolor, range(1, 20)),
    KL_ATTR(hair, ranges(2, 100, 102, 168)),
    KL_ATTR(haircolor, range(1, 12)),
    KL_ATTR(eyes, range(1, 112)),
    KL_ATTR(eyescolor, range(1, 12)),
    KL_ATTR(eyescolorx, range(1, 12)),
    KL_ATTR(weapon, range(2, 97)),
    KL_ATTR(weaponcolor, range(1, 6)),
    KL_ATTR(weaponx, range(2, 97)),
    KL_ATTR(weaponxcolor, range(1, 6)),
    KL_ATTR(armor, ranges(2, 81, 102, 165)),
    KL_ATTR(armorcolor, range(1, 3)),
    KL_ATTR(cape, range(2, 80)),
    KL_ATTR(capecolor, range(1, 4)),
    KL_ATTR(capex, range(2, 80)),
    KL_ATTR(capexcolor, range(1, 4)),
    KL_ATTR(hat, range(2, 117)),
    KL_ATTR(hatcolor, range(1, 4)),
    KL_ATTR(hatx, range(2, 117)),
    KL_ATTR(hatxcolor, range(1, 4)),
    KL_ATTR(shades, range(2, 61)),
    KL_ATTR(shadescolor, range(1, 4)),
    KL_ATTR(shadesx, range(2, 61)),
    KL_ATTR(shadesxcolor, range(1, 4)),
    KL_ATTR(mouth, range(1, 80)),
    KL_ATTR(blush, range(1, 4)),
    KL_ATTR(eyebrows, range(1, 7)),
    KL_ATTR(eyebrowon, range(1, 2)),
    KL_ATTR(eyebrowonx, range(1, 2)),
    KL_ATTR(pose, range(1, 128)),
    KL_ATTR(wallpaper, range(1, 161)),
    KL_ATTR_NO_IMPORT(pet, range(1, 120)),  // the editor also wants the pet owned
    KL_ATTR(rarity, range(1, 6)),
    KL_ATTR(element, range(1, 6)),
    KL_ATTR_NO_IMPORT(peton, range(1, 4)),
}};
#undef KL_ATTR
#undef KL_ATTR_NO_IMPORT

// The short name must exist in both CharacterLook and GameState; the second argument ties it to
// the slot attribute.
#define KL_LOOK(n, a) \
    LookField { #n, SlotAttr::a, &CharacterLook::n, &GameState::n }

// Each row carries its attribute, so copying into a slot doesn't depend on a look value's position
// matching SlotAttr: `pe` follows `po` here, while wallpaper lies between pose and pet there.
const std::array<LookField, 34> kLookFields{{
    {"na", SlotAttr::namex, nullptr, nullptr},
    KL_LOOK(he, heightx),
    KL_LOOK(sk, skincolor),
    KL_LOOK(hz, hair),
    KL_LOOK(hx, haircolor),
    KL_LOOK(ey, eyes),
    KL_LOOK(ec, eyescolor),
    KL_LOOK(eb, eyescolorx),
    KL_LOOK(wa, weapon),
    KL_LOOK(wc, weaponcolor),
    KL_LOOK(wb, weaponx),
    KL_LOOK(wd, weaponxcolor),
    KL_LOOK(ar, armor),
    KL_LOOK(ac, armorcolor),
    KL_LOOK(ca, cape),
    KL_LOOK(cc, capecolor),
    KL_LOOK(cb, capex),
    KL_LOOK(cd, capexcolor),
    KL_LOOK(ha, hat),
    KL_LOOK(hc, hatcolor),
    KL_LOOK(hb, hatx),
    KL_LOOK(hd, hatxcolor),
    KL_LOOK(sa, shades),
    KL_LOOK(sc, shadescolor),
    KL_LOOK(sb, shadesx),
    KL_LOOK(sd, shadesxcolor),
    KL_LOOK(mo, mouth),
    KL_LOOK(bl, blush),
    KL_LOOK(br, eyebrows),
    KL_LOOK(ba, eyebrowon),
    KL_LOOK(bb, eyebrowonx),
    KL_LOOK(po, pose),
    KL_LOOK(pe, pet),
    KL_LOOK(ps, peton),
}};
#undef KL_LOOK

// Relies on enumerator order: pose, wallpaper, pet and the rest come after eyebrowonx and are
// excluded. Moving an enumerator across that border changes what the look copies write.
bool isLookPart(const SlotAttr a) { return a <= SlotAttr::eyebrowonx; }

// Copies the look values of namex (when withName) .. eyebrowonx into the slot.
void copyLookParts(GameState& gs, const CharacterLook& look, const bool withName) {
    const std::int64_t slot = gs.slot;
    if (withName) gs.namex[slot] = look.na;
    // The null test skips `na`, and the part test drops `po`, `pe` and `ps`. What remains has a
    // slot family, since namex alone lacks one. Pose is left for the callers to set.
    for (const LookField& f : kLookFields)
        if (f.field && isLookPart(f.attr)) (gs.*slotAttribute(f.attr).member)[slot] = look.*f.field;
}

}  // namespace

// Both ends of a range count as inside. Free text has no ranges and gives false, so look at
// `freeText` before asking.
bool EditorDomain::contains(const std::int64_t v) const {
    for (int i = 0; i < rangeCount; ++i)
        if (v >= ranges[static_cast<std::size_t>(i)].lo && v <= ranges[static_cast<std::size_t>(i)].hi) return true;
    return false;
}

const std::array<SlotAttribute, kSlotAttrCount>& slotAttributes() { return kAttributes; }

// The index isn't checked, so the argument must be one of the named enumerators.
const SlotAttribute& slotAttribute(const SlotAttr a) { return kAttributes[static_cast<std::size_t>(a)]; }

CharacterSlot readSlot(const GameState& gs, const std::int64_t slot) {
    CharacterSlot c;
    c.namex = gs.namex[slot];
    // Both pointers come from the same row, which keeps this loop and the one in `writeSlot` exact
    // inverses.
    for (const SlotAttribute& a : kAttributes)
        if (a.member) c.*a.field = (gs.*a.member)[slot];
    return c;
}

void writeSlot(GameState& gs, const std::int64_t slot, const CharacterSlot& c) {
    gs.namex[slot] = c.namex;
    for (const SlotAttribute& a : kAttributes)
        if (a.member) (gs.*a.member)[slot] = c.*a.field;
}

// `fail` always throws, so each line may rely on the checks above it. Values are checked for type
// only, not against the editor's domains.
DefaultCharacters parseDefaultCharacters(const std::string_view jsonText) {
    const auto fail = [](const std::string& why) { throw std::runtime_error("default characters: " + why); };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        fail(e.what());
    }
    // The order matters: `contains` runs before the indexing, which on a non-const document would
    // insert a null for a missing key.
    if (!doc.is_object() || !doc.contains("characters") || !doc["characters"].is_array())
        fail("no \"characters\" list");
    const auto& list = doc["characters"];
    if (list.size() != static_cast<std::size_t>(kSlotCount))
        fail("expected 12 characters, found " + std::to_string(list.size()));

    DefaultCharacters out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = "character " + std::to_string(i + 1);
        if (!entry.is_object()) fail(where + " is not an object");
        // Unknown keys are sought before missing ones, so a misspelt attribute is reported under
        // the spelling found in the content.
        for (const auto& [key, _] : entry.items()) {
            bool known = false;
            for (const SlotAttribute& a : kAttributes) known = known || a.name == key;
            if (!known) fail(where + ": unknown attribute " + key);
        }
        for (const SlotAttribute& a : kAttributes) {
            const std::string name(a.name);
            if (!entry.contains(name)) fail(where + ": missing " + name);
            const auto& v = entry[name];
            if (!a.field) {
                if (!v.is_string()) fail(where + ": " + name + " is not a text");
                out[i].namex = v.get<std::string>();
            } else {
                // A number written as 3.0 is parsed as floating point and is refused here, even
                // though its value is whole.
                if (!v.is_number_integer()) fail(where + ": " + name + " is not a whole number");
                out[i].*a.field = v.get<std::int64_t>();
            }
        }
    }
    return out;
}

DefaultCharacters loadDefaultCharacters(const std::string& assetsDir) {
    const std::string path = assetsDir + "/characters.json";
    std::string text;
    try {
        text = readContentFile(path);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("default characters: ") + e.what());
    }
    // Stands outside the try block because parse errors already carry the "default characters: "
    // prefix and would otherwise get it twice.
    return parseDefaultCharacters(text);
}

void applyDefaultCharacters(GameState& gs, const DefaultCharacters& chars) {
    // Slots count from 1 and the array from 0: the first character goes to slot 1, the twelfth to
    // slot 12.
    for (std::int64_t s = 1; s <= kSlotCount; ++s) writeSlot(gs, s, chars[static_cast<std::size_t>(s - 1)]);
}

const std::array<LookField, 34>& lookFields() { return kLookFields; }

CharacterLook opponentLook(const GameState& gs) {
    CharacterLook look;
    look.na = gs.na;
    for (const LookField& f : kLookFields)
        if (f.field) look.*f.field = gs.*f.opponent;
    return look;
}

// The inverse of `opponentLook`: reading the look back gives an equal value. It requests no redraw
// itself.
void setOpponentLook(GameState& gs, const CharacterLook& look) {
    gs.na = look.na;
    for (const LookField& f : kLookFields)
        if (f.field) gs.*f.opponent = look.*f.field;
}

void copyOpponentToSlot(GameState& gs) {
    const CharacterLook look = opponentLook(gs);
    copyLookParts(gs, look, true);
    // `copyLookParts` stops at eyebrowonx, so the pose needs its own line.
    gs.pose[gs.slot] = look.po;
    gs.updatechar = 2;
}

void applyPreset(GameState& gs, const CharacterLook& working) {
    copyLookParts(gs, working, true);
    gs.pose[gs.slot] = 1;
    gs.updatechar = 2;
}

// The drawn look's name and pose are ignored: the slot keeps its name and the pose becomes 1.
void applyRandomPreset(GameState& gs, const CharacterLook& drawn) {
    copyLookParts(gs, drawn, false);
    gs.pose[gs.slot] = 1;
    gs.updatechar = 2;
}

void applyImport(GameState& gs) {
    const std::int64_t slot = gs.slot;
    gs.namex[slot] = gs.xnamex;
    // Rows with an import pointer also have a slot family, so testing the one pointer is enough.
    // Values are copied as they are, without a domain check.
    for (const SlotAttribute& a : kAttributes)
        if (a.importMember) (gs.*a.member)[slot] = gs.*a.importMember;
    gs.updatechar = 2;
    gs.savegame = 2;
}

}  // namespace kl
