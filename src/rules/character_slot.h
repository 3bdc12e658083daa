#pragma once
// The twelve characters. A slot's attributes live in GameState as families
// (gs.hair[3] is hair3); this file knows their stored order, the values the
// editor writes, the default characters and the short-named CharacterLook
// that opponents, presets and look copies deal in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/game_state.h"

namespace kl {

// The 37 attributes in stored order (the order of a slot's block of keys).
enum class SlotAttr : int {
    namex,
    heightx,
    skincolor,
    hair,
    haircolor,
    eyes,
    eyescolor,
    eyescolorx,
    weapon,
    weaponcolor,
    weaponx,
    weaponxcolor,
    armor,
    armorcolor,
    cape,
    capecolor,
    capex,
    capexcolor,
    hat,
    hatcolor,
    hatx,
    hatxcolor,
    shades,
    shadescolor,
    shadesx,
    shadesxcolor,
    mouth,
    blush,
    eyebrows,
    eyebrowon,
    eyebrowonx,
    pose,
    wallpaper,
    pet,
    rarity,
    element,
    peton,
};
inline constexpr int kSlotAttrCount = 37;
inline constexpr std::int64_t kSlotCount = 12;

// One character as a value (the default characters, a slot read whole).
struct CharacterSlot {
    std::string namex;
    std::int64_t heightx = 0, skincolor = 0, hair = 0, haircolor = 0, eyes = 0, eyescolor = 0, eyescolorx = 0,
                 weapon = 0, weaponcolor = 0, weaponx = 0, weaponxcolor = 0, armor = 0, armorcolor = 0, cape = 0,
                 capecolor = 0, capex = 0, capexcolor = 0, hat = 0, hatcolor = 0, hatx = 0, hatxcolor = 0, shades = 0,
                 shadescolor = 0, shadesx = 0, shadesxcolor = 0, mouth = 0, blush = 0, eyebrows = 0, eyebrowon = 0,
                 eyebrowonx = 0, pose = 0, wallpaper = 0, pet = 0, rarity = 0, element = 0, peton = 0;
    bool operator==(const CharacterSlot&) const = default;
};

// The values the editor's buttons write. Stored data may hold others, which
// every reader takes as they are; this is for checking content, not input.
struct ValueRange {
    std::int64_t lo, hi;
};
struct EditorDomain {
    bool freeText = false;  // namex: any text
    int rangeCount = 0;
    std::array<ValueRange, 2> ranges{};
    bool contains(std::int64_t v) const;
};

using SlotFamily = Family<std::int64_t, 12>;

struct SlotAttribute {
    std::string_view name;
    SlotAttr attr;
    EditorDomain domain;
    SlotFamily GameState::*member;          // nullptr for namex (a text family)
    std::int64_t CharacterSlot::*field;     // nullptr for namex
    std::int64_t GameState::*importMember;  // "x" + name; nullptr for namex, pet, peton
};

const std::array<SlotAttribute, kSlotAttrCount>& slotAttributes();
const SlotAttribute& slotAttribute(SlotAttr a);

// Whole-slot access; a slot outside 1..12 reads as empty and takes no write.
CharacterSlot readSlot(const GameState& gs, std::int64_t slot);
void writeSlot(GameState& gs, std::int64_t slot, const CharacterSlot& c);

// ---- Default characters (content: assets/characters.json)
using DefaultCharacters = std::array<CharacterSlot, kSlotCount>;

// Throws std::runtime_error naming the problem: not twelve characters, an
// attribute missing, unknown or of the wrong type.
DefaultCharacters parseDefaultCharacters(std::string_view jsonText);
DefaultCharacters loadDefaultCharacters(const std::string& assetsDir);

// Every attribute of every slot, as "loaddata" sets them before a load.
void applyDefaultCharacters(GameState& gs, const DefaultCharacters& chars);

// ---- CharacterLook: 34 short-named values, each mapped to one attribute
struct CharacterLook {
    std::string na = "Name";
    std::int64_t he = 1, sk = 1, hz = 1, hx = 1, ey = 1, ec = 1, eb = 1, wa = 1, wc = 1, wb = 1, wd = 1, ar = 1, ac = 1,
                 ca = 1, cc = 1, cb = 1, cd = 1, ha = 1, hc = 1, hb = 1, hd = 1, sa = 1, sc = 1, sb = 1, sd = 1, mo = 1,
                 bl = 1, br = 1, ba = 1, bb = 1, po = 1, pe = 1,
                 ps = 1;  // ps 4: the front pet alone (peton 4 is midpet)
    bool operator==(const CharacterLook&) const = default;
};

struct LookField {
    std::string_view name;
    SlotAttr attr;
    std::int64_t CharacterLook::*field;  // nullptr for na (a text)
    std::int64_t GameState::*opponent;   // the opponent on show; nullptr for na
};

// na, he, sk ... bb (the 31 that map onto namex .. eyebrowonx), po, pe, ps.
const std::array<LookField, 34>& lookFields();

// The opponent on show (members na .. ps of GameState), all 34 values.
CharacterLook opponentLook(const GameState& gs);
void setOpponentLook(GameState& gs, const CharacterLook& look);

// Look copies into slot `slot`. None writes pet or peton; each requests a redraw.
// Copy-opponent: namex .. eyebrowonx from na .. bb, pose from po. No save request.
void copyOpponentToSlot(GameState& gs);
// Preset apply: namex .. eyebrowonx from the working copy, pose 1.
void applyPreset(GameState& gs, const CharacterLook& working);
// Random preset: heightx .. eyebrowonx from the drawn look, pose 1, namex kept.
void applyRandomPreset(GameState& gs, const CharacterLook& drawn);
// Import apply: the 35 attributes but pet and peton from the import buffer
// (xnamex .. xelement), and a save request.
void applyImport(GameState& gs);

}  // namespace kl
