#pragma once
// The FigureRenderer: draws characters by choosing frames of the figure's
// part clips (and of their colour children) and by showing or hiding clips.
// Nothing is painted by code and nothing is validated: a value is the frame
// number of the clip it drives and reaches the clip as it stands (the runtime
// brings frames outside the timeline inside it).
//
// The art it addresses (assets/catalogue/figure.json):
//   FigureHolder   frames 1-5 = heights; children `char` (class `template`,
//                  the body clip), `pet`, `backpet`, `midpet` (PetPicture)
//   template       frames 1-128 poses, later frames the battle animations;
//                  children `head`, `backhair`, the eleven clothes parts,
//                  `weapon`, `weaponx`, `cape`, `cape2`, the bubble holder `chatx`
//   head           `hair`, `eye1`, `eye2`, `eyebrow1`, `eyebrow2`, `mouth`,
//                  `blush`, `hat`, `hat2`, `shades`, `shades2`, `skinc`
//   HeadPortrait   `head`, `backhair` (strip portraits also hold a PetPicture `pet`)
//   PetPicture     frame N = pet N; children `chatx` (bubble holder), `chatorigin`
//   BubbleHolder   `chatx` (the bubble, frames = styles, text field `chatx`) and
//                  `namex` (name tag, text fields `namex` and `namex2`)
//
// The renderer keeps no state; every call sets all the clips of its kind again.
#include <cstdint>
#include <string>

#include "rules/character_slot.h"

namespace kl {

class Game;
class Clip;

// Where the values of a dressing come from.
struct FigureSource {
    enum class Kind {
        Slot,      // CharacterSlot `slot`: members attribute + slot (hair3 ...)
        Opponent,  // the opponent look on show: members na, he, sk ... ps
        Import,    // the import buffer: xnamex, xheightx ... (no pet, no placement)
        Look,      // a CharacterLook value held by the caller (preset thumbnails)
    };
    Kind kind = Kind::Slot;
    std::int64_t slot = 1;  // Kind::Slot; a slot outside 1..12 reads as zeros
    CharacterLook look;     // Kind::Look

    static FigureSource fromSlot(std::int64_t n) { return {Kind::Slot, n, {}}; }
    static FigureSource opponent() { return {Kind::Opponent, 0, {}}; }
    static FigureSource importBuffer() { return {Kind::Import, 0, {}}; }
    static FigureSource fromLook(const CharacterLook& l) { return {Kind::Look, 0, l}; }
};

// Whether the body clip is sent to frame `pose`.
enum class PoseMode {
    Set,   // the body goes to and stops at frame `pose`
    Kept,  // the body's frame is left alone (battle: an attack goes on playing)
};

// Which of the holder's pet clips and the body show, by the placement value.
enum class PetRule {
    Slot,   // peton: 1 pet+body, 2 backpet+body, 3 body, 4 midpet alone; else unchanged
    Look,   // ps: 1-3 as Slot, 4 the front pet alone; else unchanged
    Title,  // peton 4: midpet alone; anything else: body alone. Only midpet gets the pet frame
    None,   // all three pets hidden, no pet frame set, body visibility unchanged
};

// What happens to the bubble holders of the body and of the pet clips.
enum class BubbleMode {
    Hidden,   // body's chatx and each pet clip's chatx and chatorigin hidden
    Preview,  // body's chatx keeps its visibility, its bubble is hidden, both name
              // fields show the character's name; pet bubble holders left alone
    Studio,   // left alone: the studio's redraw sets bubbles and name tags itself
};

struct FigureOptions {
    PoseMode pose = PoseMode::Set;
    PetRule pet = PetRule::Slot;
    BubbleMode bubbles = BubbleMode::Hidden;
};

// Dresses a full figure into `holder` (a FigureHolder): bubbles, height, pose,
// pet frames, pet rule, then every part and colour.
void dressFigure(Game& game, Clip& holder, const FigureSource& source, const FigureOptions& options);

// Dresses the head rows only into `portrait` (a HeadPortrait, or any clip that
// holds `head` and `backhair`). Height, pose, clothes, weapons, capes and pets
// are not touched.
void dressHead(Game& game, Clip& portrait, const FigureSource& source);

// The SlotStrip: portraits `slot1`..`slot12` of `leftbar`, each dressed from its
// slot; placement 4 shows the portrait's pet instead of the head and back hair.
// The portraits' own visibility is never set (the lag option hides them).
// The creation loop calls this every frame on the creation, studio and stage
// info screens; a portrait is dressed when its slot changed or the screen was
// entered (the strip's clips are found once per entry).
void drawSlotStrip(Game& game, Clip& leftbar);

// The values of one dressing, resolved from a source as a slot record: a look
// fills the attributes its values map onto (`ps` goes into `peton`, which the
// pet rule reads), the import buffer leaves `pet` and `peton` at 0.
CharacterSlot resolveFigure(const GameState& gs, const FigureSource& source);

}  // namespace kl
