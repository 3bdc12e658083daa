/*
 * Starts the game in a harness with recording fakes for ads, text and sound, then steps it tick by
 * tick from boot through the splash to the hand-over. The harness boots on construction, so the
 * first checks need no tick. The splash is followed through the root's frame and through godo,
 * which turns 2 when the logo reaches its last frame and is 1 again after the hand-over. The log
 * behind sounds() empties when read, so a test reads it once before the step it wants to watch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "game/ads_boot.h"
#include "support/game_harness.h"

namespace kl {
namespace {

constexpr int kTicksToLogoEnd = 52;  // the logo is created on frame 1 and stops on its 53rd

TEST(Boot, ReportsThePlatformAndStartsTheAdSdkOnlyOnPhones) {
    struct Case {
        OsKind os;
        const char* versionname;
        std::int64_t app;
        std::vector<std::string> adCalls;
    };
    // Calls are compared as a whole list, so the phones must start the SDK before the first load
    // and make no further call.
    const Case cases[] = {
        {OsKind::Desktop, "Windows", 1, {}},
        {OsKind::Android,
         "Android",
         2,
         {std::string("start ") + settings::adAppAndroid, std::string("load ") + settings::adUnitAndroid}},
        {OsKind::Ios,
         "iOS",
         2,
         {std::string("start ") + settings::adAppIos, std::string("load ") + settings::adUnitIos}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versionname);
        GameHarness h(c.os);
        EXPECT_EQ(h.gs().versionname, c.versionname);
        EXPECT_EQ(h.gs().vbit, "x64");
        EXPECT_EQ(h.gs().vver, "v.2.1.1 x64");
        EXPECT_EQ(h.gs().app, c.app);
        EXPECT_EQ(h.ads.calls, c.adCalls);
        EXPECT_EQ(h.clip("checkxx").frame(), 3);
        EXPECT_EQ(h.text.warmUps, 1);
        EXPECT_TRUE(h.stage().requests.fullScreen);
        // Run-time defaults are in place, the splash waits on frame 1.
        EXPECT_EQ(h.gs().godo, 1);
        EXPECT_EQ(h.gs().mapx, 1);
        EXPECT_EQ(h.gs().musicplay, 2);
        EXPECT_EQ(h.gs().fails, 5);
        EXPECT_EQ(h.gs().adrewardready, 2);
        EXPECT_EQ(h.gs().mainadtimer, 100);
        EXPECT_EQ(h.root().frame(), 1);
        EXPECT_FALSE(h.root().playing());
        EXPECT_TRUE(h.stage().attached("openna"));
        if (c.app == 2) {
            EXPECT_EQ(h.ads.lastSettings.maxContentRating, "T");
            EXPECT_TRUE(h.ads.lastSettings.underAgeOfConsent);
            EXPECT_TRUE(h.ads.lastSettings.childDirected);
            EXPECT_EQ(adRequest(h.game()).maxContentRating, "T");
        }
    }
}

TEST(Boot, DesktopMakesNoAdCallAtAnyTime) {
    GameHarness h(OsKind::Desktop);
    // 92 ticks run well past the hand-over, and leaving and coming back covers the other way into
    // the game.
    h.tick(kTicksToLogoEnd + 40);
    h.game().deactivate();
    h.game().activate();
    h.tick(5);
    EXPECT_TRUE(h.ads.calls.empty());
    EXPECT_EQ(h.gs().app, 1);
}

TEST(Boot, AdEventsReachTheHooksSetAfterStartUp) {
    GameHarness h(OsKind::Android);
    int loaded = 0;
    // The hook is set after the boot has already asked for the first ad, so the event has to look
    // it up when it arrives.
    adCallbacks(h.game()).loaded = [&] { ++loaded; };
    h.tick();  // the fake completes the first load on the next tick
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(h.ads.isReady());
}

TEST(Splash, HandsOverOnlyOnceTheLogoHasEnded) {
    GameHarness h;
    // The tap takes the opening to its end while the logo still runs, and the hand-over waits for
    // the logo all the same.
    h.release("opening");
    EXPECT_EQ(h.clip("opening").label(), "end");

    h.tick(kTicksToLogoEnd - 1);
    EXPECT_EQ(h.gs().godo, 1);
    EXPECT_EQ(h.root().frame(), 1);
    EXPECT_TRUE(h.exists("logox"));

    h.tick();  // the logo reaches its last frame
    EXPECT_EQ(h.gs().godo, 2);
    EXPECT_EQ(h.clip("logox/logo").frame(), 53);
    EXPECT_EQ(h.root().frame(), 1);

    h.tick();  // the hand-over
    EXPECT_GE(h.root().frame(), 4);
    EXPECT_EQ(h.gs().godo, 1);
    for (const char* gone : {"logox", "whitebg", "opening", "checkxx"}) EXPECT_FALSE(h.exists(gone)) << gone;
    EXPECT_FALSE(h.stage().attached("openna"));

    // A later signal from the logo changes nothing.
    const int frame = h.root().frame();
    // Set by hand, the 2 stays: after the hand-over nothing takes it as a signal any more.
    h.gs().godo = 2;
    h.tick();
    EXPECT_EQ(h.root().frame(), frame);
    EXPECT_EQ(h.gs().godo, 2);
}

TEST(Splash, WithoutATapTheHandOverReachesLoaddata) {
    GameHarness h;
    h.tick(kTicksToLogoEnd);
    EXPECT_EQ(h.clip("opening").label(), "");  // it waited for a tap that never came
    h.tick();
    EXPECT_GE(h.root().frame(), h.stage().catalogue().require(Stage::mainClass).labelFrame("loaddata").value());
}

TEST(Splash, ActivationDuringTheSplashStartsNoMusic) {
    GameHarness h;
    h.tick(3);
    h.game().deactivate();
    EXPECT_EQ(h.stage().requests.frameRate, 0);
    h.sounds();
    h.game().activate();
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_EQ(h.stage().requests.frameRate, 24);
    EXPECT_EQ(h.gs().musicplay, 2);
}

}  // namespace
}  // namespace kl
