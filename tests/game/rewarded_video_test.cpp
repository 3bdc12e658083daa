#include "game/rewarded_video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_settings.h"
#include "game/ads_boot.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kButton = "extrabar/freegemsbt";
constexpr const char* kPress = "extrabar/freegemsbt/adbt";
const Lines kClick{"sound myChannel2 clicksfx 1"};

long loads(const GameHarness& h) {
    return std::count(h.ads.calls.begin(), h.ads.calls.end(), std::string("load ") + settings::adUnitAndroid);
}

// On the creation screen with the tutorial out of the way, so that its tap
// area does not cover the extra bar.
void creationWithoutTutorial(GameHarness& h) {
    enterCreation(h);
    h.tap("tutorialx/skipbt");
    h.tick();
}

void runOutCooldown(GameHarness& h) {
    for (int i = 0; i < 1100 && h.gs().mainadtimer >= 2; ++i) h.tick();
}

// A watched video, from the offer to the moment the SDK shows it.
void startVideo(GameHarness& h) {
    runOutCooldown(h);
    h.tap(kPress);
    ASSERT_EQ(h.clip("adnotice").frame(), 2);
    h.tap("adnotice/enterbt");
    ASSERT_TRUE(h.ads.showing());
}

TEST(RewardedVideo, TheFirstOfferOpensOnTheNinetyNinthFrameAfterTheTitle) {
    GameHarness h(OsKind::Android);
    h.skipSplash();  // the title's entry has attached loopmap; it has not run yet
    EXPECT_EQ(h.gs().mainadtimer, 100);
    EXPECT_EQ(h.gs().adrewardready, 1);  // the first load completed on the first tick
    h.tap("touchx");
    h.tick();  // loopmap's first pass shows the creation screen
    ASSERT_EQ(h.gs().mapx, 3);
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    h.tick(97);  // 98 passes: the cooldown stands at 2
    ASSERT_EQ(h.gs().mainadtimer, 2);
    h.tap("tutorialx/skipbt");              // its tap area would cover the button
    EXPECT_EQ(h.clip(kButton).frame(), 1);  // shown as it reaches 2 on this screen
    h.sounds();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    EXPECT_TRUE(h.sounds().empty());
    h.tick();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 2);
    EXPECT_EQ(h.sounds(), kClick);
}

TEST(RewardedVideo, AWatchedVideoGrantsThreeHundredGemsAndLoadsTheNext) {
    GameHarness h(OsKind::Android);
    creationWithoutTutorial(h);
    startVideo(h);
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    EXPECT_EQ(h.gs().mainadtimer, 1000);
    EXPECT_EQ(h.gs().adrewardready, 2);
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    EXPECT_EQ(h.clip("pleasewaitad").frame(), 2);
    EXPECT_EQ(h.ads.calls.back(), "show");
    ASSERT_EQ(loads(h), 1);

    const std::int64_t gems = h.gs().o[1];
    h.gs().mainadtimer = 600;  // the video ran a while
    h.ads.finish();            // the reward, then the close
    EXPECT_EQ(h.gs().o[1], gems + 300);
    EXPECT_EQ(h.gs().savegame, 2);
    EXPECT_EQ(h.clip("adprize").frame(), 2);
    EXPECT_EQ(h.clip("pleasewaitad").frame(), 1);
    EXPECT_EQ(h.gs().mainadtimer, 1000);  // counted again from the close
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    EXPECT_EQ(loads(h), 3);  // one on the reward, one on the close
    // Every request carries the same child-safe settings, kept as `adRequest`.
    EXPECT_EQ(h.ads.lastSettings.maxContentRating, "T");
    EXPECT_TRUE(h.ads.lastSettings.underAgeOfConsent);
    EXPECT_TRUE(h.ads.lastSettings.childDirected);
    EXPECT_EQ(adRequest(h.game()).maxContentRating, "T");
    EXPECT_TRUE(adRequest(h.game()).underAgeOfConsent);
    EXPECT_TRUE(adRequest(h.game()).childDirected);

    h.tick();
    EXPECT_EQ(h.gs().adrewardready, 1);
    EXPECT_EQ(h.saves.find("kiraloomsave")->get("o1")->asInt(), gems + 300);
    h.sounds();
    h.tap("adprize/enterbt");
    EXPECT_EQ(h.clip("adprize").frame(), 1);
    EXPECT_EQ(h.sounds(), kClick);
    EXPECT_EQ(h.gs().o[1], gems + 300);
}

TEST(RewardedVideo, TheGemsOfAVideoWatchedDuringTheTutorialWaitForItsEnd) {
    GameHarness h(OsKind::Android);
    enterCreation(h);
    h.gs().tutorial = 5;  // a step without the tap area: the extra bar takes presses
    h.tick();
    startVideo(h);
    const std::int64_t gems = h.gs().o[1];
    h.ads.finish();
    EXPECT_EQ(h.gs().o[1], gems + 300);
    h.tick(5);
    EXPECT_EQ(h.gs().savegame, 2);
    ASSERT_NE(h.saves.find("kiraloomsave"), nullptr);
    EXPECT_EQ(h.saves.find("kiraloomsave")->flushes, 0);

    h.tap("tutorialx/skipbt");  // adds its own 100
    h.tick();
    EXPECT_EQ(h.saves.find("kiraloomsave")->flushes, 1);
    EXPECT_EQ(*h.saves.find("kiraloomsave")->flushed.find("o1"), Value(gems + 400));
}

