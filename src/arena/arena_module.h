#pragma once
// The arena screens' own state on Game: the opponents of the ladder, read
// once per run.
#include <memory>

#include "rules/opponent_table.h"

namespace kl {

struct ArenaModule {
    std::shared_ptr<const OpponentTable> opponents;
};

}  // namespace kl
