#pragma once
// The side bar `leftside` of the pets, arena select, stage info and gacha
// screens: five ways out through the fade, and the page marker `pageon`.
#include <array>
#include <cstdint>
#include <string_view>

#include "tutorial.h"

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
    std::int64_t mapgo;
    SideBarMusic music;
    const TutorialMove* tutorial;  // the step this button moves on, if any
};

inline constexpr std::array<SideBarButton, 5> sideBarButtons{{
    {"homebt", "homebtx", 4, SideBarMusic::Home, nullptr},
    {"studiobt", "studiobtx", 5, SideBarMusic::Menu, nullptr},
    {"petsbt", "petsbtx", 6, SideBarMusic::Menu, nullptr},
    {"gachabt", "gachabtx", 7, SideBarMusic::Always, &tutorial_moves::sideBarGacha},
    {"arenabt", "arenabtx", 8, SideBarMusic::Menu, nullptr},
}};

// Frames of `pageon`.
inline constexpr int kPagePets = 3;
inline constexpr int kPageGacha = 4;
inline constexpr int kPageArena = 5;
inline constexpr std::string_view kPageNone = "none";

// A press of a bar button, as its handler runs it: click, fade, `mapgo`,
// the music markers and the tutorial step.
void pressSideBarButton(Game& game, const SideBarButton& button);

// Each screen that shows the bar marks its own page on it.
void markSideBarPage(Game& game, int frame);
void markSideBarPage(Game& game, std::string_view label);

}  // namespace kl
