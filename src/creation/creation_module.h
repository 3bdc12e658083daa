#pragma once
namespace kl {
class Game;
void installFigureBody(Game& game);      // the body clip's attack frames
void installCreationScreen(Game& game);  // "play", its controls and loopccca
}  // namespace kl
