#pragma once
namespace kl {
class Game;
void installCreationScreen(Game& game);  // "play", its controls and loopccca
}  // namespace kl
