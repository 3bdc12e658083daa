#pragma once
// The part-number sheet `numbers` (class `proofilenumbers`) on the creation
// screen: frame 1 closed, frame 2 lists 34 values of the selected character
// as plain numbers.
namespace kl {

class Game;

inline constexpr const char* kNumbersSheetClass = "proofilenumbers";

void installNumbersSheet(Game& game);

}  // namespace kl
