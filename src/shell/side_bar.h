#pragma once
// The side bar `leftside` of the pets, arena select, stage info and gacha
// screens: five ways out through the fade, and the page marker `pageon`.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/screen_table.h"
#include "game/tutorial.h"

namespace kl {

class Game;

// When a bar button asks the next screen to start its music again.
enum class SideBarMusic {
    Home,    // leaving the stage info, or the gacha page (not the pull)
    Menu,    // leaving the gacha screens or the stage info
    Always,  // the gacha page has a music of its own
};

struct SideBarButton {
    std::string_view name;  // child of `leftside`
    std::string_view handler;
    ScreenId screen;
    SideBarMusic music;
    const TutorialMove* tutorial;  // the step this button moves on, if any
};

inline constexpr std::array<SideBarButton, 5> sideBarButtons{{
    {"homebt", "homebtx", ScreenId::Creation, SideBarMusic::Home, nullptr},
    {"studiobt", "studiobtx", ScreenId::Studio, SideBarMusic::Menu, nullptr},
    {"petsbt", "petsbtx", ScreenId::Pets, SideBarMusic::Menu, nullptr},
    {"gachabt", "gachabtx", ScreenId::Gacha, SideBarMusic::Always, &tutorial_moves::sideBarGacha},
    {"arenabt", "arenabtx", ScreenId::ArenaSelect, SideBarMusic::Menu, nullptr},
}};

// A press of a bar button, as its handler runs it: click, fade, `mapgo`,
// the music markers and the tutorial step.
void pressSideBarButton(Game& game, const SideBarButton& button);

// Each screen that shows the bar marks its own page on it (the screen

}  // namespace kl
