#include "editor_panel.h"
#include "shell/screens.h"

namespace kl {

void installEditor(Game& game) { installEditorPanel(game); }

}  // namespace kl
