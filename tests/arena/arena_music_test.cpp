/*
 * Taps the arena buttons in a fresh game for each case and compares the sound log, the music state
 * and the volume with a table. The log is drained by reading it: sounds() hands back what was
 * played since the last call, so a call with its result dropped clears the log before the tap.
 */
#include <gtest/gtest.h>

#include "support/game_harness.h"

namespace kl {
namespace {

const std::string kClick = "sound myChannel4 clicksfx 1";
const std::string kStopMusic = "stop myChannel";

// Each arena button starts its arena's music at once, while the music
// switch is on; the stage info then leaves it alone.
TEST(ArenaButtons, StartTheirArenasMusicWhenMusicIsOn) {
    struct Case {
        std::string button;
        std::int64_t mutemusic;
        std::vector<std::string> sounds;
        std::int64_t musicplay;
        double volume;
    };
    // With mutemusic at 2 the click is still heard, but nothing is stopped or started and
    // musicplay ends at 2. Battle2x plays at 0.6, the other tracks at 1.
    const Case cases[] = {
        {"arenabt1", 1, {kClick, kStopMusic, "sound myChannel battle2x 999"}, 1, 0.6},
        {"arenabt2", 1, {kClick, kStopMusic, "sound myChannel battle3x 999"}, 1, 1},
        {"arenabt3", 1, {kClick, kStopMusic, "sound myChannel battle1x 999"}, 1, 1},
        {"arenabt2", 2, {kClick}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " mutemusic " << c.mutemusic);
        GameHarness h;
        h.skipSplash();
        h.gs().tutorial = 22;
        h.gs().mutemusic = c.mutemusic;
        h.root().gotoAndStop("choosearena");
        h.sounds();
        h.tap(c.button);
        EXPECT_EQ(h.sounds(), c.sounds);
        EXPECT_EQ(h.gs().musicplay, c.musicplay);
        EXPECT_DOUBLE_EQ(h.audio.lastVolume(), c.volume);
        EXPECT_EQ(h.gs().mapgo, 10);
        h.tick(20);
        EXPECT_EQ(h.gs().mapx, 7);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{}) << "the stage info keeps the arena's music";
    }
}

}  // namespace
}  // namespace kl
