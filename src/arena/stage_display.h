#pragma once
// The drawing half of the stage info loop's pass: both boxes, the stage,
// the reward, the ring, the name plates and both fighters, from the values
// the pass has just worked out and the opponent look it has just filled.

namespace kl {

class Clip;
class Game;

void drawStageInfo(Game& game, Clip& main);

}  // namespace kl
