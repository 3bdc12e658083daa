#pragma once
namespace kl {
class Game;
void installEditorPanel(Game& game);
}  // namespace kl
