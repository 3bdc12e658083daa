#include "game/router.h"

#include "game/entry_clips.h"
#include "game/game.h"
#include "game/install.h"
#include "game/rewarded_video.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kFadeClass = "fade";

// Every screen's entry counts, so that a loop knows a new entry by the
// entry itself, also one back to the same frame.
struct Arrivals {
    std::uint64_t count = 0;
};

Clip& fadex(Game& game) { return game.stage().root().child("fadex"); }

void setBlocker(Clip& fade, const int frame) {
    // The blocker is the fade's sibling on the main movie.
    if (Clip* main = fade.parent()) main->child("blocker").gotoAndStop(frame);
}

}  // namespace

std::string_view routeLabel(const std::int64_t mapgo) {
    if (const std::optional<ScreenId> screen = routedScreen(mapgo)) return labelOf(*screen);
    return {};
}

void onScreenEntry(Game& game, const ScreenId screen, Stage::FrameScript script) {
    game.stage().onFrame(Stage::mainClass, std::string(labelOf(screen)), std::move(script));
}

EntryStamp entryOnShow(Game& game) {
    return {game.module<Arrivals>().count, game.mainMovie().frame(), game.state().mapx};
}

void arriveAt(Game& game, const ScreenId screen) {
    game.module<Arrivals>().count += 1;
    game.state().mapx = mapxOf(screen);
    if (const std::string_view music = musicOf(screen); !music.empty()) game.sound().screenMusic(std::string(music));
}

void loopmap(Game& game) {
    GameState& gs = game.state();
    if (gs.switchmap == 2) {
        // A request without a route lowers the flag and leaves the screen as it is.
        if (const std::string_view label = routeLabel(gs.mapgo); !label.empty()) game.stage().root().gotoAndStop(label);
        gs.switchmap = 1;
    }
    rewardedVideoTick(game);
}

void attachLoopMap(Game& game) {
    game.stage().attach("loopmap", [&game] { loopmap(game); });
}

void startFade(Game& game) { fadex(game).gotoAndPlay(3); }

void fadeInOnly(Game& game) { fadex(game).gotoAndPlay(9); }

void goToScreen(Game& game, const ScreenId screen) { goToScreen(game, mapgoOf(screen)); }

void goToScreen(Game& game, const std::int64_t mapgo) {
    game.state().mapgo = mapgo;
    startFade(game);
}

void installRouter(Game& game) {
    game.installModule<Arrivals>();
    Stage& stage = game.stage();
    stage.onFrame(kFadeClass, 1, [](Clip& fade, int) {
        fade.stop();
        setBlocker(fade, 1);
    });
    stage.onFrame(kFadeClass, 3, [&game](Clip& fade, int) {
        setBlocker(fade, 2);
        // New players and the lag reducer skip the fade-out: covered at once.
        const GameState& gs = game.state();
        if (gs.tutorial < 22 || gs.lag == 2) fade.gotoAndPlay(8);
    });
    stage.onFrame(kFadeClass, 8, [&game](Clip&, int) { game.state().switchmap = 2; });
    stage.onFrame(kFadeClass, 14, [](Clip& fade, int) { setBlocker(fade, 1); });
    // One entry serves every frame that only passes on.
    for (const Screen& screen : screens) {
        if (!screen.passesTo) continue;
        onScreenEntry(game, screen.id, [&game, &screen](Clip& main, int) {
            arriveAt(game, screen.id);
            if (screen.fadeIn) fadeInOnly(game);
            main.gotoAndStop(labelOf(*screen.passesTo));
        });
    }
}

// The side bar's page marker: which of its pages is on show.
void markSideBarPage(Game& game, const ScreenId screen) {
    Clip& marker = game.stage().root().child("leftside").child("pageon");
    if (const int frame = pageOf(screen); frame != kPageUnmarked)
        marker.gotoAndStop(frame);
    else
        marker.gotoAndStop("none");
}

}  // namespace kl
