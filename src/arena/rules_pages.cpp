// The rules pages `infoyo` (class `infopagees`) of the stage info: frame 1
// closed, frames 2-4 the rules of arenas 1-3, each with its close button.
#include <array>
#include <string>
#include <string_view>

#include "arena/arena_screens.h"
#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"

namespace kl {

namespace {

struct RulesPage {
    int frame;
    std::string_view close;
};

constexpr std::array<RulesPage, 3> kRulesPages{{{2, "closebt"}, {3, "closebta"}, {4, "closebtb"}}};

}  // namespace

void installRulesPages(Game& game) {
    for (const RulesPage& page : kRulesPages)
        game.stage().onFrame("infopagees", page.frame, [&game, &page](Clip& pages, int) {
            pages.child(page.close)
                .onRelease(
                    [&game, &pages](Clip&) {
                        game.sound().click(ClickChannel::Screen);
                        pages.gotoAndStop(1);
                    },
                    std::string(page.close) + "x");
        });
}

}  // namespace kl
