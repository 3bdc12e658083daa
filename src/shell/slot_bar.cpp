/*
 * Shows, hides and arms the left bar's slots by building child names from the slot number, and
 * records a chosen slot in the game state.
 */
#include "shell/slot_bar.h"

#include <string>

#include "creation/character_slot.h"
#include "platform/clip.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/sound_bank.h"

namespace kl {

void showSlotPortraits(Clip& leftbar, const bool shown) {
    for (std::int64_t n = 1; n <= kSlotCount; ++n) leftbar.child("slot" + std::to_string(n)).visible = shown;
}

// Only hides: with `lag` at another value the portraits keep the visibility they had, so turning
// the reducer off needs its own call to show them.
void applyLagToSlotPortraits(Game& game, Clip& leftbar) {
    if (game.state().lag == 2) showSlotPortraits(leftbar, false);
}

void armSlotButtons(Clip& leftbar, const std::string_view suffix, const std::string_view handlerSuffix,
                    std::function<void(std::int64_t)> press) {
    // Each handler holds its own copy of `press` and of its number, so slotbt3 still passes 3
    // after the loop ends.
    for (std::int64_t n = 1; n <= kSlotCount; ++n) {
        const std::string number = "slotbt" + std::to_string(n);
        Clip& button = leftbar.child(number + std::string(suffix));
        button.visible = true;
        button.mouseEnabled = true;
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
