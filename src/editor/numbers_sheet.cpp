#include "editor/numbers_sheet.h"

#include <array>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"

namespace kl {

namespace {

struct SheetField {
    std::string_view field;
    SlotFamily GameState::*attribute;
};

// In the order the sheet fills them; each field is named like its
// attribute, but for the wallpaper's.
constexpr std::array<SheetField, 34> kSheetFields{{
    {"heightx", &GameState::heightx},
    {"skincolor", &GameState::skincolor},
    {"hair", &GameState::hair},
    {"haircolor", &GameState::haircolor},
    {"eyes", &GameState::eyes},
    {"eyescolor", &GameState::eyescolor},
    {"eyescolorx", &GameState::eyescolorx},
    {"weapon", &GameState::weapon},
    {"weaponcolor", &GameState::weaponcolor},
    {"weaponx", &GameState::weaponx},
    {"weaponxcolor", &GameState::weaponxcolor},
    {"armor", &GameState::armor},
    {"armorcolor", &GameState::armorcolor},
    {"cape", &GameState::cape},
    {"capecolor", &GameState::capecolor},
    {"capex", &GameState::capex},
    {"capexcolor", &GameState::capexcolor},
    {"hat", &GameState::hat},
    {"hatcolor", &GameState::hatcolor},
    {"hatx", &GameState::hatx},
    {"hatxcolor", &GameState::hatxcolor},
    {"shades", &GameState::shades},
    {"shadescolor", &GameState::shadescolor},
    {"shadesx", &GameState::shadesx},
    {"shadesxcolor", &GameState::shadesxcolor},
    {"mouth", &GameState::mouth},
    {"blush", &GameState::blush},
    {"eyebrows", &GameState::eyebrows},
    {"eyebrowon", &GameState::eyebrowon},
    {"eyebrowonx", &GameState::eyebrowonx},
    {"pose", &GameState::pose},
    {"pet", &GameState::pet},
    {"peton", &GameState::peton},
    {"wp", &GameState::wallpaper},
}};

void openSheet(Game& game, Clip& sheet) {
    const GameState& gs = game.state();
    // Filled once on opening, from the slot selected now; not refreshed while open.
    for (const SheetField& f : kSheetFields) sheet.child(f.field).text = std::to_string((gs.*f.attribute)[gs.slot]);
    sheet.child("closebt").onRelease(
        [&game, &sheet](Clip&) {
            game.sound().click(ClickChannel::Screen);
            sheet.gotoAndStop(1);
        },
        "closebtx");
}

}  // namespace

void installNumbersSheet(Game& game) {
    // Frame 1 is closed and stops by its art; frame 2 fills and wires the sheet.
    game.stage().onFrame(kNumbersSheetClass, 2, [&game](Clip& sheet, int) { openSheet(game, sheet); });
}

}  // namespace kl
