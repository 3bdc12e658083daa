// The battle through the real game: entered from the stage info's battle
// button, fought by the body clips' signals on a seeded generator, ended,
// and left by each of its exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "rules/level_table.h"
#include "rules/stage_values.h"
#include "support/game_harness.h"
#include "support/layout_checks.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// A battle that never gets decided makes fightToEnd return this number instead of hanging the
// test.
constexpr int kFightBound = 4'000;  // ticks; a battle of any strength ends well within

// The two totals stage() writes straight into the game state. Entry takes the battle's health from
// totalhp, so kNewPlayer starts at 29 / 29.
struct Fighter {
    std::int64_t totalhp, totalatk;
};
constexpr Fighter kNewPlayer{29, 21};
// Both totals are large enough for this fighter to win the stages it is given here, up to 999.
constexpr Fighter kStrong{2'000'000'000, 2'000'000'000};
constexpr Fighter kWeakest{1, 0};

// One seeded game on its way through the battle.
struct BattleRun {
    // Held by pointer so that restart() can swap the whole game for a new one built from the same
    // arguments, which makes a case independent of the cases before it.
    std::unique_ptr<GameHarness> harness = std::make_unique<GameHarness>(OsKind::Desktop, 11);
    GameHarness& h() { return *harness; }
    GameState& gs() { return h().gs(); }
    // The new game is built before the old one is destroyed. References taken earlier from h(),
    // gs() or clip() belong to the old game and must not be used after this.
    void restart() { harness = std::make_unique<GameHarness>(OsKind::Desktop, 11); }

    // The stage info of `arena` with its progress at `progress`, the way a
    // player gets there.
    void toStageInfo(const std::int64_t arena, const std::int64_t progress) {
        // The progress has to be in the state before the arena button is tapped, because the stage
        // info is entered with it. An arena's progress is the stage it has reached: a stage equal
        // to it is a first clear, a lower one a replay.
        h().skipSplash();
        gs().tutorial = 22;
        enterCreation(h());
        gs().arena[arena] = progress;
        enterScreen(h(), 8, 6);
        h().tap("arenabt" + std::to_string(arena));
        settle(h(), 7);
    }
    // The stage on view and the player's strength, as the level pass and
    // the stage info's pass leave them.
    void stage(const std::int64_t stage, const Fighter f) {
        // The stage number goes in first because applyStageValues works from the state. The totals
        // are written last, so the chosen strength stands whatever came before. Call this after
        // toStageInfo() and before battle(), which starts the fight from these values.
        gs().opponent = stage;
        applyStageValues(gs());
        gs().totalhp = f.totalhp;
        gs().totalatk = f.totalatk;
    }
    // Taps the way in and returns with the battle uncovered but the countdown still running, so a
    // test can still hear the countdown. The ASSERT ends only this helper, not the test that
    // called it.
    void battle() {
        h().tap("battlebt");
        for (int i = 0; i < 40 && gs().mapx != 11; ++i) h().tick();
        ASSERT_EQ(gs().mapx, 11);
        // The arena picture uncovers the battle before the countdown is over.
        for (int i = 0; i < 30 && h().clip("blocker").frame() != 1; ++i) h().tick();
    }
    // Ticks until the battle is decided; returns the ticks it took.
    int fightToEnd() {
        // A winner of 1 means undecided, 2 that the player won and 3 that the player lost. On a
        // battle already decided this returns 0 without a tick, and at the bound it returns with
        // winner still 1, so callers check winner themselves.
        int ticks = 0;
        while (gs().winner == 1 && ticks < kFightBound) {
            h().tick();
            ++ticks;
        }
        return ticks;
    }
    // Works for a win and a defeat alike. The panel is closed at frame 1 and open at frame 2, and
    // it opens some ticks after the result, hence the second wait.
    void openPanel() {
        fightToEnd();
        for (int i = 0; i < 40 && h().clip("victoryscreen").frame() != 2; ++i) h().tick();
        ASSERT_EQ(h().clip("victoryscreen").frame(), 2);
    }
    // Looked up anew on each call, because a retry rebuilds the battle's clips and a kept
    // reference would point at the old panel.
    Clip& panel() { return h().clip("victoryscreen"); }
    // Taps in turn; an empty one waits for the result panel.
    void follow(const std::vector<std::string>& taps) {
        for (const std::string& tap : taps) {
            if (tap.empty())
                openPanel();
            else
                h().tap(tap);
        }
    }
};

