#pragma once
#include <string>

#include "platform/runtime/clip.h"

namespace kl {
class Game;
// A text written only when it changes.
inline void show(Clip& field, const std::string& text) {
    if (field.text != text) field.text = text;
}
void installPetScreen(Game& game);     // "pet"
void installGachaScreens(Game& game);  // "gacha", "gachaplay", "gacharetry"
}  // namespace kl
