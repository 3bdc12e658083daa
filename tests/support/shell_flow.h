#pragma once
// Getting a harness game onto a screen the way a player would: through the
// title's start tap, or through a control's fade to a routed screen.
#include <cstdint>

#include "game/router.h"
#include "support/game_harness.h"

namespace kl {

// Ticks the fade's uncovering out, so that the blocker lets taps through again.
inline constexpr int kFadeSettleTicks = 20;

inline void settle(GameHarness& h, std::int64_t mapx) {
    for (int i = 0; i < 80 && h.gs().mapx != mapx; ++i) h.tick();
    h.tick(kFadeSettleTicks);
}

// The title, then the creation screen by its start tap.
inline void enterCreation(GameHarness& h) {
    h.skipSplash();
    h.tap("touchx");
    settle(h, 3);
}

// A routed screen (`mapgo`), entered through the fade; waits for `mapx`.
inline void enterScreen(GameHarness& h, std::int64_t mapgo, std::int64_t mapx) {
    goToScreen(h.game(), mapgo);
    settle(h, mapx);
}

}  // namespace kl