// Joining the two lets test bodies call the steps directly, while BattleRun stays usable on its
// own where a test needs one game per case.
struct BattleFixture : ::testing::Test, BattleRun {};

TEST_F(BattleFixture, EntryStartsBothSidesFromTheStage) {
    toStageInfo(1, 20);
    stage(20, kNewPlayer);
    // The player's name is looked up by slot, so "Mira" appears in box1 only if index 2 is used.
    // The level beside it comes from levelnum, while the opponent's label pairs the stage number
    // with na.
    gs().slot = 2;
    gs().namex[2] = "Mira";
    gs().levelnum = 7;
    gs().na = "Rook";
    battle();
    EXPECT_EQ(gs().hp, 29);
    EXPECT_EQ(gs().maxhp, 29);
    EXPECT_EQ(gs().ehp, 504);
    EXPECT_EQ(gs().emaxhp, 504);
    EXPECT_EQ(gs().mydamage, 2);
    EXPECT_EQ(gs().enedamage, 49);
    EXPECT_EQ(h().clip("box1").text, "Lv.7 Mira");
    EXPECT_EQ(h().clip("box2").text, "Lv.20 Rook");
    EXPECT_EQ(h().clip("hpbar2/hptext").text, "HP 504 / 504");
    EXPECT_EQ(h().clip("arenalook").frame(), 1);
    EXPECT_EQ(h().clip("luckcontrols").frame(), 1);
    EXPECT_EQ(h().clip("skillcontrols").frame(), 1);
    EXPECT_TRUE(h().stage().attached("battleloop"));
}

TEST_F(BattleFixture, EachArenaShowsItsOwnControls) {
    struct Case {
        std::int64_t arena, luck, skill;
    };
    // Arena 2 switches only the luck controls to frame 2 and arena 3 only the skill controls.
    // Frame 1 is what both show in arena 1.
    for (const Case c : {Case{2, 2, 1}, Case{3, 1, 2}}) {
        SCOPED_TRACE(c.arena);
        restart();
        toStageInfo(c.arena, 1);
        stage(1, kNewPlayer);
        battle();
        EXPECT_EQ(h().clip("arenalook").frame(), c.arena);
        EXPECT_EQ(h().clip("luckcontrols").frame(), c.luck);
        EXPECT_EQ(h().clip("skillcontrols").frame(), c.skill);
    }
}

TEST_F(BattleFixture, ALandedBlowShowsItselfAndTintsTheFighterRedForThreePasses) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    battle();
    // sounds() hands over what was played since its last call, so calling it here discards the
    // sounds of the way in.
    h().sounds();
    // Stops on the very tick the blow is shown, when gethit reaches 3. The tint is counted from
    // this tick below.
    for (int i = 0; i < kFightBound && gs().gethit != 3; ++i) h().tick();
    ASSERT_EQ(gs().gethit, 3);
    // On turn 1 the player strikes, so the opponent, side 2, is the one hit; otherwise it is side
    // 1.
    const std::string defender = gs().turn == 1 ? "2" : "1";
    const std::int64_t hp = defender == "2" ? gs().ehp : gs().hp;
    const std::string shown = h().clip("damage" + defender + "/num").text;
    const std::vector<std::string> heard = h().sounds();
    // Whether the blow misses depends on the generator, so both outcomes are covered: zero damage
    // reads "Miss" and plays the dodge sound.
    if (gs().totaldamage == 0) {
        EXPECT_EQ(shown, "Miss");
        EXPECT_EQ(heard.back(), "sound myChannel4 dodgesfx 1");
    } else {
        // Only the last digit is compared, so any sign or other text before the number does not
        // matter: a damage of 12 needs a text ending in 2.
        EXPECT_EQ(shown.back(), std::to_string(gs().totaldamage).back());
        EXPECT_EQ(heard.back().rfind("sound myChannel4 ", 0), 0u) << heard.back();
        // Finding the text at position 0 is a starts-with test. It proves the bar already shows
        // the health left after the blow, whatever the maximum is.
        EXPECT_EQ(h().clip("hpbar" + defender + "/hptext").text.rfind("HP " + std::to_string(hp) + " / ", 0), 0u);
        EXPECT_TRUE(h().clip("slash" + defender).playing());
    }
    Clip& fighter = h().clip("char" + defender);
    EXPECT_NE(fighter.tint, Tint{});
    // The tint is seen on the blow's tick and still after two more. The third tick clears it and
    // moves gethit on to 4.
    h().tick(2);
    EXPECT_NE(fighter.tint, Tint{});
    h().tick();
    EXPECT_EQ(fighter.tint, Tint{});
    EXPECT_EQ(gs().gethit, 4);
}

