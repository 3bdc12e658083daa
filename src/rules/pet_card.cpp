/*
 * Formats one pet's numbers for display and looks up its credits. Caps and tiers come from
 * PetTierTable by pet number, while counts and experience are passed in by the caller. The bonus
 * is computed in whole numbers, from a local copy of the tier factors that is checked against the
 * tier table at compile time.
 */
#include "rules/pet_card.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/content_file.h"
#include "rules/pet_tier_table.h"
#include "rules/whole_number.h"

namespace kl {
namespace {

// The bonus of one limit break in hundredths of a percent: the tier's
// factor k as an exact whole number, so that the card's percentage is
// worked out without the rounding of doubles.
constexpr std::array<std::int64_t, kPetTierCount> kBonusPerLimitBreak{33, 40, 50, 66, 100, 400};
constexpr std::int64_t kBonusAtCap = 200;

// Changing a factor in one table alone stops the build here. The entry 33 means 33 / 10'000 =
// 0.0033, compared as doubles for exact equality.
constexpr bool bonusMatchesTheFactors() {
    for (int t = 1; t <= kPetTierCount; ++t)
        if (static_cast<double>(kBonusPerLimitBreak[static_cast<std::size_t>(t - 1)]) / 10'000.0 !=
            PetTierTable::tier(t).limitBreakFactor)
            return false;
    return true;
}
static_assert(bonusMatchesTheFactors());

// Division rounded down, also for a negative count.
constexpr std::int64_t floorDiv(const std::int64_t a, const std::int64_t b) {
    // Built-in division rounds toward zero: -33 / 100 gives 0 with remainder -33, so one is taken
    // off to reach -1. This holds for a positive b.
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t petNumber(const std::string& key) {
    std::int64_t n = 0;
    const auto r = std::from_chars(key.data(), key.data() + key.size(), n);
    if (r.ec != std::errc() || r.ptr != key.data() + key.size() || n < 1 || n > kPetCount)
        throw std::runtime_error("'" + key + "' is no pet number");
    return n;
}

std::map<std::int64_t, std::string> readTable(const nlohmann::json& doc, const char* name) {
    std::map<std::int64_t, std::string> out;
    // Keys such as "7" and "07" give the same pet, and the one visited later stays.
    for (const auto& [key, text] : doc.at(name).items()) out[petNumber(key)] = text.get<std::string>();
    return out;
}

// The shared empty string lets callers hold a reference even for a pet without an entry.
const std::string& entryOf(const std::map<std::int64_t, std::string>& table, const std::int64_t pet) {
    static const std::string none;
    const auto it = table.find(pet);
    return it == table.end() ? none : it->second;
}

}  // namespace

std::string petLevelText(const std::int64_t pet, const std::int64_t level) {
    return "Lv." + std::to_string(level) + "/" + std::to_string(PetTierTable::ofPet(pet).levelCap);
}

std::string petLimitBreakText(const std::int64_t pet, const std::int64_t count) {
    return "LB." + std::to_string(count) + "/" + std::to_string(PetTierTable::ofPet(pet).limitBreakCap);
}

std::string petBonusText(const std::int64_t pet, const std::int64_t count) {
    const int tier = PetTierTable::tierOf(pet);
    // The cap is tested on the raw count. Below it, five limit breaks at 66 give 330 / 100, shown
    // as 3%.
    if (count >= PetTierTable::tier(tier).limitBreakCap) return "Bonus +" + std::to_string(kBonusAtCap) + "%";
    // Within 2^53 the product stays far inside 64 bits.
    const std::int64_t n = boundToWhole(count);
    const std::int64_t percent = floorDiv(n * kBonusPerLimitBreak[static_cast<std::size_t>(tier - 1)], 100);
    return "Bonus +" + std::to_string(percent) + "%";
}

// Both totals are bounded before the subtraction so that it cannot overflow: xp 16 in a level that
// begins at 10 with span 15 gives "XP:6/15".
std::string petXpText(const std::int64_t xp, const std::int64_t xphigh, const std::int64_t xpneed) {
    return "XP:" + std::to_string(boundToWhole(xp) - boundToWhole(xphigh)) + "/" + std::to_string(xpneed);
}

double petXpFill(const std::int64_t xp, const std::int64_t xphigh, const std::int64_t xpneed) {
    if (xpneed <= 0) return 0;
    return static_cast<double>(boundToWhole(xp) - boundToWhole(xphigh)) / static_cast<double>(xpneed);
}

const std::string& PetCredits::first(const std::int64_t pet) const { return entryOf(credits, pet); }
const std::string& PetCredits::second(const std::int64_t pet) const { return entryOf(credits2, pet); }

PetCredits parsePetCredits(const std::string& jsonText) {
    const nlohmann::json doc = nlohmann::json::parse(jsonText);
    return PetCredits{readTable(doc, "credits"), readTable(doc, "credits2")};
}

PetCredits loadPetCredits(const std::string& assetsDir) {
    const std::string path = assetsDir + "/pet_credits.json";
    // Reading and parsing both lie inside the try, so either failure carries the path.
    try {
        return parsePetCredits(readContentFile(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace kl
