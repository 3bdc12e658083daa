/*
 * Reads the pets' fixed values from JSON and copies them into the game state, where the list
 * position decides the pet number. Parsing insists on the full count, so a loaded catalogue
 * reaches every pet.
 */
#include "rules/pet_catalogue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/content_file.h"
#include "rules/game_state.h"

namespace kl {

PetCatalogue parsePetCatalogue(const std::string& jsonText) {
    const nlohmann::json doc = nlohmann::json::parse(jsonText);
    PetCatalogue out;
    for (const auto& p : doc.at("pets"))
        out.push_back(
            {p.at("name").get<std::string>(), p.at("hp").get<std::int64_t>(), p.at("atk").get<std::int64_t>()});
    if (out.size() != kPetCount)
        throw std::runtime_error("the pet catalogue needs " + std::to_string(kPetCount) + " pets, not " +
                                 std::to_string(out.size()));
    return out;
}

PetCatalogue loadPetCatalogue(const std::string& assetsDir) {
    const std::string path = assetsDir + "/pets.json";
    // Read outside the try, so a read error keeps its own message without the path added here.
    const std::string text = readContentFile(path);
    try {
        return parsePetCatalogue(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void applyPetCatalogue(GameState& gs, const PetCatalogue& catalogue) {
    for (int i = 1; i <= kPetCount && i <= static_cast<int>(catalogue.size()); ++i) {
        const PetRow& row = catalogue[static_cast<std::size_t>(i - 1)];
        gs.petname[i] = row.name;
        gs.pethp[i] = row.hp;
        gs.petatk[i] = row.atk;
    }
    // xpN and cN are left alone, so recomputeLevels can rebuild these derived values from them.
    gs.atk.fill(1);
    gs.hpN.fill(1);
    gs.petlv.fill(1);
    gs.xpneedN.fill(1);
    gs.xphighN.fill(1);
}

}  // namespace kl