TEST_F(BattleFixture, TheLagReducerHidesTheHitEffects) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    // Set before the entry, since the effects must already be hidden when the battle is uncovered.
    gs().lag = 2;
    battle();
    for (const char* effect : {"slash1", "slash2", "effects1", "effects2"})
        EXPECT_FALSE(h().clip(effect).visible) << effect;
}

TEST_F(BattleFixture, AWonFirstClearPaysAndCounts) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    // Known starting amounts make each gain readable: gems go from 100 to 105, the player's
    // experience from 90 to 94 and the pet's from 5 to 9.
    gs().o[1] = 100;
    gs().xp = 90;
    gs().xpN[1] = 5;
    gs().totalwins = 3;
    gs().totalloses = 2;
    battle();
    // Drops the sounds of the way in. The countdown's sound is still to come, because battle()
    // returns before the countdown is over.
    h().sounds();
    fightToEnd();
    ASSERT_EQ(gs().winner, 2);
    EXPECT_EQ(gs().arena[1], 2);
    EXPECT_EQ(gs().o[1], 105);
    EXPECT_EQ(gs().xp, 94);
    EXPECT_EQ(gs().xpN[1], 9) << "slot 1's pet";
    EXPECT_EQ(gs().totalwins, 4);
    EXPECT_EQ(gs().totalloses, 2);
    EXPECT_GT(gs().updatelevel, 1);
    // The loser's body ends on this label: char2 after a win, char1 after a defeat.
    EXPECT_EQ(h().clip("char2/char").label(), "dead2");
    const std::vector<std::string> heard = h().sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "sound myChannel4 victorysfx 1"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "sound myChannel3 actionsfx 1"), heard.end())
        << "the countdown's sound";
}

TEST_F(BattleFixture, ExperienceStopsAtTheCapsAndProgressAt999) {
    // Progress normally moves up by one on a first clear. From 999 it would become 1000, so this
    // win has to leave it where it is, while the gems are still paid.
    toStageInfo(2, 999);
    stage(999, kStrong);
    gs().xp = kPlayerXpCap;
    gs().levelnum = 900;
    gs().xpN[1] = 13'308'995;  // pet 1 at its tier's level cap
    gs().petlv[1] = 400;
    const std::int64_t gems = gs().o[1];
    battle();
    fightToEnd();
    ASSERT_EQ(gs().winner, 2);
    EXPECT_EQ(gs().arena[2], 999);
    EXPECT_EQ(gs().o[1], gems + 5);
    EXPECT_EQ(gs().xp, kPlayerXpCap);
    EXPECT_EQ(gs().xpN[1], 13'308'995);
    // Worked out again after the win: progress is still 999 and so is the stage, which makes it a
    // first clear, shown by a firstreward of 2.
    applyStageValues(gs());
    EXPECT_EQ(gs().firstreward, 2) << "stage 999 is a first clear again";
}

TEST_F(BattleFixture, ALostBattleCountsTheLossAndPaysNothing) {
    toStageInfo(3, 40);
    stage(40, kNewPlayer);
    // A copy taken before the entry, so a loss or payment made on the way in would show up as well
    // as one made at the end.
    const GameState before = gs();
    battle();
    fightToEnd();
    ASSERT_EQ(gs().winner, 3);
    EXPECT_EQ(gs().totalloses, before.totalloses + 1);
    EXPECT_EQ(gs().totalwins, before.totalwins);
    EXPECT_EQ(gs().arena[3], 40);
    EXPECT_EQ(gs().o[1], before.o[1]);
    EXPECT_EQ(gs().o[2], before.o[2]);
    EXPECT_EQ(gs().xp, before.xp);
    EXPECT_EQ(gs().xpN[1], before.xpN[1]);
    EXPECT_EQ(h().clip("char1/char").label(), "dead2");
}

