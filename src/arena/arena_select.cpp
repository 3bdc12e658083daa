// The arena select "choosearena": its entry, `arenaproloop`, the level-up
// gem claim and the three arena buttons.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "arena/arena_screens.h"
#include "figure/figure_renderer.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kLoopName = "arenaproloop";

struct ArenaButton {
    std::string_view name;
    std::string_view handler;
    std::int64_t arena;
    std::string_view music;  // the sound bank plays arena 1's at myTransform
};

// Each arena plays its own music from the moment it is chosen.
constexpr std::array<ArenaButton, 3> kArenaButtons{{
    {"arenabt1", "arenabt1x", 1, "battle2x"},
    {"arenabt2", "arenabt2x", 2, "battle3x"},
    {"arenabt3", "arenabt3x", 3, "battle1x"},
}};

// The totals show "0" themselves where the formatter would leave them blank.
std::string countOrZero(const std::int64_t n) { return n == 0 ? "0" : addComma(n); }

std::int64_t totalPetLevel(const GameState& gs) {
    std::int64_t sum = 0;
    for (std::int64_t p = 1; p <= decltype(gs.cN)::last; ++p)
        if (gs.cN[p] >= 0) sum += gs.petlv[p];
    return sum;
}

// The gems of the next claim: twice the level it claims.
std::int64_t nextClaimGems(const GameState& gs) { return (gs.claimarena + 1) * 2; }

void showTotals(Game& game, Clip& main) {
    GameState& gs = game.state();
    for (std::int64_t n = 1; n <= 3; ++n) {
        const std::string label = "Stage: " + std::to_string(gs.arena[n]);
        const std::string name = "stagex" + std::to_string(n);
        main.child(name).text = label;
        main.child(name + "x").text = label;
    }
    gs.totalstages = gs.arena[1] + gs.arena[2] + gs.arena[3] - 3;
    gs.totalpetlevel = totalPetLevel(gs);
    Clip& panel = main.child("rightstuff");
    panel.child("totalstagesx").text = "Total Stages: " + countOrZero(gs.totalstages);
    panel.child("totalpetlvx").text = "Total Pet Lv: " + addComma(gs.totalpetlevel);
    panel.child("hpx").text = "HP: " + addComma(gs.totalhp);
    panel.child("atkx").text = "ATK: " + addComma(gs.totalatk);
    panel.child("totalwinsx").text = "Total Wins: " + countOrZero(gs.totalwins);
}

// ---------------------------------------------------------------- loop

// The texts `arenaproloop` writes, bound by the entry.
struct ArenaSelectClips {
    explicit ArenaSelectClips(Clip& main)
        : screen(main.child("rightstuff").weak_from_this()),
          reachx(main.find("rightstuff/reachx")),
          gemx(main.find("rightstuff/gemx")) {}
    std::weak_ptr<Clip> screen;  // gone: so are the others
    Clip &reachx, &gemx;
    MadeFrom<std::int64_t> reachShown, gemsShown;  // what their texts say
};
using ArenaSelect = BoundClips<ArenaSelectClips>;

// Idle on every other screen, so leaving by the side bar leaves it harmless.
void arenaproloop(Game& game) {
    GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::ArenaSelect)) return;
    ArenaSelectClips* const c = game.module<ArenaSelect>().live();
    if (!c) return;
    if (c->reachShown.changed(gs.claimarena)) c->reachx.text = "Reach Level " + std::to_string(gs.claimarena + 1);
    gs.gemreward = nextClaimGems(gs);
    if (c->gemsShown.changed(gs.gemreward)) c->gemx.text = std::to_string(gs.gemreward);
}

// ---------------------------------------------------------------- controls

// One level a press, while the player's level is past the last claim. The
// reward is worked out at the press as well, so two presses between frames
// each pay their own level.
void claimgembtx(Game& game) {
    GameState& gs = game.state();
    if (gs.levelnum <= gs.claimarena) return;
    game.sound().click(ClickChannel::Popup);
    Clip& main = game.stage().root();
    main.find("rightstuff/claimed").gotoAndPlay(3);
    main.find("topgems/gems/fadex").gotoAndPlay(3);
    gs.gemreward = nextClaimGems(gs);
    gs.o[1] += gs.gemreward;
    gs.claimarena += 1;
}

void arenabtx(Game& game, const ArenaButton& button) {
    GameState& gs = game.state();
    game.sound().click(ClickChannel::Screen);
    gs.arenachoice = button.arena;
    startPictureTransition(game, button.arena);
    gs.mapgo = mapgoOf(ScreenId::StageInfo);
    gs.musicplay = 2;
    game.stage().detach(kLoopName);
    if (gs.mutemusic == 1) {
        game.sound().startMusic(std::string(button.music));
        gs.musicplay = 1;
    }
}

// ---------------------------------------------------------------- entry

void choosearenaEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::ArenaSelect);
    markSideBarPage(game, ScreenId::ArenaSelect);
    gs.updatelevel = 3;
    showTotals(game, main);
    gs.gemreward = 1;
    main.child("claimgembt").onRelease([&game](Clip&) { claimgembtx(game); }, "claimgembtx");
    for (const ArenaButton& button : kArenaButtons)
        main.child(button.name)
            .onRelease([&game, &button](Clip&) { arenabtx(game, button); }, std::string(button.handler));
    game.module<ArenaSelect>().bind(main);
    Clip& panel = main.child("rightstuff");
    game.stage().attach(kLoopName, [&game] { arenaproloop(game); });
    panel.find("petx/pet").gotoAndStop(gs.pet[gs.slot]);
    dressHead(game, panel.child("headx"), FigureSource::fromSlot(gs.slot));
}

}  // namespace

void installArenaSelect(Game& game) {
    game.installModule<ArenaSelect>();
    onScreenEntry(game, ScreenId::ArenaSelect, [&game](Clip& main, int) { choosearenaEntry(game, main); });
}

}  // namespace kl
