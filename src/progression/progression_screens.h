#pragma once
namespace kl {
class Game;
void installPetScreen(Game& game);     // "pet"
void installGachaScreens(Game& game);  // "gacha", "gachaplay", "gacharetry"
}  // namespace kl
