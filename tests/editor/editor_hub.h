#pragma once
// The creation screen past the tutorial, with the editor panel at hand: how
// the editor's tests start.
#include <string>

#include "editor/editor_panel.h"
#include "rules/game_state.h"
#include "support/shell_flow.h"

namespace kl {

inline const std::string kScreenClick = "sound myChannel4 clicksfx 1";

struct EditorHub {
    GameHarness h;
    explicit EditorHub(const std::uint32_t seed = 7) : h(OsKind::Desktop, seed) {
        enterCreation(h);
        h.gs().tutorial = 22;
        h.tick();
        h.sounds();
    }
    GameState& gs() { return h.gs(); }
    Clip& panel() { return h.clip("char"); }
    Clip& at(const std::string& path) { return h.clip("char/" + path); }
    // A marker's frame, 0 for its frame "none".
    int marker(const std::string& name) {
        Clip& m = at(name);
        return m.label() == "none" ? 0 : m.frame();
    }
};

}  // namespace kl
