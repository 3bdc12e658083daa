/*
 * Runs the rewarded video from offer to prize on two shared fields: `adrewardready`, set to 1 when
 * a video is loaded and to 2 when one starts or closes, and the countdown `mainadtimer`. A press
 * opens the dialog, whose enter button tests both fields again and starts the video. The reward
 * event only opens the prize clip; the gems are added by that clip's frame script. Reward and
 * close both request the next video.
 */
#include "game/rewarded_video.h"

#include "game/ads_boot.h"
#include "game/game.h"
#include "game/install.h"
#include "game/screen_table.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kOfferClass = "adjdj8";
constexpr const char* kPrizeClass = "freegemms";

bool offerOpen(const GameState& gs) { return gs.adrewardready == 1 && gs.mainadtimer < kAdOfferBelow; }

bool onCreationScreen(const GameState& gs) { return onScreen(gs.mapx, ScreenId::Creation); }

// The button and the overlays live on the creation screen only; the callers
// test `mapx` first, so on that screen they are always there.
void showButton(Game& game, const int frame) { game.mainMovie().find("extrabar/freegemsbt").gotoAndStop(frame); }
void showPleaseWait(Game& game, const int frame) { game.mainMovie().child("pleasewaitad").gotoAndStop(frame); }

// The offer dialog, wired each time it opens.
void wireOffer(Game& game, Clip& offer) {
    offer.child("closebt").onRelease(
        [&game](Clip& button) {
            game.sound().click(ClickChannel::Popup);
            if (Clip* const dialog = button.parent()) dialog->gotoAndStop(1);
        },
        "closebta");
    offer.child("enterbt").onRelease(
        [&game](Clip& button) {
            game.sound().click(ClickChannel::Popup);
            if (Clip* const dialog = button.parent()) dialog->gotoAndStop(1);
            adstart(game);
        },
        "enterbtx");
}

// Each arrival of the prize at its open frame is one delivered reward.
void prizeOpened(Game& game, Clip& prize) {
    GameState& gs = game.state();
    // The gems are added on arrival, before the button is pressed, so closing the popup grants
    // nothing more; `savegame` 2 asks `loopsave` to store them.
    gs.o[1] += kAdPrizeGems;
    gs.savegame = 2;
    prize.child("enterbt").onRelease(
        [&game](Clip& button) {
            game.sound().click(ClickChannel::Popup);
            if (Clip* const popup = button.parent()) popup->gotoAndStop(1);
        },
        "enterbtx");
}

}  // namespace

int freeGemsButtonFrame(const GameState& gs) {
    // The flag doubles as the frame number: timer 1 with flag 1 gives frame 1, while timer 500
    // gives frame 2 whatever the flag.
    return gs.mainadtimer < kAdOfferBelow ? static_cast<int>(gs.adrewardready) : 2;
}

void freeGemsPressed(Game& game) {
    if (!offerOpen(game.state())) return;
    game.sound().click(ClickChannel::Popup);
    game.mainMovie().child("adnotice").gotoAndStop(2);
}

void adstart(Game& game) {
    // The dialog can stand open for many frames, so the test made at the press is repeated here.
    if (!offerOpen(game.state())) return;
    game.mainMovie().child("adnotice").gotoAndStop(1);
    playrewardad(game);
}

void playrewardad(Game& game) {
    GameState& gs = game.state();
    AdSdk& sdk = game.services().ads;
    if (gs.app != 2 || !sdk.isReady()) return;
    // Both fields are spent before `show`, so another press fails `offerOpen` and an event raised
    // during the call finds them already set.
    gs.mainadtimer = kAdCooldown;
    gs.adrewardready = 2;
    if (onCreationScreen(gs)) {
        showButton(game, static_cast<int>(gs.adrewardready));
        showPleaseWait(game, 2);
    }
    sdk.show();
}

void onAdLoaded(Game& game) {
    if (game.services().ads.isReady()) game.state().adrewardready = 1;
}

void onDeliverReward(Game& game) {
    if (onCreationScreen(game.state())) {
        game.mainMovie().child("adprize").gotoAndStop(2);
        showPleaseWait(game, 1);
    }
    loadNewRewarded(game);
}

void onAdClosed(Game& game, const std::string& kind) {
    if (kind != kRewardedVideoKind) return;
    GameState& gs = game.state();
    gs.mainadtimer = kAdCooldown;
    // Set before `loadNewRewarded`, so a load event raised by that request is not overwritten. The
    // cooldown restarts at 1000 here, so the wait counts from the close.
    gs.adrewardready = 2;
    if (onCreationScreen(gs)) {
        showButton(game, 2);
        showPleaseWait(game, 1);
    }
    loadNewRewarded(game);
}

void rewardedVideoTick(Game& game) {
    GameState& gs = game.state();
    if (gs.mainadtimer <= 0) return;
    gs.mainadtimer -= 1;
    // The equality holds once per countdown: from 1000 it is reached after 998 ticks. The early
    // return above keeps the timer from going below 0.
    if (gs.mainadtimer == kAdOfferBelow && onCreationScreen(gs)) showButton(game, static_cast<int>(gs.adrewardready));
}

void installRewardedVideo(Game& game) {
    // The boot starts the SDK only on phones; these hooks stay idle elsewhere.
    AdCallbacks& hooks = adCallbacks(game);
    hooks.loaded = [&game] { onAdLoaded(game); };
    hooks.rewarded = [&game] { onDeliverReward(game); };
    hooks.closed = [&game](const std::string& kind) { onAdClosed(game, kind); };

    Stage& stage = game.stage();
    stage.onFrame(kOfferClass, 2, [&game](Clip& offer, int) { wireOffer(game, offer); });
    stage.onFrame(kPrizeClass, 2, [&game](Clip& prize, int) { prizeOpened(game, prize); });
}

}  // namespace kl
