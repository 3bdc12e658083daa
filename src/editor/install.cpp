/*
 * Puts the editor's state on the game and fills its preset tables before registering the panel's
 * and the numbers sheet's frame scripts.
 */
#include "editor/install.h"

#include "editor/editor_panel.h"
#include "editor/editor_state.h"
#include "editor/name_entry.h"
#include "editor/numbers_sheet.h"
#include "game/game.h"

namespace kl {

void installEditor(Game& game) {
    EditorState& state = game.installModule<EditorState>();
    state.tables = loadPresetTables(game.options().assetsDir);
    game.installModule<NameEntry>();
    installEditorPanel(game);
    installNumbersSheet(game);
}

}  // namespace kl
