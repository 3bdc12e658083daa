#pragma once
// Small helpers that the studio screen and its panels share.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

// "poser" 3 "/arrows" gives "poser3/arrows".
inline std::string numbered(const char* prefix, const std::int64_t n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}

// Every studio control and panel clicks on the screen channel.
inline void click(Game& game) { game.sound().click(ClickChannel::Screen); }

// A panel that opens over the studio: view mode 3 and frame 2 of its clip.
inline void openPanel(Game& game, const char* panel) {
    game.state().hider = 3;
    game.mainMovie().child(panel).gotoAndStop(2);
}

// A panel that closes: frame 1 and the normal view.
inline void closePanel(Game& game, Clip& panel) {
    panel.gotoAndStop(1);
    game.state().hider = 1;
}

}  // namespace kl
