#pragma once
// The shell's screens: the boot frame and splash, the title, the side bar and
// the options panel.
namespace kl {
class Game;
void installBoot(Game& game);   // boot frame, splash, application events
void installTitle(Game& game);  // "main"
void installSideBar(Game& game);
void installOptions(Game& game);
}  // namespace kl
