// The pull screen "gachaplay": its entry buys and draws the whole pull at
// once; the machine, the balls and their taps then only reveal what was
// decided. The retry goes round through "gacharetry"; back goes through the
// creation screen to the gacha page.
#include <array>
#include <memory>
#include <string>

#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "progression/gacha_screens.h"
#include "rules/add_comma.h"
#include "rules/gacha_pull.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kMachineClass = "gachaanimated";
constexpr const char* kBallClass = "dupegachha";
constexpr const char* kSingleHolderClass = "gachaballreveal";
constexpr const char* kTenBallsClass = "_101animation";
constexpr const char* kTenStarsClass = "shootingstar10";

constexpr int kBallReady = 17;      // the ball has come out and waits
constexpr int kTenBallsReady = 32;  // all ten are out
// The ten-ball clip sends ball k out on its frame 2 + 3(k - 1).
constexpr int kTenBallsFirst = 2, kTenBallsApart = 3;
// The ten-pull star clip shows star k's tier on these frames.
constexpr std::array<int, kMaxBalls> kTenStarFrames{1, 9, 16, 21, 27, 33, 39, 44, 49, 54};

// `gachaani`
constexpr std::int64_t kNotReady = 1, kSingleOut = 4, kSingleOpen = 5, kTenOut = 8;
// `starsound`
constexpr std::int64_t kNoSound = 1;

bool isTenPull(const GameState& gs) {
    const PullKind* const kind = pullKindOf(gs.gachapick);
    return kind && kind->balls == kMaxBalls;
}

// The opening sound waiting for the next frame: 2, 3 or 4 for tiers 1-4, 5
// and 6.
std::int64_t starSoundOf(const std::int64_t tier) { return tier >= 6 ? 4 : tier == 5 ? 3 : 2; }

constexpr std::array<const char*, 3> kOpeningSounds{"openstarsfx", "openstar5sfx", "openstar6sfx"};

std::string balanceText(const std::int64_t balance) { return balance == 0 ? "0" : addComma(balance); }

// The clips the reveal touches, bound by the entry; they live while the
// main movie stays on the pull screen's frames.
struct RevealClips {
    explicit RevealClips(Clip& main)
        : screen(main.child("skipbt").weak_from_this()),
          skip(main.child("skipbt")),
          back(main.child("gachabackbt")),
          retry(main.child("retrygachabt")),
          confirm(main.child("confirmgacha")),
          single(main.child("onepull")),
          singleBall(single.child("gachaball")),
          ten(main.child("elevenpull")) {
        for (int k = 1; k <= kMaxBalls; ++k)
            tenBalls[static_cast<std::size_t>(k - 1)] = &ten.child("gachaball" + std::to_string(k));
    }
    Clip& tenBall(const int k) const { return *tenBalls[static_cast<std::size_t>(k - 1)]; }

    std::weak_ptr<Clip> screen;  // gone: so are the others
    Clip &skip, &back, &retry, &confirm, &single, &singleBall, &ten;
    std::array<Clip*, kMaxBalls> tenBalls{};
};

using RevealScreen = BoundClips<RevealClips>;

RevealClips* bound(Game& game) { return game.module<RevealScreen>().live(); }

void showEndButtons(RevealClips& c) {
    c.back.visible = true;
    c.retry.visible = true;
}

// ---------------------------------------------------------------- ball set-up

// Every ball shows its tier, the count its draw reached and its pet; the
// single ball also shows its panel's tier and the pet's name tag, the ten
// balls show no names.
enum class BallName { Shown, Hidden };

void setUpBall(Game& game, Clip& ball, const BallResult& result, const BallName name) {
    ball.child("gachaball").gotoAndStop(result.tier);
    Clip& rarity = ball.child("rarity");
    if (name == BallName::Shown) rarity.gotoAndStop(result.tier);
    rarity.child("rarity").gotoAndStop(result.tier);
    rarity.child("levelx").text = "LB." + std::to_string(result.count);
    Clip& pet = ball.child("pet");
    pet.gotoAndStop(result.pet);
    Clip& tag = pet.child("chatx");
    Clip& origin = pet.child("chatorigin");
    origin.visible = false;
    tag.visible = name == BallName::Shown;
    if (name == BallName::Hidden) return;
    tag.child("chatx").visible = false;
    const std::string& petname = game.state().petname[result.pet];
    tag.find("namex/namex").text = petname;
    tag.find("namex/namex2").text = petname;
    tag.x = origin.x;
    tag.y = origin.y;
}

// ---------------------------------------------------------------- loop

