#pragma once
// A harness game on the pet screen, reached as a player reaches it: the
// title, the creation screen, then the router.
#include <string>
#include <vector>

#include "game/screen_table.h"
#include "rules/level_table.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {

inline const std::string kScreenClick = "sound myChannel4 clicksfx 1";

struct PetScreenFlow {
    GameHarness h;

    PetScreenFlow() {
        enterCreation(h);
        h.gs().tutorial = 22;
        enterPets();
    }
    GameState& gs() { return h.gs(); }
    void enterPets() {
        enterScreen(h, mapgoOf(ScreenId::Pets), mapxOf(ScreenId::Pets));
        h.sounds();
    }
    // The player's experience at the start of `level`, and the two passes
    // of the level loop that follow a request.
    void reachLevel(const std::int64_t level) {
        gs().xp = kLevelTable.playerRow(level).xphigh;
        gs().updatelevel = 3;
        h.tick(2);
    }
    std::string text(const std::string& path) { return h.clip(path).text; }
    std::vector<std::string> clicks(const std::size_t n) { return std::vector<std::string>(n, kScreenClick); }
};

}  // namespace kl
