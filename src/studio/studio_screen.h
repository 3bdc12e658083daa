#pragma once
namespace kl {
class Game;
void installStudioScreen(Game& game);  // "studiogo", "studiochange" and the way back
}  // namespace kl