void gachaplayloop(Game& game) {
    GameState& gs = game.state();
    RevealClips* const c = bound(game);
    if (!onScreen(gs.mapx, ScreenId::GachaPull) || !c) return;
    if (gs.starsound >= 2 && gs.starsound <= 4) {
        game.sound().effect(kOpeningSounds[static_cast<std::size_t>(gs.starsound - 2)]);
        gs.starsound = kNoSound;
    }
    if (isTenPull(gs) && gs.totaltaps == 0) {
        c->skip.visible = false;
        showEndButtons(*c);
        // The hint is on the ten balls' frames from 2 on alone.
        if (Clip* const hint = c->ten.tryChild("hey")) hint->visible = false;
    }
}

// ---------------------------------------------------------------- controls

void balltapx(Game& game) {
    GameState& gs = game.state();
    RevealClips* const c = bound(game);
    if (gs.gachaani != kSingleOut || !c) return;
    gs.starsound = starSoundOf(gs.catrarity);
    c->singleBall.gotoAndPlay("end");
    gs.gachaani = kSingleOpen;
    showEndButtons(*c);
}

void openTenBall(GameState& gs, RevealClips& c, const int k) {
    c.tenBall(k).gotoAndPlay("end");
    gs.openball[k] = 2;
}

void gachaballx(Game& game, const int k) {
    GameState& gs = game.state();
    RevealClips* const c = bound(game);
    if (gs.gachaani != kTenOut || gs.openball[k] != 1 || !c) return;
    openTenBall(gs, *c, k);
    gs.totaltaps -= 1;
    gs.starsound = starSoundOf(gs.catrarityN[k]);
}

void skipbtx(Game& game) {
    GameState& gs = game.state();
    // One sound for the whole skip, by the currency, whatever the balls hold.
    if (const PullKind* const kind = pullKindOf(gs.gachapick))
        game.sound().effect(kind->currency == kGems ? "openstarsfx" : "openstar5sfx");
    RevealClips* const c = bound(game);
    if (!c) return;
    c->ten.gotoAndStop(kTenBallsReady);
    c->skip.visible = false;
    for (int k = 1; k <= kMaxBalls; ++k)
        if (gs.openball[k] == 1) openTenBall(gs, *c, k);
    gs.totaltaps = 0;
}

void retrygachabtx(Game& game) {
    if (const PullKind* const kind = pullKindOf(game.state().gachapick)) offerPull(game, *kind);
}

void cancelbtxx(Game& game) {
    if (RevealClips* const c = bound(game)) c->confirm.gotoAndStop(1);
}

void gachabtaax(Game& game) { game.mainMovie().gotoAndStop(labelOf(ScreenId::GachaRetry)); }

void backToPage(Game& game) {
    GameState& gs = game.state();
    gs.backx = 2;
    // The gacha music goes on: neither the creation screen nor the page restarts it.
    gs.musicplay = 1;
    game.mainMovie().gotoAndStop(labelOf(ScreenId::Creation));
}

void gachabackbtx(Game& game) {
    game.stage().detach("gachaplayloop");
    backToPage(game);
}

// ---------------------------------------------------------------- entry

void wireReveal(Game& game, RevealClips& c) {
    game.stage().attach("gachaplayloop", [&game] { gachaplayloop(game); });
    c.singleBall.child("balltap").onRelease([&game](Clip&) { balltapx(game); }, "balltapx");
    c.confirm.child("cancelbt").onRelease([&game](Clip&) { cancelbtxx(game); }, "cancelbtxx");
    c.confirm.child("gachabt").onRelease([&game](Clip&) { gachabtaax(game); }, "gachabtaax");
    c.retry.child("retrybt").onRelease([&game](Clip&) { retrygachabtx(game); }, "retrygachabtx");
    c.skip.onRelease([&game](Clip&) { skipbtx(game); }, "skipbtx");
    for (int k = 1; k <= kMaxBalls; ++k)
        c.tenBall(k).child("balltap").onRelease([&game, k](Clip&) { gachaballx(game, k); },
                                                "gachaball" + std::to_string(k) + "x");
    c.back.onRelease([&game](Clip&) { gachabackbtx(game); }, "gachabackbtx");
}

void gachaplayEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::GachaPull);
    fadeInOnly(game);
    gs.ongacha = 2;
    gs.onongacha = 2;

    gs.gachaani = kNotReady;
    gs.totaltaps = kMaxBalls;
    gs.starsound = kNoSound;
    gs.openball.fill(1);
    RevealClips& c = game.module<RevealScreen>().bind(main);
    c.back.visible = false;
    c.skip.visible = false;
    Clip& retry = c.retry;
    retry.visible = false;

    const PullResult pull =
        carryOutPull(gs, [&game](const std::int64_t lo, const std::int64_t hi) { return game.randomBetween(lo, hi); });
    if (!pull.kind) {
        // Only a pull whose balance was tested gets here; one that was not
        // buys nothing and goes back to the page, which says what is short.
        const PullKind* const kind = pullKindOf(gs.gachapick);
        gachabackbtx(game);
        showNotEnough(game, kind ? kind->currency : kGems);
        return;
    }

    const int currency = pull.kind->currency;
    Clip& machine = main.child("machinex");
    machine.child("fountain").gotoAndStop(currency);
    machine.child("gem").gotoAndStop(currency);
    retry.gotoAndStop(currency);
    const std::string balance = balanceText(balanceOf(gs, currency));
    retry.child("moneyx").text = balance;
    retry.child("moneyx2").text = balance;

    if (pull.ballCount == 1) {
        setUpBall(game, c.singleBall, pull.balls[0], BallName::Shown);
    } else {
        for (int k = 1; k <= pull.ballCount; ++k)
            setUpBall(game, c.tenBall(k), pull.balls[static_cast<std::size_t>(k - 1)], BallName::Hidden);
    }
    wireReveal(game, c);
    gs.savegame = 2;
}

// ---------------------------------------------------------------- machine

// A tap area of the machine: the click, then on from its label.
void wireTapArea(Game& game, Clip& machine, const char* area, const char* label) {
    Clip* const tap = machine.tryChild(area);
    if (!tap) return;
    tap->onRelease(
        [&game, label](Clip& self) {
            game.sound().click(ClickChannel::Screen);
            if (Clip* const m = self.parent()) m->gotoAndPlay(std::string_view(label));
        },
        std::string(area) + "x");
}

void machineFrames(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(kMachineClass, 1, [&game](Clip& m, int) { wireTapArea(game, m, "tapperh", "firststop"); });
    stage.onFrame(kMachineClass, 39, [&game](Clip& m, int) { wireTapArea(game, m, "tapper", "gacha"); });
    stage.onFrame(kMachineClass, 40, [&game](Clip& m, int) { wireTapArea(game, m, "tapper2", "end"); });
    stage.onFrame(kMachineClass, 62, [&game](Clip&, int) { game.sound().effect("watersfx"); });
    stage.onFrame(kMachineClass, 76,
                  [&game](Clip& m, int) { m.gotoAndPlay(isTenPull(game.state()) ? "ten" : "single"); });
    stage.onFrame(kMachineClass, 79, [&game](Clip&, int) { game.sound().effect("starssfx"); });
    stage.onFrame(kMachineClass, 177, [](Clip& m, int) { m.gotoAndPlay("end"); });
    stage.onFrame(kMachineClass, 178, [&game](Clip& m, int) {
        Clip& star = m.child("star1");
        star.gotoAndPlay(1);
        star.child("star").gotoAndStop(game.state().catrarity);
    });
    stage.onFrame(kMachineClass, 181, [&game](Clip&, int) { game.sound().effect("starssfx"); });
    stage.onFrame(kMachineClass, 232, [&game](Clip&, int) {
        RevealClips* const c = bound(game);
        if (!c) return;
        if (isTenPull(game.state())) {
            c->ten.gotoAndPlay(2);
            c->skip.visible = true;
        } else {
            c->single.gotoAndStop(2);
        }
    });
}

void ballFrames(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(kSingleHolderClass, 2, [](Clip& holder, int) { holder.child("gachaball").gotoAndPlay("start"); });
    // Only the single ball says it is ready; the ten-ball clip speaks for its
    // balls, which go on coming out after it has.
    stage.onFrame(kBallClass, kBallReady, [&game](Clip& ball, int) {
        if (ball.parent() && ball.parent()->className() == kSingleHolderClass) game.state().gachaani = kSingleOut;
    });
    for (int k = 1; k <= kMaxBalls; ++k)
        stage.onFrame(kTenBallsClass, kTenBallsFirst + kTenBallsApart * (k - 1),
                      [k](Clip& balls, int) { balls.child("gachaball" + std::to_string(k)).gotoAndPlay("start"); });
    stage.onFrame(kTenBallsClass, kTenBallsReady, [&game](Clip&, int) { game.state().gachaani = kTenOut; });
    for (int k = 1; k <= kMaxBalls; ++k)
        stage.onFrame(kTenStarsClass, kTenStarFrames[static_cast<std::size_t>(k - 1)], [&game, k](Clip& stars, int) {
            stars.find("star" + std::to_string(k) + "/star").gotoAndStop(game.state().catrarityN[k]);
        });
}

}  // namespace

void installGachaReveal(Game& game) {
    game.installModule<RevealScreen>();
    onScreenEntry(game, ScreenId::GachaPull, [&game](Clip& main, int) { gachaplayEntry(game, main); });
    machineFrames(game);
    ballFrames(game);
}

}  // namespace kl