TEST_F(BattleFixture, TheSameSeedFightsTheSameBattle) {
    std::vector<std::int64_t> hp;
    for (int run = 0; run < 2; ++run) {
        restart();
        toStageInfo(1, 5);
        stage(5, kNewPlayer);
        battle();
        std::vector<std::int64_t> trace;
        for (int i = 0; i < 400; ++i) {
            h().tick();
            // Packs both healths into one number: 29 and 504 give 29504. Two states cannot be
            // confused as long as the opponent's health stays below 1000.
            trace.push_back(gs().hp * 1'000 + gs().ehp);
        }
        // The first run is kept as the reference and the second must match it tick for tick, not
        // just in its result.
        if (run == 0)
            hp = trace;
        else
            EXPECT_EQ(trace, hp);
    }
}

TEST_F(BattleFixture, TheResultPanelShowsTheOutcomeAndSavesOnce) {
    toStageInfo(1, 10);
    stage(10, kStrong);
    battle();
    // Read after the entry, so that only saves made from the battle onwards are counted.
    const int before = h().saves.flushes;
    openPanel();
    EXPECT_EQ(panel().child("stagetext").text, "Stage 10 Complete");
    EXPECT_EQ(panel().child("gemthing").frame(), 2) << "five-star tickets";
    EXPECT_EQ(panel().child("amounttext").text, "+1");
    EXPECT_EQ(panel().child("xptext").text, "+40 XP");
    EXPECT_FALSE(panel().child("retrybt").visible) << "a first clear";
    EXPECT_FALSE(panel().child("autobt").visible);
    // The panel stays open for 200 more ticks, which would expose a save repeated on each pass.
    h().tick(200);
    EXPECT_EQ(h().saves.flushes, before + 1);
}

TEST_F(BattleFixture, ADefeatsPanelHidesTheReward) {
    toStageInfo(1, 30);
    // Stage 12 lies below the progress of 30, so this is a replay, and the panel offers another
    // try even after a defeat.
    stage(12, kWeakest);
    battle();
    openPanel();
    EXPECT_EQ(panel().child("stagetext").text, "Stage 12 Failed");
    for (const char* hidden : {"gemthing", "amounttext", "xptext"}) EXPECT_FALSE(panel().child(hidden).visible);
    EXPECT_TRUE(panel().child("retrybt").visible) << "a replay";
    EXPECT_TRUE(panel().child("autobt").visible) << "arena 1, a replay";
}

TEST_F(BattleFixture, AutoRetryRunsOnlyInArenaOneOnReplays) {
    struct Case {
        std::int64_t arena, progress, stage;
        bool offered;
    };
    // The second case is arena 1 at its own progress, a first clear. The last two are replays in
    // the other arenas. Only a replay in arena 1 qualifies.
    const Case cases[] = {{1, 30, 12, true}, {1, 12, 12, false}, {2, 30, 12, false}, {3, 30, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arena " << c.arena << " stage " << c.stage);
        restart();
        toStageInfo(c.arena, c.progress);
        stage(c.stage, kStrong);
        // Switched on in each case, so where no retry follows, the arena or the first clear is the
        // reason and not the switch.
        gs().autoretry = 2;
        battle();
        openPanel();
        EXPECT_EQ(panel().child("autobt").visible, c.offered);
        // The win's level pass has put the real totals back; the retry fights strong again.
        gs().totalhp = kStrong.totalhp;
        gs().totalatk = kStrong.totalatk;
        // Read after the first win is counted, so the retried battle must add exactly one.
        const std::int64_t wins = gs().totalwins;
        // Long enough for the countdown to run out and the new battle to begin, but too short for
        // that battle to be decided. The same wait shows that the other panels stay.
        h().tick(75);
        if (c.offered) {
            EXPECT_EQ(gs().mapx, 11);
            EXPECT_EQ(gs().winner, 1) << "a new battle of the same stage";
            EXPECT_EQ(gs().opponent, c.stage);
            EXPECT_EQ(h().clip("victoryscreen").frame(), 1);
            fightToEnd();
            EXPECT_EQ(gs().totalwins, wins + 1);
        } else {
            EXPECT_EQ(h().clip("victoryscreen").frame(), 2) << "the panel waits";
        }
    }
}

TEST_F(BattleFixture, TheAutoButtonSwitchesTheCountdown) {
    toStageInfo(1, 30);
    stage(12, kStrong);
    battle();
    openPanel();
    EXPECT_EQ(panel().child("autolabel").text, "Auto retry: OFF");
    h().tap("victoryscreen/autobt");
    EXPECT_EQ(gs().autoretry, 2);
    EXPECT_EQ(panel().child("autolabel").text, "Auto retry: ON");
    // One pass with the switch on before the bar's width is taken as the full one.
    h().tick();
    const double full = h().clip("victoryscreen/autocount/fill").width;
    h().tick(30);
    EXPECT_LT(h().clip("victoryscreen/autocount/fill").width, full * 0.7) << "the countdown shows time running out";
    h().tap("victoryscreen/autobt");
    EXPECT_EQ(gs().autoretry, 1);
    // Longer than the 75 ticks within which a running countdown starts the retry, so a panel still
    // open means it was really stopped.
    h().tick(80);
    EXPECT_EQ(gs().mapx, 11);
    EXPECT_EQ(panel().frame(), 2) << "switched off in time";
}

TEST_F(BattleFixture, ThePauseMenuHoldsTheAutoRetryToo) {
    toStageInfo(1, 30);
    stage(12, kStrong);
    gs().autoretry = 2;
    battle();
    openPanel();
    h().tap("menubt");
    // More ticks than the countdown needs, so it must be standing still under the menu.
    h().tick(100);
    EXPECT_EQ(panel().frame(), 2) << "held";
    h().tap("menuxxx/closebt");
    h().tick(75);
    EXPECT_EQ(panel().frame(), 1) << "retried once the menu is closed";
    EXPECT_EQ(gs().winner, 1);
}

TEST_F(BattleFixture, TheElementPanelLeavesBothFightersInSight) {
    toStageInfo(2, 1);
    stage(1, kNewPlayer);
    battle();
    // Makes sure the element panel itself is measured, not the frame the clip shows in other
    // arenas.
    ASSERT_EQ(h().clip("luckcontrols").frame(), 2);
    const Box panel = h().clip("luckcontrols").stageBox();
    for (const char* fighter : {"char1", "char2"})
        for (const char* part : {"foot", "backfoot", "thigh", "backthigh"})
            EXPECT_FALSE(overlap(panel, h().clip(std::string(fighter) + "/char/" + part).stageBox()))
                << fighter << " " << part;
}

TEST_F(BattleFixture, ThePauseMenusButtonsStayInsideItsRoundedPanel) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    battle();
    h().tap("menubt");
    h().tick();
    const Box menu = h().clip("menuxxx").stageBox();
    // Lying within the menu's plain rectangle is not enough, as a button near a corner could still
    // stick out past the rounding.
    for (const char* button : {"closebt", "retrybt", "giveupbt"})
        EXPECT_TRUE(insideRounded(h().clip(std::string("menuxxx/") + button).stageBox(), menu)) << button;
}

// Every way out, with where it lands.
TEST_F(BattleFixture, EachExitLandsWhereItLeads) {
    // A case is the strength that brings about the outcome, the taps that leave, and the screen
    // label with its map number where the game must end up.
    struct Case {
        const char* name;
        Fighter fighter;
        std::vector<std::string> taps;
        std::string label;
        std::int64_t mapx;
    };
    const Case cases[] = {
        {"give up", kNewPlayer, {"menubt", "menuxxx/giveupbt"}, "arenainfo", 7},
        {"arena after a win", kStrong, {"", "victoryscreen/arenabt"}, "arenainfo", 7},
        {"next after a defeat", kWeakest, {"", "victoryscreen/nextbt"}, "gacha", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        toStageInfo(1, 4);
        stage(4, c.fighter);
        battle();
        follow(c.taps);
        h().tick();
        EXPECT_FALSE(h().stage().attached("battleloop"));
        // Both exit requests must be back at their resting value of 1 once the exit has been
        // carried out.
        EXPECT_EQ(gs().exitmap, 1);
        EXPECT_EQ(gs().giveup, 1);
        EXPECT_EQ(h().root().label(), c.label) << "through the creation screen";
        EXPECT_EQ(gs().mapx, c.mapx);
        EXPECT_EQ(gs().backx, 1) << "served on the way";
        h().tick(30);
        EXPECT_EQ(h().clip("blocker").frame(), 1);
    }
}

TEST_F(BattleFixture, ARetryFightsTheSameStageWithTheSameValues) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
    };
    const Case cases[] = {
        {"the menu's retry", {"menubt", "menuxxx/retrybt"}},
        {"the panel's retry", {"", "victoryscreen/retrybt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Stage 12 with progress at 30 is a replay, which the panel's retry needs, as a first
        // clear does not offer it.
        toStageInfo(1, 30);
        stage(12, kStrong);
        // Taken before the first battle, so the retry is held to the values the stage info worked
        // out and not to what a fight left behind.
        const GameState before = gs();
        battle();
        follow(c.taps);
        h().tick();
        EXPECT_EQ(gs().mapx, 11);
        EXPECT_EQ(h().root().label(), "battle");
        EXPECT_EQ(h().clip("fadex").frame(), 10) << "uncovered by the fade-in, one tick on";
        EXPECT_EQ(gs().opponent, 12);
        EXPECT_EQ(gs().ehp, before.enemyhp);
        EXPECT_EQ(gs().emaxhp, before.enemyhp);
        EXPECT_EQ(gs().amount, before.amount);
        EXPECT_EQ(gs().xpget, before.xpget);
        EXPECT_EQ(gs().firstreward, before.firstreward);
        EXPECT_EQ(gs().winner, 1);
        EXPECT_EQ(h().clip("victoryscreen").frame(), 1);
    }
}

// The retry builds the battle's clips anew: the read-outs, the fallen body
// and the banner are the new ones, even where the values are those of the
// first entry.
TEST_F(BattleFixture, ARetriedBattleDrawsOnTheClipsOfItsNewEntry) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    battle();
    const std::string enemyHp = h().clip("hpbar2/hptext").text;
    // Time for the player's first blow to land. Without a changed read-out, clips left over from
    // the first entry would look just like new ones.
    h().tick(60);
    h().tap("menubt");
    h().tap("menuxxx/retrybt");
    ASSERT_NE(h().clip("hpbar2/hptext").text, enemyHp) << "a blow landed before the retry";
    // The player's health is the same before and after the retry, so this bar shows whether a
    // read-out is drawn on its new clip even when its value has not changed.
    ASSERT_EQ(h().clip("hpbar1/hptext").text, "HP 29 / 29") << "and none on the player";
    // The tap only asks for the retry. The old clips are still on view until this tick enters the
    // battle again.
    h().tick();
    ASSERT_EQ(h().root().label(), "battle");
    EXPECT_EQ(h().clip("hpbar1/hptext").text, "HP 29 / 29");
    EXPECT_EQ(h().clip("hpbar2/hptext").text, enemyHp);
    fightToEnd();
    ASSERT_EQ(gs().winner, 2);
    EXPECT_EQ(h().clip("char2/char").label(), "dead2");
    EXPECT_EQ(h().clip("hpbar2/hptext").text.rfind("HP 0 / ", 0), 0u) << h().clip("hpbar2/hptext").text;
    EXPECT_EQ(h().clip("hpbar2/fill").scaleX, 0);
    EXPECT_EQ(h().clip("winani/bannertext").text, "Victory!");
}

// Hiding the button is not the only guard: the press itself must be refused on a first clear,
// leaving exitmap at 1.
TEST_F(BattleFixture, ThePanelsRetryIsOnlyForReplays) {
    toStageInfo(1, 4);
    stage(4, kStrong);
    battle();
    openPanel();
    h().clip("victoryscreen/retrybt").visible = true;  // even if it could be pressed
    h().tap("victoryscreen/retrybt");
    EXPECT_EQ(gs().exitmap, 1);
}

// The menu stays at hand after the end, but its retry of a won first
// clear would pay that first clear again.
TEST_F(BattleFixture, AfterTheEndTheMenusRetryFollowsTheResultPanel) {
    struct Case {
        const char* name;
        std::int64_t progress, stage;
        bool offered;
    };
    const Case cases[] = {{"a won first clear", 4, 4, false}, {"a won replay", 30, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        toStageInfo(1, c.progress);
        stage(c.stage, kStrong);
        battle();
        openPanel();
        // Read once the panel is open, so the win's own reward is already included and a second
        // payment would show.
        const std::int64_t gems = gs().o[1], tickets = gs().o[2];
        h().tap("menubt");
        ASSERT_EQ(h().clip("menuxxx").frame(), 2);
        EXPECT_EQ(h().clip("menuxxx/retrybt").visible, c.offered);
        h().clip("menuxxx/retrybt").visible = true;  // even if it could be pressed
        h().tap("menuxxx/retrybt");
        h().tick();
        if (c.offered) {
            EXPECT_EQ(gs().winner, 1) << "a new battle of the same stage";
            continue;
        }
        // The refused press leaves the finished battle as it was: no exit requested, the win still
        // standing and the panel still open.
        EXPECT_EQ(gs().giveup, 1);
        EXPECT_EQ(gs().winner, 2);
        EXPECT_EQ(panel().frame(), 2);
        fightToEnd();
        EXPECT_EQ(gs().o[1], gems);
        EXPECT_EQ(gs().o[2], tickets);
    }
}

// The element and dodge buttons and the result panel click like pop-ups.
TEST_F(BattleFixture, TheBattlesOwnButtonsClickOnThePopUpChannel) {
    struct Case {
        const char* control;
        std::int64_t arena;
        bool onPanel;
    };
    const Case cases[] = {
        {"luckcontrols/firebt", 2, false},  {"skillcontrols/dodgebt", 3, false}, {"victoryscreen/retrybt", 1, true},
        {"victoryscreen/arenabt", 1, true}, {"victoryscreen/nextbt", 1, true},   {"victoryscreen/autobt", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        restart();
        toStageInfo(c.arena, 30);
        // A replay, so that the panel's retry button is on view, and in arena 1 the auto button
        // too.
        stage(12, kStrong);
        battle();
        if (c.onPanel) openPanel();
        // Clears the sounds of the fight and the panel, so the comparison below demands exactly
        // one click and nothing else.
        h().sounds();
        h().tap(c.control);
        EXPECT_EQ(h().sounds(), std::vector<std::string>{"sound myChannel2 clicksfx 1"});
    }
}

TEST_F(BattleFixture, NextAfterAWinFightsTheFollowingStage) {
    toStageInfo(1, 4);
    stage(4, kStrong);
    battle();
    openPanel();
    h().tap("victoryscreen/nextbt");
    h().tick();
    EXPECT_EQ(h().root().label(), "arenainfo");
    EXPECT_TRUE(h().clip("nextarena").playing());
    EXPECT_EQ(gs().mapgo, 11);
    // The stage info is only passed through here. Its transition leads on to map 11 without
    // another tap.
    for (int i = 0; i < 20 && gs().mapx != 11; ++i) h().tick();
    ASSERT_EQ(gs().mapx, 11) << "the transition enters the battle again";
    EXPECT_EQ(gs().winner, 1);
    EXPECT_EQ(gs().ehp, gs().enemyhp) << "with what the stage info worked out";
    EXPECT_EQ(gs().opponent, 5);
    // Worked out directly for stage 5, so values left over from stage 4 could not pass.
    EXPECT_EQ(gs().enemyhp, stageValues(1, 5, 5).enemy.enemyhp);
    EXPECT_EQ(h().clip("box2").text.rfind("Lv.5 ", 0), 0u);
}

TEST_F(BattleFixture, ThePauseMenuHoldsTheFightAndSwitchesTheSound) {
    toStageInfo(1, 1);
    stage(1, kNewPlayer);
    battle();
    h().tick(60);
    h().tap("menubt");
    EXPECT_EQ(h().clip("menuxxx").frame(), 2);
    // Health, timer and body frame are all noted, since a fight that only stopped dealing damage
    // could still be running its clock or its animation.
    const std::int64_t hp = gs().hp, ehp = gs().ehp, timer = gs().timer;
    const int bodyFrame = h().clip("char1/char").frame();
    h().tick(100);
    EXPECT_EQ(gs().hp, hp);
    EXPECT_EQ(gs().ehp, ehp);
    EXPECT_EQ(gs().timer, timer);
    EXPECT_EQ(h().clip("char1/char").frame(), bodyFrame);

    h().sounds();
    h().tap("menuxxx/bgmbt");
    EXPECT_EQ(gs().mutemusic, 2);
    EXPECT_EQ(h().clip("menuxxx/bgmb").frame(), 2);
    // The click is heard first and then the music stops. Switching it back on stops the channel
    // again before the tune starts, so two tunes never overlap.
    EXPECT_EQ(h().sounds(), (std::vector<std::string>{"sound myChannel2 clicksfx 1", "stop myChannel"}));
    h().tap("menuxxx/bgmbt");
    EXPECT_EQ(gs().mutemusic, 1);
    EXPECT_EQ(h().sounds(),
              (std::vector<std::string>{"sound myChannel2 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
    h().tap("menuxxx/sfxbt");
    EXPECT_EQ(gs().mutesfx, 2);
    // The effects are muted before the click would play, so this press is silent. Switching them
    // back on comes before the click as well, so that one is heard.
    EXPECT_EQ(h().sounds(), std::vector<std::string>{}) << "switched off silently";
    h().tap("menuxxx/sfxbt");
    EXPECT_EQ(gs().mutesfx, 1);
    EXPECT_EQ(h().sounds(), std::vector<std::string>{"sound myChannel2 clicksfx 1"});

    h().tap("menuxxx/closebt");
    EXPECT_EQ(h().clip("menuxxx").frame(), 1);
    fightToEnd();
    EXPECT_NE(gs().winner, 1) << "the fight goes on";
}

TEST_F(BattleFixture, TheElementGameIsPlayedWithItsButtons) {
    toStageInfo(2, 1);
    stage(1, kNewPlayer);
    battle();
    h().tick(50);
    h().tap("luckcontrols/waterbt");
    EXPECT_EQ(gs().elementpickN[1], 2);
    EXPECT_GE(gs().opponentpick[1], 1);
    // Frames run one ahead of the picks: water is pick 2 and shows frame 3. The opponent's pick
    // follows the same rule, and is made by the same tap.
    EXPECT_EQ(h().clip("luckcontrols/mine1").frame(), 3);
    EXPECT_EQ(h().clip("luckcontrols/theirs1").frame(), gs().opponentpick[1] + 1);
    EXPECT_FALSE(h().clip("luckcontrols/elementresult").text.empty());
    EXPECT_EQ(gs().elementturn, 2);
}

TEST_F(BattleFixture, TheDodgeIsPressedWithItsButton) {
    toStageInfo(3, 1);
    stage(1, kNewPlayer);
    battle();
    // Two frames before the opponent's blow frame (158, 170 or 184 of its body).
    const auto aboutToStrike = [this] {
        // Turn 2 is the opponent's. The three frames are 158, 170 and 184 less two, which leaves
        // time to press before the blow.
        const int f = h().clip("char2/char").frame();
        return gs().turn == 2 && (f == 156 || f == 168 || f == 182);
    };
    for (int i = 0; i < 400 && !aboutToStrike(); ++i) h().tick();
    // The search may also end by running out of its 400 ticks, and a dodge pressed then would
    // prove nothing.
    ASSERT_TRUE(aboutToStrike());
    h().tap("skillcontrols/dodgebt");
    EXPECT_EQ(gs().dodgego, 2);
    EXPECT_EQ(h().clip("skillcontrols/dodgetext").text, "Dodging...");
    // Noted after the press and before the blow, so equal health afterwards means the blow took
    // nothing.
    const std::int64_t hp = gs().hp;
    while (gs().gethit < 3) h().tick();
    EXPECT_EQ(gs().hp, hp) << "dodged";
    EXPECT_EQ(h().clip("skillcontrols/dodgetext").text, "Dodged!");
}

// Whatever the strengths, a battle reaches its result.
TEST(BattleEnds, InEveryArenaBetweenTheWeakestAndTheStrongest) {
    struct Case {
        Fighter fighter;
        std::int64_t stage;
        std::int64_t winner;
    };
    // Stage 5,000 can be fought with progress at 1 because stage() sets it directly. The weakest
    // must lose there and the strongest must win stage 1.
    const Case cases[] = {{kWeakest, 5'000, 3}, {kStrong, 1, 2}};
    for (std::int64_t arena = 1; arena <= 3; ++arena) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "arena " << arena << " stage " << c.stage);
            // A game of its own for each case, so nothing carries over between arenas.
            BattleRun f;
            f.toStageInfo(arena, 1);
            f.stage(c.stage, c.fighter);
            f.battle();
            // Much tighter than kFightBound: an undecided battle would return 4,000 and fail here
            // before its winner is looked at.
            EXPECT_LT(f.fightToEnd(), 600);
            EXPECT_EQ(f.gs().winner, c.winner);
        }
    }
}

}  // namespace
}  // namespace kl
