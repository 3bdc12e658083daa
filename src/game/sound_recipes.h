#pragma once
// The game's library sounds as recipes for the tone bank: the music loops
// and the effects, by their library names (`menumusic`, `clickxx` ...).
#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/tone_bank.h"

namespace kl {

// Every library sound by name.
const std::map<std::string, ToneRecipe, std::less<>>& soundRecipes();
// One of them; nullptr for a name the game does not have.
const ToneRecipe* soundRecipe(std::string_view library);

}  // namespace kl
