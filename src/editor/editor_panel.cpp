#include "editor_panel.h"

#include "shell/game.h"

namespace kl {

void installEditorPanel(Game& game) { (void)game; }

}  // namespace kl
