// The pull screen "gachaplay": its entry buys and draws the whole pull at
// once; the machine, the balls and their taps then only reveal what was
// decided. The retry goes round through "gacharetry"; back goes through the
// creation screen to the gacha page.
#include <array>
#include <string>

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

void showEndButtons(Clip& main) {
    main.child("gachabackbt").visible = true;
    main.child("retrygachabt").visible = true;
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

Clip& tenBall(Game& game, const int k) { return game.mainMovie().find("elevenpull/gachaball" + std::to_string(k)); }

// ---------------------------------------------------------------- loop

void gachaplayloop(Game& game) {
    GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::GachaPull)) return;
    if (gs.starsound >= 2 && gs.starsound <= 4) {
        game.sound().effect(kOpeningSounds[static_cast<std::size_t>(gs.starsound - 2)]);
        gs.starsound = kNoSound;
    }
    if (isTenPull(gs) && gs.totaltaps == 0) {
        Clip& main = game.mainMovie();
        main.child("skipbt").visible = false;
        showEndButtons(main);
        if (Clip* const hint = main.tryFind("elevenpull/hey")) hint->visible = false;
    }
}

// ---------------------------------------------------------------- controls

void balltapx(Game& game) {
    GameState& gs = game.state();
    if (gs.gachaani != kSingleOut) return;
    gs.starsound = starSoundOf(gs.catrarity);
    Clip& main = game.mainMovie();
    main.find("onepull/gachaball").gotoAndPlay("end");
    gs.gachaani = kSingleOpen;
    showEndButtons(main);
}

void openTenBall(Game& game, const int k) {
    GameState& gs = game.state();
    tenBall(game, k).gotoAndPlay("end");
    gs.openball[k] = 2;
}

void gachaballx(Game& game, const int k) {
    GameState& gs = game.state();
    if (gs.gachaani != kTenOut || gs.openball[k] != 1) return;
    openTenBall(game, k);
    gs.totaltaps -= 1;
    gs.starsound = starSoundOf(gs.catrarityN[k]);
}

void skipbtx(Game& game) {
    GameState& gs = game.state();
    // One sound for the whole skip, by the currency, whatever the balls hold.
    if (const PullKind* const kind = pullKindOf(gs.gachapick))
        game.sound().effect(kind->currency == kGems ? "openstarsfx" : "openstar5sfx");
    Clip& main = game.mainMovie();
    main.child("elevenpull").gotoAndStop(kTenBallsReady);
    main.child("skipbt").visible = false;
    for (int k = 1; k <= kMaxBalls; ++k)
        if (gs.openball[k] == 1) openTenBall(game, k);
    gs.totaltaps = 0;
}

void retrygachabtx(Game& game) {
    if (const PullKind* const kind = pullKindOf(game.state().gachapick)) offerPull(game, *kind);
}

void cancelbtxx(Game& game) { game.mainMovie().child("confirmgacha").gotoAndStop(1); }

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

void wireReveal(Game& game, Clip& main) {
    game.stage().attach("gachaplayloop", [&game] { gachaplayloop(game); });
    main.find("onepull/gachaball/balltap").onRelease([&game](Clip&) { balltapx(game); }, "balltapx");
    Clip& dialog = main.child("confirmgacha");
    dialog.child("cancelbt").onRelease([&game](Clip&) { cancelbtxx(game); }, "cancelbtxx");
    dialog.child("gachabt").onRelease([&game](Clip&) { gachabtaax(game); }, "gachabtaax");
    main.find("retrygachabt/retrybt").onRelease([&game](Clip&) { retrygachabtx(game); }, "retrygachabtx");
    main.child("skipbt").onRelease([&game](Clip&) { skipbtx(game); }, "skipbtx");
    for (int k = 1; k <= kMaxBalls; ++k)
        tenBall(game, k).child("balltap").onRelease([&game, k](Clip&) { gachaballx(game, k); },
                                                    "gachaball" + std::to_string(k) + "x");
    main.child("gachabackbt").onRelease([&game](Clip&) { gachabackbtx(game); }, "gachabackbtx");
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
    main.child("gachabackbt").visible = false;
    main.child("skipbt").visible = false;
    Clip& retry = main.child("retrygachabt");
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
        setUpBall(game, main.find("onepull/gachaball"), pull.balls[0], BallName::Shown);
    } else {
        for (int k = 1; k <= pull.ballCount; ++k)
            setUpBall(game, tenBall(game, k), pull.balls[static_cast<std::size_t>(k - 1)], BallName::Hidden);
    }
    wireReveal(game, main);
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
        Clip& main = game.mainMovie();
        if (isTenPull(game.state())) {
            main.child("elevenpull").gotoAndPlay(2);
            main.child("skipbt").visible = true;
        } else {
            main.child("onepull").gotoAndStop(2);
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
    onScreenEntry(game, ScreenId::GachaPull, [&game](Clip& main, int) { gachaplayEntry(game, main); });
    machineFrames(game);
    ballFrames(game);
}

}  // namespace kl
