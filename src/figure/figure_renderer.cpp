#include "figure/figure_renderer.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "figure/install.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// A look's values go into the attributes they map onto.
CharacterSlot fromLook(const CharacterLook& look) {
    CharacterSlot c;
    c.namex = look.na;
    for (const LookField& f : lookFields())
        if (f.field) c.*slotAttribute(f.attr).field = look.*f.field;
    return c;
}

// The import buffer has no pet and no placement; the import preview draws no pet.
CharacterSlot fromImport(const GameState& gs) {
    CharacterSlot c;
    c.namex = gs.xnamex;
    for (const SlotAttribute& a : slotAttributes())
        if (a.importMember) c.*a.field = gs.*a.importMember;
    return c;
}

// Frame numbers come from saved and downloaded data; the runtime brings them
// inside the timeline.
void show(Clip& c, const std::int64_t v) { c.gotoAndStop(v); }

void showColoured(Clip& part, const std::int64_t v, const char* colour, const std::int64_t c) {
    show(part, v);
    show(part.child(colour), c);
}

// The head rows: the same for a full figure and for a portrait.
void dressHeadParts(Clip& head, Clip& backhair, const CharacterSlot& v) {
    showColoured(head.child("hair"), v.hair, "hairc", v.haircolor);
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
constexpr std::array<const char*, 9> kSkinParts = {"hand",         "shoulder", "body",      "thigh",   "foot",
                                                   "backshoulder", "backhand", "backthigh", "backfoot"};

void dressBody(Clip& body, const CharacterSlot& v) {
    dressHeadParts(body.child("head"), body.child("backhair"), v);
    for (const char* name : kClothesParts) showColoured(body.child(name), v.armor, "armorc", v.armorcolor);
    for (const char* name : kSkinParts) show(body.child(name).child("skinc"), v.skincolor);
    showColoured(body.child("weapon"), v.weapon, "sword", v.weaponcolor);
    showColoured(body.child("weaponx"), v.weaponx, "sword", v.weaponxcolor);
    showColoured(body.child("cape"), v.cape, "capec", v.capecolor);
    showColoured(body.child("cape2"), v.capex, "capec", v.capexcolor);
}

// What a dressing does to the holder's three pet clips and the body.
struct PetVisibility {
    bool pet, backpet, midpet;
    std::optional<bool> body;  // nullopt: the body keeps its visibility
};

// nullopt: a placement outside 1..4 leaves all four as the last dressing left them.
std::optional<PetVisibility> petVisibility(const PetRule rule, const std::int64_t placement) {
    static constexpr std::array<PetVisibility, 4> placed = {{
        {true, false, false, true},   // 1 front pet with the body
        {false, true, false, true},   // 2 back pet with the body
        {false, false, false, true},  // 3 no pet
        {false, false, true, false},  // 4 the pet alone in place of the body
    }};
    switch (rule) {
        case PetRule::Slot:
        case PetRule::Look:
            if (placement < 1 || placement > 4) return std::nullopt;
            // The look's 4 is the front pet alone, not midpet.
            if (rule == PetRule::Look && placement == 4) return PetVisibility{true, false, false, false};
            return placed[static_cast<std::size_t>(placement - 1)];
        case PetRule::Title:
            return placement == 4 ? placed[3] : placed[2];
        case PetRule::None:
            return PetVisibility{false, false, false, std::nullopt};
    }
    return std::nullopt;
}

constexpr std::array<const char*, 3> kPetClips = {"pet", "backpet", "midpet"};

// The pet clips that take the pet frame: the title dresses only midpet.
std::span<const char* const> petFrameClips(const PetRule rule) {
    switch (rule) {
        case PetRule::Title:
            return std::span(kPetClips).subspan(2);
        case PetRule::None:
            return {};
        case PetRule::Slot:
        case PetRule::Look:
            break;
    }
    return kPetClips;
}

// Pet frames first, then what the placement shows.
void dressPets(Clip& holder, Clip& body, const PetRule rule, const CharacterSlot& v) {
    for (const char* name : petFrameClips(rule)) show(holder.child(name), v.pet);
    const std::optional<PetVisibility> vis = petVisibility(rule, v.peton);
    if (!vis) return;
    holder.child("pet").visible = vis->pet;
    holder.child("backpet").visible = vis->backpet;
    holder.child("midpet").visible = vis->midpet;
    if (vis->body) body.visible = *vis->body;
}

void setBubbles(Clip& holder, Clip& body, const BubbleMode mode, const PetRule rule, const std::string& name) {
    switch (mode) {
        case BubbleMode::Hidden:
            body.child("chatx").visible = false;
            for (const char* p : kPetClips) holder.child(p).child("chatx").visible = false;
            // The title shows only midpet, so only its marker is hidden there.
            for (const char* p : rule == PetRule::Title ? petFrameClips(rule) : std::span(kPetClips))
                holder.child(p).child("chatorigin").visible = false;
            return;
        case BubbleMode::Preview: {
            Clip& chat = body.child("chatx");
            chat.child("chatx").visible = false;
            Clip& tag = chat.child("namex");
            tag.child("namex").text = name;
            tag.child("namex2").text = name;
            return;
        }
        case BubbleMode::Studio:
            return;
    }
}

}  // namespace

