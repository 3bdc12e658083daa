#include "game/tutorial.h"

#include <algorithm>

#include "game/game.h"
#include "game/install.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kOverlayClass = "tutuoiral";

void grantReward(GameState& gs) {
    gs.o[1] += kTutorialRewardGems;
    gs.o[2] += kTutorialRewardTickets;
}

// Whether this tutorial has paid its step-21 reward. A new overlay is made on
// every entry of its screens and arrives at 21 from frame 1, so the arrival
// alone would pay again; the mark is cleared once the step is seen below 21
// (a reset starts a new tutorial at step 1).
struct RewardMark {
    bool paid = false;
};

void wireOverlay(Game& game, Clip& overlay) {
    if (Clip* const tapper = overlay.tryChild("tapper"))
        tapper->onRelease([&game](Clip&) { tapperx(game); }, "tapperx");
    if (Clip* const skip = overlay.tryChild("skipbt")) skip->onRelease([&game](Clip&) { skipbtx(game); }, "skipbtx");
}

// Every arrival at a frame of the overlay, also the loop's goto to the frame
// on show.
void overlayFrame(Game& game, Clip& overlay, const int frame, const int fromFrame) {
    GameState& gs = game.state();
    RewardMark& mark = game.module<RewardMark>();
    if (gs.tutorial < kTutorialRewardStep) mark.paid = false;
    if (frame == kTutorialRewardStep && fromFrame != kTutorialRewardStep && !mark.paid) {
        grantReward(gs);
        mark.paid = true;
    }
    wireOverlay(game, overlay);
}

}  // namespace

bool isTutorialTapStep(const std::int64_t step) {
    return std::find(kTutorialTapSteps.begin(), kTutorialTapSteps.end(), step) != kTutorialTapSteps.end();
}

bool tutorialStep(Game& game, const std::int64_t from, const std::int64_t to) {
    GameState& gs = game.state();
    if (gs.tutorial != from) return false;
    gs.tutorial = to;
    return true;
}

bool tutorialStep(Game& game, const TutorialMove& move) { return tutorialStep(game, move.from, move.to); }

bool tutorialSixPlaceLayout(Game& game) {
    GameState& gs = game.state();
    if (!tutorialStep(game, tutorial_moves::studioSixPlaces)) return false;
    gs.studiobg = 15;
    gs.hider = 10;
    return true;
}

void tapperx(Game& game) {
    game.sound().click(ClickChannel::Popup);
    // Two taps within one frame reach the overlay before it shows the next
    // step; the second must not pass a step that waits for a control.
    GameState& gs = game.state();
    if (isTutorialTapStep(gs.tutorial)) gs.tutorial += 1;
}

void skipbtx(Game& game) {
    game.sound().click(ClickChannel::Popup);
    GameState& gs = game.state();
    if (gs.tutorial >= kTutorialDone) return;
    grantReward(gs);
    gs.tutorial = kTutorialDone;
    if (Clip* const overlay = game.stage().root().tryChild("tutorialx")) overlay->gotoAndStop(kTutorialDone);
}

void installTutorial(Game& game) {
    game.installModule<RewardMark>();
    for (int frame = 1; frame <= kTutorialDone; ++frame)
        game.stage().onFrame(kOverlayClass, frame, [&game, frame](Clip& overlay, const int from) {
            overlayFrame(game, overlay, frame, from);
        });
}

}  // namespace kl
