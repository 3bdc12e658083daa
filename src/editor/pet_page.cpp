// The pet page (panel frame 17): beyond the engine's cells, marker and
// placements, a lock over every pet the player does not own, cells that
// choose only owned pets, and one button per page.
#include "editor/cell_names.h"
#include "editor/pages.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr int kPetCells = 20;
constexpr std::int64_t kPetPages = 6;
constexpr int kLockShown = 1;
constexpr int kLockGone = 2;
constexpr auto kPageButtons = numberedNames<"petpagebt", kPetPages>;
constexpr auto kLocks = numberedNames<"lockx", kPetCells>;

// Pet N on the shown page; 0 when the counter names no page.
std::int64_t petOnCell(const GameState& gs, const int cell) {
    if (gs.petpage < 1 || gs.petpage > kPetPages) return 0;
    return cell + kPetCells * (gs.petpage - 1);
}

bool owned(const GameState& gs, const std::int64_t pet) { return gs.cN.contains(pet) && gs.cN[pet] >= 0; }

}  // namespace

void petEntry(Game& game, Clip& panel) {
    for (std::int64_t n = 1; n <= kPetPages; ++n)
        wirePageControl(game, panel.child(kPageButtons[static_cast<std::size_t>(n - 1)]), [&panel, n](Game& g) {
            g.state().petpage = n;
            panel.child("petthingy").gotoAndStop(n);
        });
}

void petPress(Game& game, Clip&, const int button) {
    GameState& gs = game.state();
    const std::int64_t pet = petOnCell(gs, button);
    // A locked pet is not chosen, but the press still redraws.
    if (owned(gs, pet)) gs.pet[gs.slot] = pet;
    gs.updatechar = 2;
}

void petDraw(Game& game, Clip& panel) {
    const GameState& gs = game.state();
    for (int k = 1; k <= kPetCells; ++k) {
        const std::int64_t pet = petOnCell(gs, k);
        if (pet == 0) return;
        panel.child(kLocks[static_cast<std::size_t>(k - 1)]).gotoAndStop(owned(gs, pet) ? kLockGone : kLockShown);
    }
}

}  // namespace kl