CharacterSlot resolveFigure(const GameState& gs, const FigureSource& source) {
    switch (source.kind) {
        case FigureSource::Kind::Slot:
            return readSlot(gs, source.slot);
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
    const CharacterSlot v = resolveFigure(game.state(), source);
    Clip& body = holder.child("char");
    setBubbles(holder, body, options.bubbles, options.pet, v.namex);
    // Height, pose and pets first, so the parts are dressed on the frames shown.
    show(holder, v.heightx);
    if (options.pose == PoseMode::Set) show(body, v.pose);
    dressPets(holder, body, options.pet, v);
    dressBody(body, v);
}

void dressHead(Game& game, Clip& portrait, const FigureSource& source) {
    dressHeadParts(portrait.child("head"), portrait.child("backhair"), resolveFigure(game.state(), source));
}

namespace {

// A slot's values as the portrait shows them (the name is not shown), read
// without copying anything onto the heap.
using SlotFingerprint = std::array<std::int64_t, kSlotAttrCount>;

SlotFingerprint fingerprintOf(const GameState& gs, const std::int64_t slot) {
    SlotFingerprint f{};
    std::size_t i = 0;
    for (const SlotAttribute& a : slotAttributes()) f[i++] = a.member ? (gs.*a.member)[slot] : 0;
    return f;
}

// The strip's clips, found once per entry of a screen that shows it.
struct StripClips {
    struct Portrait {
        Clip* head;
        Clip* backhair;
        Clip* pet;
    };
    Clip& leftbar;
    std::array<Portrait, static_cast<std::size_t>(kSlotCount)> portraits;
};

StripClips findStrip(Clip& leftbar) {
    StripClips c{leftbar, {}};
    for (std::size_t i = 0; i < c.portraits.size(); ++i) {
        Clip& portrait = leftbar.child("slot" + std::to_string(i + 1));
        c.portraits[i] = {&portrait.child("head"), &portrait.child("backhair"), &portrait.child("pet")};
    }
    return c;
}

// What each portrait was last dressed with, so a frame where no slot changed
// dresses nothing; a new entry dresses every portrait afresh.
struct SlotStripState {
    EntryClips<StripClips> clips;
    std::array<std::optional<SlotFingerprint>, static_cast<std::size_t>(kSlotCount)> dressed;
};

}  // namespace

void installSlotStrip(Game& game) { game.installModule<SlotStripState>(); }

void drawSlotStrip(Game& game, Clip& leftbar) {
    const GameState& gs = game.state();
    SlotStripState& strip = game.module<SlotStripState>();
    const auto find = [&strip, &leftbar] {
        strip.dressed.fill(std::nullopt);
        return findStrip(leftbar);
    };
    StripClips* clips = &strip.clips.get(game, find);
    if (&clips->leftbar != &leftbar) clips = &strip.clips.bind(game, find);
    for (std::int64_t n = 1; n <= kSlotCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (!changed(strip.dressed[i], fingerprintOf(gs, n))) continue;
        const StripClips::Portrait& portrait = clips->portraits[i];
        const CharacterSlot v = readSlot(gs, n);
        const bool alone = v.peton == 4;
        portrait.head->visible = portrait.backhair->visible = !alone;
        portrait.pet->visible = alone;
        if (alone) show(*portrait.pet, v.pet);
        // Dressed also while hidden, so it is right the moment it shows again.
        dressHeadParts(*portrait.head, *portrait.backhair, v);
    }
}

}  // namespace kl
