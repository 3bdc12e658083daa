// The arena select: what its entry shows, the level-up gem claim and its
// per-frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

const std::string kPopupClick = "sound myChannel2 clicksfx 1";

struct ArenaSelectFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        h.gs().tutorial = 22;
    }
    // Goes to the arena select and empties the sound log, so a test hears only what its own taps
    // play.
    void enter() {
        enterScreen(h, 8, 6);
        h.sounds();
    }
    std::string text(const std::string& path) { return h.clip(path).text; }
};

TEST_F(ArenaSelectFixture, TheEntryShowsEachArenasStageAndTheTotals) {
    GameState& gs = h.gs();
    gs.arena[1] = 5;
    gs.arena[2] = 1;
    gs.arena[3] = 999;
    gs.totalwins = 1'234;
    gs.totalhp = 56'789;
    gs.totalatk = 4'321;
    // Levels are set for 120 pets, but a cN of 0 marks only the first three as owned, so the total
    // is 100 + 200 + 300 = 600.
    for (std::int64_t p = 1; p <= 120; ++p) {
        gs.cN[p] = p <= 3 ? 0 : -1;  // only pets 1-3 owned
        gs.petlv[p] = 100 * p;
    }
    gs.slot = 4;
    gs.pet[4] = 77;
    h.root().gotoAndStop("choosearena");
    EXPECT_EQ(gs.updatelevel, 3);
    EXPECT_EQ(gs.gemreward, 1) << "until the first frame of the loop";
    for (const auto& [name, label] : std::vector<std::pair<std::string, std::string>>{
             {"stagex1", "Stage: 5"}, {"stagex2", "Stage: 1"}, {"stagex3", "Stage: 999"}}) {
        EXPECT_EQ(text(name), label);
        // The label stands in two clips, such as stagex1 and stagex1x, and both must carry the
        // same text.
        EXPECT_EQ(text(name + "x"), label);
    }
    // Progress starts at 1, so an arena adds its stage less one: 4 + 0 + 998 = 1,002.
    EXPECT_EQ(gs.totalstages, 1'002);
    EXPECT_EQ(gs.totalpetlevel, 600);
    EXPECT_EQ(text("rightstuff/totalstagesx"), "Total Stages: 1,002");
    EXPECT_EQ(text("rightstuff/totalpetlvx"), "Total Pet Lv: 600");
    EXPECT_EQ(text("rightstuff/hpx"), "HP: 56,789");
    EXPECT_EQ(text("rightstuff/atkx"), "ATK: 4,321");
    EXPECT_EQ(text("rightstuff/totalwinsx"), "Total Wins: 1,234");
    EXPECT_EQ(h.clip("rightstuff/petx/pet").frame(), 77);
    EXPECT_EQ(h.clip("rightstuff/headx/head/hair").frame(), gs.hair[4]);

    // A new ladder shows its zeros.
    gs.arena[1] = gs.arena[2] = gs.arena[3] = 1;
    gs.totalwins = 0;
    h.root().gotoAndStop("choosearena");
    EXPECT_EQ(text("rightstuff/totalstagesx"), "Total Stages: 0");
    EXPECT_EQ(text("rightstuff/totalwinsx"), "Total Wins: 0");
}

// A claim raises claimarena by one and pays twice the level it reaches, until claimarena equals
// levelnum. From 1 to 5 that is 4 + 6 + 8 + 10 = 28 gems.
TEST_F(ArenaSelectFixture, TheClaimPaysTwiceEachLevelOnePressAtATime) {
    GameState& gs = h.gs();
    enter();
    EXPECT_EQ(text("rightstuff/reachx"), "Reach Level 2");
    EXPECT_EQ(text("rightstuff/gemx"), "4");

    // Level 1: nothing to claim, not even a sound.
    const std::int64_t gems = gs.o[1];
    h.tap("claimgembt");
    EXPECT_EQ(gs.o[1], gems);
    EXPECT_EQ(gs.claimarena, 1);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    EXPECT_EQ(h.clip("rightstuff/claimed").frame(), 1);

    gs.levelnum = 5;
    for (const std::int64_t pay : {4, 6, 8, 10}) {
        SCOPED_TRACE(pay);
        const std::int64_t before = gs.o[1];
        h.tap("claimgembt");
        EXPECT_EQ(gs.o[1], before + pay);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kPopupClick});
        // Each claim finds both effect clips at frame 3 and playing, so a quick second press
        // starts the effect over.
        EXPECT_EQ(h.clip("rightstuff/claimed").frame(), 3);
        EXPECT_TRUE(h.clip("rightstuff/claimed").playing());
        EXPECT_EQ(h.clip("topgems/gems/fadex").frame(), 3);
        EXPECT_TRUE(h.clip("topgems/gems/fadex").playing());
    }
    EXPECT_EQ(gs.o[1], gems + 28);
    EXPECT_EQ(gs.claimarena, 5);
    // The tick lets the loop work out the next offer before the texts are read.
    h.tick();
    EXPECT_EQ(text("rightstuff/reachx"), "Reach Level 6");
    EXPECT_EQ(text("rightstuff/gemx"), "12");
    h.tap("claimgembt");
    EXPECT_EQ(gs.o[1], gems + 28) << "level 5 is claimed";
    EXPECT_EQ(gs.claimarena, 5);
}

TEST_F(ArenaSelectFixture, ClaimingEveryLevelTo900Pays810898Gems) {
    GameState& gs = h.gs();
    enter();
    gs.levelnum = 900;
    gs.o[1] = 0;
    // The 899 claims for levels 2 to 900 pay 2 * (2 + ... + 900) = 900 * 901 - 2 = 810,898. The
    // six further taps must add nothing.
    for (int i = 0; i < 905; ++i) h.tap("claimgembt");
    EXPECT_EQ(gs.o[1], 810'898);
    EXPECT_EQ(gs.claimarena, 900);
    h.tick();
    EXPECT_EQ(text("rightstuff/reachx"), "Reach Level 901");
    EXPECT_EQ(text("rightstuff/gemx"), "1802");
}

TEST_F(ArenaSelectFixture, TheLoopIdlesElsewhereAndTheArenaButtonsRemoveIt) {
    GameState& gs = h.gs();
    enter();
    EXPECT_TRUE(h.stage().attached("arenaproloop"));
    // Left by the side bar: still attached, but idle.
    h.tap("leftside/petsbt");
    settle(h, 5);
    // On the arena select this would make gemreward 2 * 41 = 82. Elsewhere the loop leaves it at
    // the 4 it worked out for claimarena 1.
    gs.claimarena = 40;
    h.tick();
    EXPECT_EQ(gs.gemreward, 4);
    EXPECT_TRUE(h.stage().attached("arenaproloop"));

    enterScreen(h, 8, 6);
    EXPECT_EQ(gs.gemreward, 82);
    h.tap("arenabt3");
    // Unlike the side bar, an arena button takes the loop off the stage.
    EXPECT_FALSE(h.stage().attached("arenaproloop"));
    EXPECT_EQ(gs.arenachoice, 3);
    settle(h, 7);
    EXPECT_EQ(gs.arenachoice, 3) << "kept on the stage info";
}

}  // namespace
}  // namespace kl
