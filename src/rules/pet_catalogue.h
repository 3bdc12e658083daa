#pragma once
// The fixed part of every pet: its display name and base stats, read from
// assets/pets.json and set afresh on each title entry.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/pet_tier_table.h"

namespace kl {

struct GameState;

struct PetRow {
    std::string name;
    std::int64_t hp = 0;   // base HP per pet level
    std::int64_t atk = 0;  // base attack per pet level
};

using PetCatalogue = std::vector<PetRow>;  // pet i at index i - 1

// Throws std::runtime_error when the text is no catalogue of 120 pets.
PetCatalogue parsePetCatalogue(const std::string& jsonText);
PetCatalogue loadPetCatalogue(const std::string& assetsDir);

// Names, base HP and base attack of every pet, then the values that the
// level rule derives from them back to 1 until it runs again.
void applyPetCatalogue(GameState& gs, const PetCatalogue& catalogue);

}  // namespace kl
