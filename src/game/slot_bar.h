#pragma once
// The left bar's twelve character slots, as the creation screen, the studio
// and the stage info show them: the portraits and the buttons over them.
#include <cstdint>
#include <functional>
#include <string_view>

namespace kl {

class Clip;
class Game;

// The portraits `slot1`-`slot12`; the lag reducer spares only their display,
// the strip is still dressed every frame.
void showSlotPortraits(Clip& leftbar, bool shown);
// Hidden while the lag reducer is on, as every screen with the bar enters.
void applyLagToSlotPortraits(Game& game, Clip& leftbar);

// Shows and arms the buttons `slotbt<n><suffix>`; a release runs `press(n)`
// under the handler `slotbt<n><handlerSuffix>`.
void armSlotButtons(Clip& leftbar, std::string_view suffix, std::string_view handlerSuffix,
                    std::function<void(std::int64_t)> press);

// A slot button of the creation screen or the stage info: the click, then
// slot n chosen and the screen asked to redraw.
void chooseSlot(Game& game, std::int64_t n);

}  // namespace kl
