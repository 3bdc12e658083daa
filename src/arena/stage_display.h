#pragma once
// The drawing half of the stage info loop's pass: both boxes, the stage,
// the reward, the ring, the name plates and both fighters, from the values
// the pass has just worked out and the opponent look it has just filled.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/clip.h"

namespace kl {

class Game;

// A label and its twin (`hpx` and `hpx2`), which take the same text.
struct TextPair {
    TextPair(Clip& box, std::string_view name);
    void set(std::string_view text);
    Clip &label, &twin;
};

// Both boxes show a fighter's HP, attack and level.
struct FighterTexts {
    explicit FighterTexts(Clip& box);
    void set(std::int64_t hp, std::int64_t atk, std::int64_t level);
    TextPair hp, atk, level;
};

// The clips the pass draws, bound by the entry. They live while the main
// movie stays on the stage info's frames; the entry binds them again each time.
struct StageInfoClips {
    explicit StageInfoClips(Clip& main);
    std::weak_ptr<Clip> screen;  // `stageshow`: gone, so are the others
    Clip& locked;
    FighterTexts player;
    Clip &pet, &petlevel, &petxpbar, &xpbar, &xpleft;  // the rest of the player's box
    FighterTexts enemy;
    TextPair stage;
    Clip& rewardgem;
    TextPair reward, rewardxp;
    Clip &circle, &name1, &name2, &char1, &char2;
};

void drawStageInfo(Game& game, StageInfoClips& clips);

}  // namespace kl
