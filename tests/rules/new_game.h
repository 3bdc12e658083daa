#pragma once
// A new game as the title leaves it, without a running game: boot values,
// saved defaults (the lowest of each random range), the pet catalogue.
#include <cstdint>

#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/pet_catalogue.h"
#include "rules/saved_registry.h"

namespace kl {

inline GameState newGame() {
    GameState gs;
    applyBootDefaults(gs);
    applySavedDefaults(gs, loadDefaultCharacters(KL_ASSETS), [](std::int64_t lo, std::int64_t) { return lo; });
    applyPetCatalogue(gs, loadPetCatalogue(KL_ASSETS));
    return gs;
}

}  // namespace kl
