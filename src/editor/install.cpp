#include "editor/editor_panel.h"
#include "editor/editor_state.h"
#include "shell/game.h"
#include "shell/screens.h"

namespace kl {

void installEditor(Game& game) {
    EditorState& state = game.installModule<EditorState>();
    state.tables = loadPresetTables(game.options().assetsDir);
    installEditorPanel(game);
}

}  // namespace kl
