/*
 * Shows, hides and arms the numbered slots of the left bar and records which one the player chose.
 */
#include "game/slot_bar.h"

#include <string>

#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"

namespace kl {

void showSlotPortraits(Clip& leftbar, const bool shown) {
    for (std::int64_t n = 1; n <= kSlotCount; ++n) leftbar.child("slot" + std::to_string(n)).visible = shown;
}

void applyLagToSlotPortraits(Game& game, Clip& leftbar) {
    // This only hides: with `lag` at anything but 2 the portraits keep whatever visibility they
    // had.
    if (game.state().lag == 2) showSlotPortraits(leftbar, false);
}

void armSlotButtons(Clip& leftbar, const std::string_view suffix, const std::string_view handlerSuffix,
                    std::function<void(std::int64_t)> press) {
    for (std::int64_t n = 1; n <= kSlotCount; ++n) {
        const std::string number = "slotbt" + std::to_string(n);
        Clip& button = leftbar.child(number + std::string(suffix));
        button.visible = true;
        button.mouseEnabled = true;
        // Each handler keeps its own copy of `press` and `n`, so it outlives this call; anything
        // `press` captures by reference must live as long.
        button.onRelease([press, n](Clip&) { press(n); }, number + std::string(handlerSuffix));
    }
}

void chooseSlot(Game& game, const std::int64_t n) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.slot = n;
    gs.updatechar = 2;
}

}  // namespace kl
