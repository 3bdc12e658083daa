#pragma once
// Getting a harness game onto the studio the way a player does: the title,
// the creation screen, then the bottom bar's studio button.
#include <cstdint>
#include <string>

#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {

// Puts the game on tutorial `step` and lets the overlay show it.
inline void showStep(GameHarness& h, const std::int64_t step) {
    h.gs().tutorial = step;
    h.tick();
}

// The studio through the creation screen's studio button, at tutorial `step`
// (22: finished). The fade has uncovered the screen when this returns.
inline void enterStudio(GameHarness& h, const std::int64_t step = 22) {
    enterCreation(h);
    showStep(h, step);
    h.tick(kFadeSettleTicks);
    h.tap("bottombar/studiobt");
    settle(h, 4);
}

// A layout through the chooser, as a player picks it; the next tick draws it.
inline void chooseLayout(GameHarness& h, const std::string& button) {
    h.tap("topbar/scenebt");
    h.tap("scenex/" + button);
    h.tick();
}

inline std::string place(const std::int64_t p) { return "studio/changebt" + std::to_string(p); }
inline std::string pickButton(const std::int64_t n) { return "leftbar/slotbt" + std::to_string(n) + "a"; }

// Slot `slot` into place `p` through a pick and a place tap, drawn by the
// next tick. A slot standing elsewhere leaves its place first.
inline void placeSlotIn(GameHarness& h, const std::int64_t slot, const std::int64_t p) {
    for (std::int64_t q = 1; q <= 6; ++q)
        if (h.gs().studioslot[q] == slot) h.gs().studioslot[q] = 0;
    h.gs().updatechar = 2;
    h.tick();
    h.tap(pickButton(slot));
    h.tap(place(p));
    h.tick();
}

inline std::string holder(const std::int64_t p) { return "studio/char" + std::to_string(p); }
inline std::string poser(const std::int64_t p, const std::string& control) {
    return "studio/poser" + std::to_string(p) + "/" + control;
}

}  // namespace kl
