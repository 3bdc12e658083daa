/*
 * Dresses figure clips by moving them to the frames that a character's values name. resolveFigure
 * first brings a slot, the opponent, the import buffer or a given look into one FigureValues, so
 * the drawing code does not depend on where a figure came from. dressFigure draws the whole figure
 * with its pets and bubbles, while dressHead and drawSlotStrip draw portraits through the same
 * head code. Game state is only read here, and a part has to be on its own frame before the clips
 * inside it are touched.
 */
#include "figure_renderer.h"

#include <array>

#include "platform/clip.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace kl {

namespace {

FigureValues fromSlot(const GameState& gs, const std::int64_t n) {
    const CharacterSlot c = readSlot(gs, n);
    FigureValues v;
    v.name = c.namex;
    v.heightx = c.heightx;
    v.pose = c.pose;
    v.pet = c.pet;
    v.placement = c.peton;
    v.skincolor = c.skincolor;
    v.hair = c.hair;
    v.haircolor = c.haircolor;
    v.eyes = c.eyes;
    v.eyescolor = c.eyescolor;
    v.eyescolorx = c.eyescolorx;
    v.weapon = c.weapon;
    v.weaponcolor = c.weaponcolor;
    v.weaponx = c.weaponx;
    v.weaponxcolor = c.weaponxcolor;
    v.armor = c.armor;
    v.armorcolor = c.armorcolor;
    v.cape = c.cape;
    v.capecolor = c.capecolor;
    v.capex = c.capex;
    v.capexcolor = c.capexcolor;
    v.hat = c.hat;
    v.hatcolor = c.hatcolor;
    v.hatx = c.hatx;
    v.hatxcolor = c.hatxcolor;
    v.shades = c.shades;
    v.shadescolor = c.shadescolor;
    v.shadesx = c.shadesx;
    v.shadesxcolor = c.shadesxcolor;
    v.mouth = c.mouth;
    v.blush = c.blush;
    v.eyebrows = c.eyebrows;
    v.eyebrowon = c.eyebrowon;
    v.eyebrowonx = c.eyebrowonx;
    return v;
}

FigureValues fromLook(const CharacterLook& l) {
    FigureValues v;
    v.name = l.na;
    v.heightx = l.he;
    v.pose = l.po;
    v.pet = l.pe;
    v.placement = l.ps;
    v.skincolor = l.sk;
    v.hair = l.hz;
    v.haircolor = l.hx;
    // One shape serves both eyes, with ec and eb as their colours. Weapons, capes, hats and shades
    // pair differently: the a value goes with c and the b value with d, as in wa with wc and wb
    // with wd.
    v.eyes = l.ey;
    v.eyescolor = l.ec;
    v.eyescolorx = l.eb;
    v.weapon = l.wa;
    v.weaponcolor = l.wc;
    v.weaponx = l.wb;
    v.weaponxcolor = l.wd;
    v.armor = l.ar;
    v.armorcolor = l.ac;
    v.cape = l.ca;
    v.capecolor = l.cc;
    v.capex = l.cb;
    v.capexcolor = l.cd;
    v.hat = l.ha;
    v.hatcolor = l.hc;
    v.hatx = l.hb;
    v.hatxcolor = l.hd;
    v.shades = l.sa;
    v.shadescolor = l.sc;
    v.shadesx = l.sb;
    v.shadesxcolor = l.sd;
    v.mouth = l.mo;
    v.blush = l.bl;
    v.eyebrows = l.br;
    v.eyebrowon = l.ba;
    v.eyebrowonx = l.bb;
    return v;
}

// The import buffer has no pet and no placement; the import preview draws no pet.
FigureValues fromImport(const GameState& gs) {
    // pet and placement keep the defaults of FigureValues. PetRule::None reads neither of them, so
    // that is the rule to draw an import with.
    FigureValues v;
    v.name = gs.xnamex;
    v.heightx = gs.xheightx;
    v.pose = gs.xpose;
    v.skincolor = gs.xskincolor;
    v.hair = gs.xhair;
    v.haircolor = gs.xhaircolor;
    v.eyes = gs.xeyes;
    v.eyescolor = gs.xeyescolor;
    v.eyescolorx = gs.xeyescolorx;
    v.weapon = gs.xweapon;
    v.weaponcolor = gs.xweaponcolor;
    v.weaponx = gs.xweaponx;
    v.weaponxcolor = gs.xweaponxcolor;
    v.armor = gs.xarmor;
    v.armorcolor = gs.xarmorcolor;
    v.cape = gs.xcape;
    v.capecolor = gs.xcapecolor;
    v.capex = gs.xcapex;
    v.capexcolor = gs.xcapexcolor;
    v.hat = gs.xhat;
    v.hatcolor = gs.xhatcolor;
    v.hatx = gs.xhatx;
    v.hatxcolor = gs.xhatxcolor;
    v.shades = gs.xshades;
    v.shadescolor = gs.xshadescolor;
    v.shadesx = gs.xshadesx;
    v.shadesxcolor = gs.xshadesxcolor;
    v.mouth = gs.xmouth;
    v.blush = gs.xblush;
    v.eyebrows = gs.xeyebrows;
    v.eyebrowon = gs.xeyebrowon;
    v.eyebrowonx = gs.xeyebrowonx;
    return v;
}

// Frame numbers come from saved and downloaded data; the runtime brings them
// inside the timeline, we only keep them inside int.
int frameOf(const std::int64_t v) {
    // Both limits fit a 32-bit int, so 5,000,000,000 becomes 1,000,000,000 instead of losing its
    // high bits in the cast. Zero and small negative numbers pass through to the clip unchanged.
    constexpr std::int64_t lo = -1'000'000'000, hi = 1'000'000'000;
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

void show(Clip& c, const std::int64_t v) { c.gotoAndStop(frameOf(v)); }

// The part moves first, because the colour child is then looked up on the frame now shown. The
// other way round would colour the child of the frame being left.
void showColoured(Clip& part, const std::int64_t v, const char* colour, const std::int64_t c) {
    show(part, v);
    show(part.child(colour), c);
}

// The head rows: the same for a full figure and for a portrait.
void dressHeadParts(Clip& head, Clip& backhair, const FigureValues& v) {
    Clip& hair = head.child("hair");
    showColoured(hair, v.hair, "hairc", v.haircolor);
    // The back hair is passed in on its own as it sits beside the head, not inside it. It takes
    // the same frame and colour as the front, so the two match.
    showColoured(backhair, v.hair, "hairc", v.haircolor);

    showColoured(head.child("eye1"), v.eyes, "eyec", v.eyescolor);
    showColoured(head.child("eye2"), v.eyes, "eyec", v.eyescolorx);
    show(head.child("skinc"), v.skincolor);

    showColoured(head.child("hat"), v.hat, "hatc", v.hatcolor);
    showColoured(head.child("hat2"), v.hatx, "hatc", v.hatxcolor);
    showColoured(head.child("shades"), v.shades, "shadesc", v.shadescolor);
    showColoured(head.child("shades2"), v.shadesx, "shadesc", v.shadesxcolor);
    show(head.child("mouth"), v.mouth);
    show(head.child("blush"), v.blush);

    // The eyebrows have no colour of their own: they wear the hair colour.
    Clip& brow1 = head.child("eyebrow1");
    Clip& brow2 = head.child("eyebrow2");
    showColoured(brow1, v.eyebrows, "eyec", v.haircolor);
    showColoured(brow2, v.eyebrows, "eyec", v.haircolor);
    brow1.visible = v.eyebrowon == 1;
    brow2.visible = v.eyebrowonx == 1;
}

constexpr std::array<const char*, 11> kClothesParts = {"shoulder", "hand",         "body",     "belt",
                                                       "backbelt", "backshoulder", "backhand", "thigh",
                                                       "foot",     "backthigh",    "backfoot"};
// The clothes parts without belt and backbelt, which get no skin colour. A name added here needs a
// skinc child on its part.
constexpr std::array<const char*, 9> kSkinParts = {"hand",         "shoulder", "body",      "thigh",   "foot",
                                                   "backshoulder", "backhand", "backthigh", "backfoot"};

void dressBody(Clip& body, const FigureValues& v) {
    dressHeadParts(body.child("head"), body.child("backhair"), v);
    for (const char* name : kClothesParts) showColoured(body.child(name), v.armor, "armorc", v.armorcolor);
    // Runs after the armour, since each part has to be on its armour frame before its skinc is
    // looked up.
    for (const char* name : kSkinParts) show(body.child(name).child("skinc"), v.skincolor);
    showColoured(body.child("weapon"), v.weapon, "sword", v.weaponcolor);
    showColoured(body.child("weaponx"), v.weaponx, "sword", v.weaponxcolor);
    showColoured(body.child("cape"), v.cape, "capec", v.capecolor);
    showColoured(body.child("cape2"), v.capex, "capec", v.capexcolor);
}

struct PetVisibility {
    bool pet, backpet, midpet, body;
};

// What the placement shows under the slot and look rules; nullptr: unchanged.
const PetVisibility* placementVisibility(const PetRule rule, const std::int64_t placement) {
    static constexpr std::array<PetVisibility, 4> slotRule = {{
        {true, false, false, true},   // 1 front pet with the body
        {false, true, false, true},   // 2 back pet with the body
        {false, false, false, true},  // 3 no pet
        {false, false, true, false},  // 4 the pet alone in place of the body
    }};
    // The look's 4 is the front pet alone, not midpet.
    static constexpr PetVisibility lookAlone = {true, false, false, false};
    // A placement of 0 or 5 has no row, and applyPetRule then leaves all four clips as they were.
    if (placement < 1 || placement > 4) return nullptr;
    if (rule == PetRule::Look && placement == 4) return &lookAlone;
    return &slotRule[static_cast<std::size_t>(placement - 1)];
}

void applyPetRule(Clip& holder, Clip& body, const PetRule rule, const std::int64_t placement) {
    Clip& pet = holder.child("pet");
    Clip& backpet = holder.child("backpet");
    Clip& midpet = holder.child("midpet");
    PetVisibility vis{};
    switch (rule) {
        case PetRule::Slot:
        case PetRule::Look: {
            const PetVisibility* p = placementVisibility(rule, placement);
            if (!p) return;
            vis = *p;
            break;
        }
        case PetRule::Title:
            // The title has two pictures: midpet alone for 4 and the body alone for everything
            // else, so 1 and 2 show no pet and a value out of range still gives a figure.
            vis = placement == 4 ? PetVisibility{false, false, true, false} : PetVisibility{false, false, false, true};
            break;
        case PetRule::None:
            // The body's visibility is not touched by this rule, so it stays as the clip has it.
            pet.visible = backpet.visible = midpet.visible = false;
            return;
    }
    pet.visible = vis.pet;
    backpet.visible = vis.backpet;
    midpet.visible = vis.midpet;
    body.visible = vis.body;
}

void setBubbles(Clip& holder, Clip& body, const BubbleMode mode, const PetRule rule, const std::string& name) {
    switch (mode) {
        case BubbleMode::Hidden: {
            body.child("chatx").visible = false;
            for (const char* p : {"pet", "backpet", "midpet"}) {
                Clip& pet = holder.child(p);
                pet.child("chatx").visible = false;
                // The title shows only midpet, so only its marker is hidden there.
                if (rule != PetRule::Title || pet.name() == "midpet") pet.child("chatorigin").visible = false;
            }
            return;
        }
        case BubbleMode::Preview: {
            Clip& chat = body.child("chatx");
            // Only the inner chatx is hidden; the outer one is left as it is, since it carries the
            // name tag.
            chat.child("chatx").visible = false;
            Clip& tag = chat.child("namex");
            tag.child("namex").text = name;
            tag.child("namex2").text = name;
            return;
        }
        // The studio's bubbles stay exactly as they are found.
        case BubbleMode::Studio:
            return;
    }
}

}  // namespace

FigureValues resolveFigure(const GameState& gs, const FigureSource& source) {
    // source.slot counts for Kind::Slot alone and source.look for Kind::Look alone; the opponent
    // and the import come from the game state.
    switch (source.kind) {
        case FigureSource::Kind::Slot:
            return fromSlot(gs, source.slot);
        case FigureSource::Kind::Opponent:
            return fromLook(opponentLook(gs));
        case FigureSource::Kind::Import:
            return fromImport(gs);
        case FigureSource::Kind::Look:
            return fromLook(source.look);
    }
    return {};
}

void dressFigure(Game& game, Clip& holder, const FigureSource& source, const FigureOptions& options) {
    const FigureValues v = resolveFigure(game.state(), source);

    // Height and pose first, so the parts are dressed on the frames shown.
    show(holder, v.heightx);
    // Taken after the height move, so this is the char of the frame now shown.
    Clip& body = holder.child("char");
    setBubbles(holder, body, options.bubbles, options.pet, v.name);
    // Another pose mode keeps the frame the body is on, and the parts are dressed there.
    if (options.pose == PoseMode::Set) show(body, v.pose);

    switch (options.pet) {
        case PetRule::Slot:
        case PetRule::Look:
            // All three pet clips get the frame, though a placement shows at most one of them, so
            // the visibility step alone decides which pet is seen.
            for (const char* p : {"pet", "backpet", "midpet"}) show(holder.child(p), v.pet);
            break;
        case PetRule::Title:
            show(holder.child("midpet"), v.pet);
            break;
        case PetRule::None:
            break;
    }
    applyPetRule(holder, body, options.pet, v.placement);

    dressBody(body, v);
}

// Touches no pose, pet or bubble, so a source whose placement is 4 still gets its head dressed
// here.
void dressHead(Game& game, Clip& portrait, const FigureSource& source) {
    const FigureValues v = resolveFigure(game.state(), source);
    dressHeadParts(portrait.child("head"), portrait.child("backhair"), v);
}

void drawSlotStrip(Game& game, Clip& leftbar) {
    const GameState& gs = game.state();
    // Built once, on the first call, so the strip makes no name strings per frame. Index 0 stays
    // empty to let slot n use names[n], and the table ends at slot 12, so kSlotCount must not pass
    // that.
    static const std::array<std::string, 13> names = [] {
        std::array<std::string, 13> n;
        for (int i = 1; i <= 12; ++i) n[static_cast<std::size_t>(i)] = "slot" + std::to_string(i);
        return n;
    }();
    for (std::int64_t n = 1; n <= kSlotCount; ++n) {
        Clip& portrait = leftbar.child(names[static_cast<std::size_t>(n)]);
        const FigureValues v = fromSlot(gs, n);
        Clip& head = portrait.child("head");
        Clip& backhair = portrait.child("backhair");
        Clip& pet = portrait.child("pet");
        const bool alone = v.placement == 4;
        // Placement 4 swaps the head and back hair for the pet; the portrait shows one or the
        // other, not both.
        head.visible = backhair.visible = !alone;
        pet.visible = alone;
        // The pet's frame can wait until it is shown, as this line then runs in the same pass.
        if (alone) show(pet, v.pet);
        // Dressed also while hidden, so it is right the moment it shows again.
        dressHeadParts(head, backhair, v);
    }
}

}  // namespace kl
