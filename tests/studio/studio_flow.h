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
inline std::string holder(const std::int64_t p) { return "studio/char" + std::to_string(p); }
inline std::string poser(const std::int64_t p, const std::string& control) {
    return "studio/poser" + std::to_string(p) + "/" + control;
}

}  // namespace kl
