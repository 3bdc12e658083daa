#pragma once
// The pet screen's card as texts: level, limit breaks, bonus and experience
// of one pet from its tier and the level rule's values, and the design
// credits. No clips here; the screen writes these into its fields.
#include <cstdint>
#include <map>
#include <string>

namespace kl {

// "Lv.37/420": the level and the tier's level cap.
std::string petLevelText(std::int64_t pet, std::int64_t level);
// "LB.12/500": the count and the tier's limit-break cap (-1 while not owned).
std::string petLimitBreakText(std::int64_t pet, std::int64_t count);
// "Bonus +33%": count times the tier's bonus per limit break, rounded down
// in whole numbers (so -1 gives "+-1%"); "Bonus +200%" from the cap on,
// whatever the product would give.
std::string petBonusText(std::int64_t pet, std::int64_t count);
// "XP:120/405": experience into the level and the level's span, plain digits.
std::string petXpText(std::int64_t xp, std::int64_t xphigh, std::int64_t xpneed);
// The experience bar's fill, (xp - xphigh) / xpneed, unclamped; 0 where the
// span is not yet known (0 or less).
double petXpFill(std::int64_t xp, std::int64_t xphigh, std::int64_t xpneed);

// The two credit tables of the card, by pet number; a pet without an entry
// shows the empty text.
class PetCredits {
public:
    std::map<std::int64_t, std::string> credits;
    std::map<std::int64_t, std::string> credits2;

    const std::string& first(std::int64_t pet) const;
    const std::string& second(std::int64_t pet) const;
};

// Throws std::runtime_error on a table that is not two maps from pet
// numbers 1-120 to texts.
PetCredits parsePetCredits(const std::string& jsonText);
PetCredits loadPetCredits(const std::string& assetsDir);

}  // namespace kl
