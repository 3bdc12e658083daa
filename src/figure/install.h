#pragma once
// The figure: the body clip's attack frames and the slot strip's memory.
namespace kl {
class Game;
void installFigureBody(Game& game);  // the body clip's attack frames
void installSlotStrip(Game& game);   // the strip's memory of what it dressed
}  // namespace kl