TEST(RewardedVideo, TheNextOfferComes999FramesAfterTheClose) {
    GameHarness h(OsKind::Android);
    creationWithoutTutorial(h);
    startVideo(h);
    h.ads.close();  // closed early: no reward
    EXPECT_EQ(h.clip("adprize").frame(), 1);
    EXPECT_EQ(h.clip("pleasewaitad").frame(), 1);
    h.tick(998);
    EXPECT_EQ(h.gs().mainadtimer, 2);
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    h.tick();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 2);
}

TEST(RewardedVideo, ARewardOffTheCreationScreenGrantsNothingButStillReloads) {
    GameHarness h(OsKind::Android);
    creationWithoutTutorial(h);
    startVideo(h);
    enterScreen(h, 6, 5);  // the pets screen
    const std::int64_t gems = h.gs().o[1];
    h.ads.finish();
    EXPECT_EQ(h.gs().o[1], gems);
    EXPECT_EQ(loads(h), 3);
    enterScreen(h, 4, 3);
    EXPECT_EQ(h.clip("adprize").frame(), 1);
    EXPECT_EQ(h.clip("pleasewaitad").frame(), 1);
    EXPECT_EQ(h.gs().o[1], gems);
}

TEST(RewardedVideo, AFailedLoadOffersNothingForTheRestOfTheRun) {
    GameHarness h(OsKind::Android);
    h.ads.setFillable(false);  // the boot's request fails on the first tick
    creationWithoutTutorial(h);
    runOutCooldown(h);
    h.tick(200);
    EXPECT_EQ(h.gs().adrewardready, 2);
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    h.sounds();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_EQ(loads(h), 1);
}

TEST(RewardedVideo, TheDesktopNeverCallsTheSdkAndItsButtonDoesNothing) {
    GameHarness h(OsKind::Desktop);
    creationWithoutTutorial(h);
    h.tick(300);
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    h.sounds();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    EXPECT_TRUE(h.sounds().empty());
    // Even with the offer dialog forced open, its enter button starts nothing.
    h.gs().adrewardready = 1;
    h.clip("adnotice").gotoAndStop(2);
    h.tap("adnotice/enterbt");
    EXPECT_EQ(h.clip("pleasewaitad").frame(), 1);
    EXPECT_EQ(h.gs().adrewardready, 1);
    EXPECT_TRUE(h.ads.calls.empty());
}

TEST(RewardedVideo, AVideoLoadedAfterTheCooldownRanOutIsOfferedThoughTheButtonWaitsForTheNextEntry) {
    GameHarness h(OsKind::Android);
    creationWithoutTutorial(h);
    h.gs().adrewardready = 2;  // the first video has not come yet
    runOutCooldown(h);
    h.tick(5);
    ASSERT_EQ(h.clip(kButton).frame(), 2);
    ASSERT_TRUE(h.ads.isReady());
    onAdLoaded(h.game());
    EXPECT_EQ(h.gs().adrewardready, 1);
    h.tick();
    EXPECT_EQ(h.clip(kButton).frame(), 2);
    h.sounds();
    h.tap(kPress);
    EXPECT_EQ(h.clip("adnotice").frame(), 2);
    EXPECT_EQ(h.sounds(), kClick);
    h.tap("adnotice/closebt");
    EXPECT_EQ(h.clip("adnotice").frame(), 1);
    EXPECT_EQ(h.sounds(), kClick);
    EXPECT_TRUE(h.ads.calls.back().starts_with("load"));  // closing the offer shows nothing

    enterScreen(h, 6, 5);
    enterScreen(h, 4, 3);
    EXPECT_EQ(h.clip(kButton).frame(), 1);
}

TEST(RewardedVideo, TheCooldownStepCountsDownAndShowsTheOfferAtTwo) {
    GameHarness h(OsKind::Android);
    creationWithoutTutorial(h);
    h.gs().mainadtimer = 3;
    h.gs().adrewardready = 1;
    h.clip(kButton).gotoAndStop(2);
    rewardedVideoTick(h.game());
    EXPECT_EQ(h.gs().mainadtimer, 2);
    EXPECT_EQ(h.clip(kButton).frame(), 1);
    h.clip(kButton).gotoAndStop(2);
    for (int i = 0; i < 4; ++i) rewardedVideoTick(h.game());
    EXPECT_EQ(h.gs().mainadtimer, 0);
    EXPECT_EQ(h.clip(kButton).frame(), 2);  // set only as it reaches 2
}

TEST(RewardedVideo, TheEntryShowsTheOfferFrameOnlyOnceTheCooldownHasRunOut) {
    GameState gs;
    struct Case {
        std::int64_t timer, ready;
        int frame;
    };
    for (const Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{1, 2, 2}, Case{2, 1, 2}, Case{1000, 1, 2}}) {
        gs.mainadtimer = c.timer;
        gs.adrewardready = c.ready;
        EXPECT_EQ(freeGemsButtonFrame(gs), c.frame) << c.timer << " " << c.ready;
    }
}

}  // namespace
}  // namespace kl
