#include "composition/game_installs.h"

#include <array>

#include "arena/install.h"
#include "creation/install.h"
#include "editor/install.h"
#include "figure/install.h"
#include "game/install.h"
#include "online/install.h"
#include "progression/install.h"
#include "shell/install.h"
#include "studio/install.h"

namespace kl {

namespace {

// Scripts bound to the same frame and per-frame handlers run in the order
// they were registered, so this order is part of the game's behaviour.
constexpr std::array<GameInstall, 16> kInstalls{
    // the shell and the machinery under every screen
    installBoot,
    installSaveGame,
    installRouter,
    installTitle,
    installSideBar,
    installTutorial,
    installRewardedVideo,
    installOptions,
    // the figure, then the screens
    installFigureBody,
    installSlotStrip,
    installCreation,
    installEditor,
    installStudio,
    installProgression,
    installArena,
    installOnline,
};

}  // namespace

std::span<const GameInstall> gameInstalls() { return kInstalls; }

}  // namespace kl
