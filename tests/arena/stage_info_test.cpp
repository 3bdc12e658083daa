/*
 * Plays an arena's stage info screen through the game harness and checks its state, labels, sounds
 * and screen changes. The fixture arrives by way of the splash, the arena select and an arena
 * button; the tests then write GameState directly and jump between frames of the root. A jump runs
 * the frame's entry at once, while a stage's values and pictures follow on the next tick, which
 * serves updatechar 2 and sets it back to 1. Reading the sounds also empties their list, so bare
 * calls drop what came before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/character_slot.h"
#include "rules/stage_values.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// Compared as the whole list of sounds, so a second sound on the same tap fails a test just as a
// missing click does.
const std::string kClick = "sound myChannel4 clicksfx 1";

// The stage info through the arena select, the way a player gets there.
struct StageInfoFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        // Has to come before the way in: at 22 the tutorial is done and its overlay takes no taps,
        // so the arena button below receives its own.
        h.gs().tutorial = 22;
        // The first number is the request (mapgo), the second the screen it leads to (mapx). The
        // two count differently: request 8 arrives on screen 6.
        enterScreen(h, 8, 6);
        h.tap("arenabt1");
        settle(h, 7);
        h.sounds();
    }
    // Looked up on each call instead of being kept, because an arrival builds the bar afresh.
    Clip& leftbar() { return h.clip("leftbar"); }
    std::string text(const std::string& path) { return h.clip(path).text; }
    // The stage info of an arena whose progress stage is `progress`, after its first pass.
    void enterArena(const std::int64_t arena, const std::int64_t progress) {
        // Choice and progress have to be written before the jumps, since the entry of the stage
        // info opens at the stage they name. The detour through choosearena makes the second jump
        // an arrival from another frame.
        h.gs().arenachoice = arena;
        h.gs().arena[arena] = progress;
        h.root().gotoAndStop("choosearena");
        h.root().gotoAndStop("arenainfo");
        h.tick();
        h.sounds();
    }
    // Both labels of a pair.
    void expectPair(const std::string& path, const std::string& shown) {
        EXPECT_EQ(text(path), shown) << path;
        EXPECT_EQ(text(path + "2"), shown) << path << "2";
    }
};

TEST_F(StageInfoFixture, TheEntryOpensAtTheProgressStageAndAsksForTheLevels) {
    GameState& gs = h.gs();
    gs.arena[2] = 60;
    gs.updatelevel = 1;
    gs.arenachoice = 2;
    gs.o[1] = 0;
    gs.o[2] = 7;
    gs.o[3] = 1'200;
    h.root().gotoAndStop("choosearena");
    // Written a second time after choosearena, so that the 3 expected below can come from nothing
    // but the entry of the stage info.
    gs.updatelevel = 1;
    h.root().gotoAndStop("arenainfo");
    EXPECT_EQ(gs.updatelevel, 3);
    EXPECT_EQ(gs.opponent, 60);
    EXPECT_EQ(gs.enemylevel, 60);
    // Placeholders until the first pass.
    EXPECT_EQ(gs.prize, 1);
    EXPECT_EQ(gs.amount, 0);
    EXPECT_EQ(gs.enemyhp, 100);
    EXPECT_EQ(gs.enemyatk, 100);
    // The entry leaves the redraw requested; the tick further down serves it and puts the value
    // back to 1.
    EXPECT_EQ(gs.updatechar, 2);
    EXPECT_EQ(h.clip("bgarena").frame(), 2);
    expectPair("arenagems/gemx", "0");
    expectPair("arenagems/ticket5x", "7");
    // Plain digits without a separator, unlike the fighters' values, where 12'345 shows as 12,345.
    expectPair("arenagems/ticket6x", "1200");
    h.tick();
    // The arguments are arena, stage on view and progress stage. Taking the expected numbers from
    // the rules keeps this test about whether the screen uses them, not about the formulas.
    const StageValues v = stageValues(2, 60, 60);
    EXPECT_EQ(gs.firstreward, 2);
    EXPECT_EQ(gs.prize, v.reward.prize);
    EXPECT_EQ(gs.enemyhp, v.enemy.enemyhp);
    EXPECT_EQ(gs.enemyatk, v.enemy.enemyatk);
    EXPECT_EQ(gs.updatechar, 1);

    // Between requests the loop does nothing.
    gs.opponent = 7;
    h.tick(3);
    EXPECT_EQ(h.clip("stageshow/stagex").text, "60");
    EXPECT_EQ(gs.enemyhp, v.enemy.enemyhp);

    // Back from a battle through the creation screen: uncovered by the fade's second half.
    gs.backx = 3;
    h.root().gotoAndStop("play");
    // The jump to "play" ends here and not on the creation screen, whose mapx is 3. Clearing backx
    // to 1 matters because a leftover 3 would forward the next arrival as well.
    EXPECT_EQ(h.gs().mapx, 7);
    EXPECT_EQ(gs.backx, 1);
    EXPECT_EQ(h.clip("fadex").frame(), 9);
}

// However the screen is entered, the double-experience badge is up, even
// on the next-stage pass that hides the rest of the screen.
TEST_F(StageInfoFixture, EveryEntryLeavesTheDoubleExperienceBadgeShown) {
    GameState& gs = h.gs();
    EXPECT_TRUE(h.clip("x2exp").visible) << "after an arena button";
    EXPECT_FALSE(h.clip("x2exp").takesInputNow()) << "the badge must not take the taps of the reward box";
    struct Case {
        const char* way;
        std::int64_t backx, nextstagego;
        const char* label;
    };
    // nextstagego 2 asks for the next-stage pass and 1 is its resting value, so the first row is
    // an ordinary return and the second the pass that hides the fighters and the stage.
    const Case cases[] = {
        {"back through the creation screen", 3, 1, "play"},
        {"the next-stage pass", 1, 2, "arenainfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        h.root().gotoAndStop("battle");
        gs.backx = c.backx;
        gs.nextstagego = c.nextstagego;
        h.root().gotoAndStop(c.label);
        // Stops the test if the jump ended elsewhere, as the badge would then say nothing about
        // this screen.
        ASSERT_EQ(gs.mapx, 7);
        EXPECT_TRUE(h.clip("x2exp").visible);
    }
}

TEST_F(StageInfoFixture, ThePassShowsTheStageOnView) {
    GameState& gs = h.gs();
    gs.totalhp = 12'345;
    gs.totalatk = 0;
    gs.levelnum = 42;
    // Chosen to give a quarter: (150 - 100) / 200 = 0.25 for the player's bar. The pet's numbers
    // do the same with (1'000 - 400) / 2'400 = 0.25.
    gs.xp = 150;
    gs.xphigh = 100;
    gs.xpneed = 200;
    gs.slot = 2;
    gs.pet[2] = 30;
    gs.petlv[30] = 9;
    gs.xpN[30] = 1'000;
    gs.xphighN[30] = 400;
    gs.xpneedN[30] = 2'400;
    struct Case {
        std::int64_t arena, progress, stage;
        std::string hp, atk, reward, xp;
        int gem;
        bool marker;
    };
    // The marker is up where the stage equals the progress stage and gone on a replay. In these
    // rows the experience is four times the stage, 130 giving 520, and is written without a
    // separator. The gem picture does not follow the arena's number: arena 2 has frame 3 and arena
    // 3 has frame 2.
    const Case cases[] = {
        {1, 1, 1, "20", "15", "5", "4 XP", 1, true},
        {1, 60, 3, "40", "35", "0", "12 XP", 1, false},  // a replay worth nothing shows 0
        {2, 50, 50, "3,825", "3,787", "1", "200 XP", 3, true},
        {1, 200, 130, "30,129", "30,014", "1", "520 XP", 1, false},
        {3, 410, 410, "209,609", "209,354", "6", "1640 XP", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        gs.arenachoice = c.arena;
        gs.arena[c.arena] = c.progress;
        h.root().gotoAndStop("choosearena");
        h.root().gotoAndStop("arenainfo");
        while (gs.opponent > c.stage) h.tap("stageshow/leftbt");
        // The arrows change the stage at once, but the labels and values below are drawn when this
        // tick serves the request. For the second row that follows 57 taps, from 60 down to 3.
        h.tick();
        ASSERT_EQ(gs.opponent, c.stage);
        expectPair("infobox2/hpx", c.hp);
        expectPair("infobox2/atkx", c.atk);
        expectPair("infobox2/levelx", std::to_string(c.stage));
        expectPair("stageshow/stagex", std::to_string(c.stage));
        expectPair("rewardshow/rewardx", c.reward);
        expectPair("rewardshow/xpx", c.xp);
        EXPECT_EQ(h.clip("rewardshow/gem").frame(), c.gem);
        EXPECT_EQ(h.clip("stageshow/lockedx").visible, c.marker);
        // The player's side.
        expectPair("infobox1/hpx", "12,345");
        // A total of zero is shown as an empty text here, whereas a reward of zero shows "0".
        expectPair("infobox1/atkx", "");
        expectPair("infobox1/levelx", "42");
        EXPECT_EQ(h.clip("infobox1/pet").frame(), 30);
        EXPECT_EQ(text("infobox1/petlevelx"), "9");
        EXPECT_DOUBLE_EQ(h.clip("infobox1/petxpbar/xpbar").scaleX, 0.25);
        EXPECT_DOUBLE_EQ(h.clip("infobox1/xpbar/xpbar").scaleX, 0.25);
        // What the pet still needs for its next level: 400 + 2'400 - 1'000 = 1'800. The player's
        // own numbers would give 150.
        EXPECT_EQ(text("infobox1/xpx"), "1,800");
        EXPECT_EQ(h.clip("leftbar/circle").frame(), 2);
        EXPECT_EQ(text("charname1/namex"), gs.namex[2]);
        EXPECT_EQ(text("charname2/namex"), gs.na);
        // Both fighters, each from its own source.
        EXPECT_EQ(h.clip("char1").frame(), gs.heightx[2]);
        EXPECT_EQ(h.clip("char1/char").frame(), gs.pose[2]);
        EXPECT_EQ(h.clip("char1/char/head/hair").frame(), gs.hair[2]);
        EXPECT_EQ(h.clip("char2").frame(), gs.he);
        EXPECT_EQ(h.clip("char2/char").frame(), gs.po);
        EXPECT_EQ(h.clip("char2/char/head/hair").frame(), gs.hz);
        EXPECT_EQ(h.clip("char2/pet").frame(), gs.pe);
        EXPECT_LT(h.clip("char2").scaleX, 0) << "the opponent faces the player";
        for (const char* fighter : {"char1", "char2"}) {
            EXPECT_FALSE(h.clip(std::string(fighter) + "/char/chatx").visible) << fighter;
            for (const char* pet : {"pet", "backpet", "midpet"}) {
                EXPECT_FALSE(h.clip(std::string(fighter) + "/" + pet + "/chatx").visible) << fighter << pet;
                EXPECT_FALSE(h.clip(std::string(fighter) + "/" + pet + "/chatorigin").visible) << fighter << pet;
            }
        }
    }
}

TEST_F(StageInfoFixture, TheArrowsWrapBetweenOneAndTheProgressStage) {
    struct Case {
        std::int64_t progress, from;
        std::string arrow;
        std::int64_t to;
    };
    // With progress 5 the right arrow goes from 5 to 1 and the left one from 1 to 5; with progress
    // 1 both stay on 1. The last two rows start one stage above the progress stage, as a
    // next-stage pass can leave it: left steps down to 999, right wraps to 1.
    const Case cases[] = {
        {1, 1, "leftbt", 1}, {1, 1, "rightbt", 1}, {5, 5, "rightbt", 1},       {5, 1, "leftbt", 5},
        {5, 3, "leftbt", 2}, {5, 3, "rightbt", 4}, {999, 1000, "leftbt", 999}, {999, 1000, "rightbt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrow << " from " << c.from << " with P " << c.progress);
        enterArena(2, c.progress);
        // Overrides the stage the entry chose, which makes starts above the progress stage
        // possible; no tap on the arrows leads there.
        h.gs().opponent = c.from;
        h.gs().mutesfx = 1;
        h.tap("stageshow/" + c.arrow);
        EXPECT_EQ(h.gs().opponent, c.to);
        EXPECT_EQ(h.gs().updatechar, 2);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        h.tick();
        EXPECT_EQ(text("stageshow/stagex"), std::to_string(c.to));
        EXPECT_EQ(h.gs().enemyhp, stageValues(2, c.to, c.progress).enemy.enemyhp);
    }
}

TEST_F(StageInfoFixture, CopyLookTakesThirtyTwoValuesSilentlyAndKeepsTheRest) {
    GameState& gs = h.gs();
    enterArena(1, 120);
    while (gs.opponent > 99) h.tap("stageshow/leftbt");
    h.tick();
    // These five values belong to the slot and not to the look. They are set to distinct numbers
    // so that a copy reaching too far would show.
    gs.slot = 6;
    gs.pet[6] = 44;
    gs.peton[6] = 3;
    gs.wallpaper[6] = 9;
    gs.rarity[6] = 4;
    gs.element[6] = 2;
    // Taken before the tap: the slot as it stands, over which some values of the look are then
    // laid.
    CharacterSlot expected = readSlot(gs, 6);
    const CharacterLook look = opponentLook(gs);
    expected.namex = look.na;
    expected.heightx = look.he;
    expected.blush = look.bl;
    expected.pose = look.po;
    h.sounds();
    // 1 means that no save is asked for, and the copy must leave it so although it changes the
    // slot.
    gs.savegame = 1;
    h.tap("copybt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    EXPECT_EQ(gs.savegame, 1);
    EXPECT_EQ(gs.updatechar, 2);
    const CharacterSlot got = readSlot(gs, 6);
    EXPECT_EQ(got.blush, 77);
    EXPECT_EQ(got.namex, expected.namex);
    EXPECT_EQ(got.heightx, expected.heightx);
    EXPECT_EQ(got.pose, expected.pose);
    EXPECT_EQ(got.hair, look.hz);
    EXPECT_EQ(got.eyebrowonx, look.bb);
    EXPECT_EQ(got.pet, 44);
    EXPECT_EQ(got.peton, 3);
    EXPECT_EQ(got.wallpaper, 9);
    EXPECT_EQ(got.rarity, 4);
    EXPECT_EQ(got.element, 2);
    h.tick();
    EXPECT_EQ(text("charname1/namex"), look.na);
    // The slot keeps the number 77 as copied, while the picture is expected on the last frame of
    // its clip.
    EXPECT_EQ(h.clip("char1/char/head/blush").frame(), h.clip("char1/char/head/blush").totalFrames());
    EXPECT_EQ(gs.opponent, 99) << "the enemy stays";
}

TEST_F(StageInfoFixture, TheRulesButtonOpensTheChosenArenasPage) {
    for (const std::int64_t arena : {1, 2, 3}) {
        SCOPED_TRACE(arena);
        enterArena(arena, 1);
        h.tap("arenainfobt");
        // Frame 1 is the closed state, so arena 1 has its page on frame 2 and arena 3 on frame 4.
        // The pages have separate close buttons, which is why the name below is picked by arena -
        // 1.
        EXPECT_EQ(h.clip("infoyo").frame(), arena + 1);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        const std::string close[] = {"closebt", "closebta", "closebtb"};
        h.tap("infoyo/" + close[arena - 1]);
        EXPECT_EQ(h.clip("infoyo").frame(), 1);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    }
}

TEST_F(StageInfoFixture, TheBattleButtonStartsTheChosenArenasPicture) {
    enterArena(3, 7);
    h.gs().musicplay = 2;
    h.tap("battlebt");
    EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
    EXPECT_EQ(h.clip("battleani").frame(), 2);
    EXPECT_TRUE(h.clip("battleani").playing());
    EXPECT_EQ(h.clip("picani").frame(), 4);
    EXPECT_EQ(h.gs().mapgo, 11);
    EXPECT_EQ(h.gs().musicplay, 1);
    // mapgo holds the request and mapx the screen reached. The battle animation, started by the
    // tap, carries the request out within these 14 ticks, and the stage and its enemy values must
    // survive the change.
    h.tick(14);
    EXPECT_EQ(h.gs().mapx, 11);
    EXPECT_EQ(h.gs().opponent, 7);
    EXPECT_EQ(h.gs().enemyhp, stageValues(3, 7, 7).enemy.enemyhp);
}

TEST_F(StageInfoFixture, ItsSlotButtonsChooseTheFighterAndMoveTheRing) {
    for (const std::int64_t n : {7, 12, 1}) {
        SCOPED_TRACE(n);
        h.tap("leftbar/slotbt" + std::to_string(n) + "b");
        EXPECT_EQ(h.gs().slot, n);
        EXPECT_EQ(h.gs().updatechar, 2);
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        h.tick();
        EXPECT_EQ(h.clip("leftbar/circle").frame(), n);
        EXPECT_EQ(h.gs().updatechar, 1) << "the redraw is served on the stage info";
    }
    h.gs().mutesfx = 2;
    h.tap("leftbar/slotbt4b");
    EXPECT_EQ(h.gs().slot, 4);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
}

TEST_F(StageInfoFixture, TheLagReducerHidesThePortraitsButNotTheirButtons) {
    // Hidden first and shown second, so the second round also proves that the portraits come back
    // once the reducer is off.
    for (const std::int64_t lag : {2, 1}) {
        SCOPED_TRACE(lag);
        h.gs().lag = lag;
        h.root().gotoAndStop("choosearena");  // each arrival builds the bar afresh
        h.root().gotoAndStop("arenainfo");
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(leftbar().child("slot" + std::to_string(n)).visible, lag == 1) << n;
        h.tap("leftbar/slotbt9b");
        EXPECT_EQ(h.gs().slot, 9);
        // Back to slot 1, so that the 9 of the next round has to come from its own tap.
        h.gs().slot = 1;
    }
}

TEST_F(StageInfoFixture, BetweenTwoStagesNeitherBarCanBePressed) {
    // A real tap, because it leaves mapgo at 11. The transition started below carries that request
    // on, and the blocked taps must not replace it.
    h.tap("battlebt");
    settle(h, 11);
    h.gs().nextstagego = 2;
    h.clip("nextarena").gotoAndPlay(2);
    h.root().gotoAndStop("arenainfo");
    EXPECT_FALSE(h.clip("leftside").visible);
    EXPECT_FALSE(leftbar().visible);
    h.sounds();
    for (const std::string path : {"leftside/petsbt", "leftbar/slotbt5b"}) {
        SCOPED_TRACE(path);
        h.tap(path);
    }
    EXPECT_EQ(h.gs().slot, 1);
    EXPECT_EQ(h.gs().mapgo, 11);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{});
    h.tick(7);
    EXPECT_EQ(h.gs().mapx, 11) << "the transition goes on into the battle";
}

// The next-stage pass works out the next stage before the battle is asked for again.
TEST_F(StageInfoFixture, TheNextStagePassFightsOneStageFurther) {
    GameState& gs = h.gs();
    enterArena(1, 999);
    h.tap("battlebt");
    settle(h, 11);
    // The pass adds one to the stage on view, not to the progress stage: 999 becomes 1000 and then
    // 1001 while the progress stays 999.
    for (const std::int64_t next : {1000, 1001}) {
        SCOPED_TRACE(next);
        gs.nextstagego = 2;
        h.clip("nextarena").gotoAndPlay(2);
        h.root().gotoAndStop("arenainfo");
        EXPECT_EQ(gs.opponent, next);
        // The flag is used up by the entry; left at 2 it would turn the next regular entry into
        // another pass.
        EXPECT_EQ(gs.nextstagego, 1);
        for (const char* hidden : {"char1", "char2", "bgarena", "stageshow"}) EXPECT_FALSE(h.clip(hidden).visible);
        h.tick();
        const StageValues v = stageValues(1, next, 999);
        EXPECT_EQ(gs.enemyhp, v.enemy.enemyhp);
        EXPECT_EQ(gs.enemyatk, v.enemy.enemyatk);
        EXPECT_EQ(gs.xpget, 1'000);
        EXPECT_EQ(gs.amount, 2);
        EXPECT_EQ(text("stageshow/stagex"), std::to_string(next)) << "drawn though hidden";
        h.tick(6);
        EXPECT_EQ(gs.mapx, 11);
    }
    // The next regular entry shows everything again.
    h.root().gotoAndStop("arenainfo");
    for (const char* shown : {"leftside", "char1", "char2", "leftbar", "bgarena", "stageshow"})
        EXPECT_TRUE(h.clip(shown).visible) << shown;
}

// Only the battle button's request is carried on: a pass started without
// it changes no screen.
TEST_F(StageInfoFixture, TheNextStageTransitionRoutesOnlyToTheBattle) {
    h.gs().mapgo = 10;
    h.clip("nextarena").gotoAndPlay(2);
    // The animation moves one frame a tick, so six ticks from frame 2 reach frame 8. The passes to
    // the battle have changed the screen one tick later, and the three ticks below go past that
    // point.
    h.tick(6);
    EXPECT_EQ(h.clip("nextarena").frame(), 8);
    EXPECT_EQ(h.gs().switchmap, 1);
    h.tick(3);
    EXPECT_EQ(h.gs().mapx, 7);
    EXPECT_FALSE(h.clip("nextarena").playing());
}

// Table cells outside the editor's values reach the opponent's figure as
// they stand: a placement matching no case leaves the pictures as they were.
TEST_F(StageInfoFixture, AnOddPlacementKeepsTheLastVisibilities) {
    GameState& gs = h.gs();
    // Progress 400 puts every stage used below within reach of a regular visit.
    enterArena(1, 400);
    const auto visibilities = [this] {
        std::vector<bool> v;
        for (const char* part : {"char2/pet", "char2/backpet", "char2/midpet", "char2/char"})
            v.push_back(h.clip(part).visible);
        return v;
    };
    // The first stage of each pair sets the pictures, and the second must leave them exactly as
    // they are.
    for (const auto& [before, odd] : {std::pair<std::int64_t, std::int64_t>{321, 322}, {340, 341}}) {
        SCOPED_TRACE(odd);
        gs.opponent = before;
        // Needed because writing the stage by hand asks for no redraw; without it the tick would
        // leave the former opponent standing.
        gs.updatechar = 2;
        h.tick();
        const std::vector<bool> shown = visibilities();
        gs.opponent = odd;
        gs.updatechar = 2;
        h.tick();
        EXPECT_GT(gs.ps, 4);
        EXPECT_EQ(visibilities(), shown);
    }
    gs.opponent = 292;
    gs.updatechar = 2;
    h.tick();
    EXPECT_EQ(gs.pe, 129);
    EXPECT_EQ(h.clip("char2/pet").frame(), h.clip("char2/pet").totalFrames()) << "past the last pet";
}

}  // namespace
}  // namespace kl
