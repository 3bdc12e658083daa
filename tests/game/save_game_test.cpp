// The saved game through the real game: "loaddata" at start and after a
// reset, the writer on the per-frame tick, the password kept apart.
#include "game/save_game.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "build_settings.h"
#include "rules/character_slot.h"
#include "rules/member_table.h"
#include "rules/saved_registry.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

constexpr int kMainFrame = 5;

class SaveGame : public ::testing::Test {
protected:
    GameHarness h;

    // The store as the game opens it; values set here before the splash ends
    // are what the device held when the game started.
    MemoryKeyValueStore& store() {
        h.saves.open(kSaveStoreName);
        return *h.saves.find(kSaveStoreName);
    }

    // Through the splash and "loaddata" to the title, whose entry starts the
    // writer and marks the game as one to load next time.
    void start() {
        for (int i = 0; i < 400 && h.root().frame() < kMainFrame; ++i) h.tick();
        ASSERT_EQ(h.root().frame(), kMainFrame) << "never reached the title";
        ASSERT_TRUE(h.stage().attached("loopsave"));
    }

    // A finished tutorial and a request.
    void requestSave() {
        h.gs().tutorial = 22;
        h.gs().savegame = 2;
    }

    // The next run: only what was flushed is left, and "loaddata" runs again.
    void restart() {
        h.saves.restart();
        h.root().gotoAndStop("loaddata");
    }

    Value member(const std::string& name) { return getMember(h.gs(), name).value_or(Value()); }
};

std::vector<std::string> registryNames() {
    std::vector<std::string> names;
    for (const SavedKey& key : savedKeys()) names.push_back(key.name);
    return names;
}

TEST_F(SaveGame, ANewDeviceStartsFromTheDefaults) {
    start();
    const GameState& gs = h.gs();
    static const DefaultCharacters chars = loadDefaultCharacters(KL_ASSETS);
    const RandomRange noRandom = [](std::int64_t lo, std::int64_t) { return lo; };
    for (const SavedKey& key : savedKeys()) {
        if (key.rule == DefaultRule::None || key.rule == DefaultRule::AccountNumber || key.name == "firsttime")
            continue;
        EXPECT_EQ(member(key.name), savedDefault(key, chars, noRandom)) << key.name;
    }
    EXPECT_EQ(gs.passx, settings::passwordPlaceholder);
    EXPECT_TRUE(gs.saveslot1.isEmpty());
    EXPECT_EQ(gs.tutorial, 1);
    for (std::int64_t pet = 1; pet <= 120; ++pet) EXPECT_EQ(gs.cN[pet], pet <= 10 ? 0 : -1) << "c" << pet;
    EXPECT_FALSE(h.log.contains("data loaded"));

    // Every pass through "loaddata" draws the account number anew.
    std::vector<std::int64_t> drawn{gs.accountx};
    for (int pass = 0; pass < 5; ++pass) {
        h.root().gotoAndStop("loaddata");
        drawn.push_back(h.gs().accountx);
    }
    for (const std::int64_t n : drawn) {
        EXPECT_GE(n, 100000000);
        EXPECT_LE(n, 999999998);
    }
    EXPECT_NE(drawn.front(), drawn.back());
}

TEST_F(SaveGame, WritesOnlyOnceTheTutorialIsFinishedAndOncePerFrame) {
    start();
    MemoryKeyValueStore& s = store();
    h.gs().savegame = 2;
    h.gs().tutorial = 21;
    h.tick(3);
    EXPECT_EQ(s.flushes, 0);
    EXPECT_EQ(h.gs().savegame, 2) << "a request made during the tutorial waits";
    EXPECT_TRUE(s.keys().empty());

    // Served on the first pass after the last step, with no new request.
    h.gs().tutorial = 22;
    h.tick();
    EXPECT_EQ(s.flushes, 1);
    EXPECT_EQ(h.gs().savegame, 1);
    EXPECT_TRUE(h.log.contains("save game"));

    // Requests from several places within one frame give one write.
    h.gs().savegame = 2;
    h.gs().savegame = 2;
    h.tick(4);
    EXPECT_EQ(s.flushes, 2);
    EXPECT_EQ(h.saves.flushes, 2) << "the reset mark is the only other write";
}

TEST_F(SaveGame, AFailedFlushIsWrittenAgainOnEveryFrameUntilItSucceeds) {
    start();
    h.saves.failFlushes = true;
    requestSave();
    h.gs().o[1] = 40;
    h.tick(3);
    EXPECT_EQ(h.saves.failedFlushes, 3);
    EXPECT_EQ(h.gs().savegame, 2);
    EXPECT_EQ(store().flushed.size(), 0u);

    h.saves.failFlushes = false;
    h.gs().o[1] = 41;
    h.tick();
    EXPECT_EQ(h.gs().savegame, 1);
    ASSERT_NE(store().flushed.find("o1"), nullptr);
    EXPECT_EQ(*store().flushed.find("o1"), Value(41));
    h.tick(3);
    EXPECT_EQ(h.saves.flushes, 1);
}

TEST_F(SaveGame, WritesEveryKeyInOrderAndPassesSaveslot1Through) {
    // A real would not survive the conversion of a write by name; this key
    // is never converted, only carried.
    store().set("saveslot1", 2.5);
    store().flush();
    start();
    EXPECT_EQ(h.gs().saveslot1, Value(2.5)) << "taken before any default, saved game or not";
    requestSave();
    h.tick();
    EXPECT_EQ(store().keys(), registryNames());
    EXPECT_EQ(store().keys().size(), 759u);
    EXPECT_EQ(store().get("saveslot1"), Value(2.5));

    restart();
    EXPECT_EQ(h.gs().saveslot1, Value(2.5));
}

TEST_F(SaveGame, ANewStoreKeepsNoSaveslot1) {
    start();
    requestSave();
    h.tick();
    EXPECT_FALSE(store().get("saveslot1").has_value());
    EXPECT_EQ(store().keys().size(), 758u);
    restart();
    EXPECT_TRUE(h.gs().saveslot1.isEmpty());
}

TEST_F(SaveGame, ASavedGameComesBackWithItsTypes) {
    start();
    GameState& gs = h.gs();
    gs.o[1] = 1234;
    gs.o17 = Value("my profile");
    gs.namex[3] = "Zed";
    gs.chattext[2] = "yo";
    gs.cN[57] = 3;
    gs.xpN[120] = 77;
    gs.hair[12] = 45;
    gs.slot = 7;
    requestSave();
    h.tick();
    const std::int64_t account = gs.accountx;
    gs.o[1] = 0;

    restart();
    EXPECT_TRUE(h.log.contains("data loaded"));
    EXPECT_EQ(gs.o[1], 1234);
    EXPECT_EQ(gs.o17, Value("my profile"));
    EXPECT_EQ(gs.namex[3], "Zed");
    EXPECT_EQ(gs.chattext[2], "yo");
    EXPECT_EQ(gs.cN[57], 3);
    EXPECT_EQ(gs.xpN[120], 77);
    EXPECT_EQ(gs.hair[12], 45);
    EXPECT_EQ(gs.slot, 7);
    EXPECT_EQ(gs.tutorial, 22);
    EXPECT_EQ(gs.accountx, account) << "a loaded game keeps its account number";

    // o17 as a number stays a number.
    gs.o17 = Value(5);
    gs.savegame = 2;
    h.tick();
    restart();
    EXPECT_EQ(gs.o17, Value(5));
}

TEST_F(SaveGame, AStoreMarkedAsResetLoadsNothing) {
    start();
    GameState& gs = h.gs();
    gs.o[1] = 500;
    gs.passx = "hunter22";
    requestSave();
    h.tick();
    const std::int64_t account = gs.accountx;

    markReset(h.game());
    EXPECT_EQ(*store().flushed.find("firsttime"), Value(1));
    EXPECT_EQ(*store().flushed.find("o1"), Value(500)) << "the mark touches no other key";

    restart();
    EXPECT_EQ(gs.o[1], 0);
    EXPECT_EQ(gs.tutorial, 1);
    EXPECT_EQ(gs.passx, settings::passwordPlaceholder) << "the credentials are not read for a new game";
    EXPECT_NE(gs.accountx, account);

    // Before the tutorial is finished again nothing reaches the store.
    gs.savegame = 2;
    h.tick(3);
    restart();
    EXPECT_EQ(gs.o[1], 0);
}

TEST(SaveGameMark, OnlyTheNumberTwoMarksASavedGame) {
    struct Case {
        Value mark;
        bool loads;
    };
    const Case cases[] = {
        {Value(2), true},    {Value(2.0), true}, {Value("2"), false},
        {Value(2.5), false}, {Value(1), false},  {Value(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark.isText() ? "text " + c.mark.text() : c.mark.asText());
        GameHarness h;
        h.saves.open(kSaveStoreName);
        MemoryKeyValueStore& store = *h.saves.find(kSaveStoreName);
        if (!c.mark.isEmpty()) store.set("firsttime", c.mark);
        store.set("o1", 77);
        store.flush();
        h.skipSplash();
        EXPECT_EQ(h.gs().o[1], c.loads ? 77 : 0);
        EXPECT_EQ(h.log.contains("data loaded"), c.loads);
    }
}

// Decision: A stored value that does not fit its member keeps the default (docs/decisions.md).
TEST_F(SaveGame, StoredValuesLoadByTheOneConversionRuleAndNothingElseLoads) {
    struct Case {
        const char* key;
        Value stored;
        Value loaded;
    };
    const std::vector<Case> cases = {
        {"o1", 50, 50},
        {"o2", "abc", 0},       // no number: the default stays
        {"hair1", "7", 7},      // a text that reads whole
        {"xp", 3.9, 3},         // a real, truncated
        {"c5", "1e3", 0},       // not a whole number as written
        {"namex2", 5, "5"},     // a number where a text belongs
        {"chattext1", "", ""},  // an empty text is a text
        {"o17", 2.7, 2},        // a number or a text
        {"tutorial", 22, 22},
        // Decision: Whole numbers that come in are bounded (docs/decisions.md).
        {"o3", std::numeric_limits<std::int64_t>::max(), kWholeLimit},
        {"o13", std::numeric_limits<std::int64_t>::min(), -kWholeLimit},
        {"xp7", 1e300, kWholeLimit},
    };
    MemoryKeyValueStore& s = store();
    s.set("firsttime", 2);
    for (const Case& c : cases) s.set(c.key, c.stored);
    // Not saved keys, though two of them are members.
    s.set("fails", 0);
    s.set("exporttimer", 99);
    s.set("nosuchthing", 1);
    s.flush();
    start();

    for (const Case& c : cases) EXPECT_EQ(member(c.key), c.loaded) << c.key;
    EXPECT_TRUE(h.log.contains("stored o2 does not fit, default kept"));
    EXPECT_TRUE(h.log.contains("stored c5 does not fit, default kept"));
    EXPECT_EQ(h.gs().fails, 5);
    EXPECT_EQ(h.gs().exporttimer, 0);
    // Keys the store lacks keep their defaults.
    EXPECT_EQ(h.gs().cN[11], -1);
    EXPECT_EQ(h.gs().chattext[4], "You're looking good today~");
    EXPECT_EQ(h.gs().passx, settings::passwordPlaceholder);
    EXPECT_GE(h.gs().accountx, 100000000);
}

TEST_F(SaveGame, ThePasswordLivesWithTheCredentialsOnly) {
    const std::string secret = "plainpass9";
    store().set("firsttime", 2);
    store().set("passx", secret);  // written before the password moved out
    store().set("tutorial", 22);
    store().flush();
    start();
    EXPECT_EQ(h.gs().passx, secret);

    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.credentials.secrets["passx"], secret);
    EXPECT_EQ(store().get("passx"), Value(""));
    for (const auto& [key, value] : store().flushed.entries())
        EXPECT_EQ(value.asText().find(secret), std::string::npos) << key;

    // The credentials win over whatever the store key holds.
    h.credentials.secrets["passx"] = "fromvault";
    store().set("passx", "stale");
    store().flush();
    restart();
    EXPECT_EQ(h.gs().passx, "fromvault");

    // Credentials that cannot take it: the store still never gets it.
    h.credentials.failWrites = true;
    h.gs().passx = "newsecret";
    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.gs().savegame, 1) << "the rest of the game is saved";
    EXPECT_EQ(store().get("passx"), Value("stale"));
    EXPECT_TRUE(h.log.contains("the password could not be kept"));

    for (const std::string& line : h.log.lines)
        for (const std::string& p : {secret, std::string("fromvault"), std::string("newsecret")})
            EXPECT_EQ(line.find(p), std::string::npos) << line;
}

// Decision: Credentials that cannot be read are kept and the placeholder stays (docs/decisions.md).
TEST_F(SaveGame, LostCredentialsLeaveThePlaceholderNeverAnEmptyPassword) {
    // The password was moved out on an earlier save; the credentials lost it.
    store().set("firsttime", 2);
    store().set("passx", "");
    store().set("tutorial", 22);
    store().set("o1", 9);
    store().flush();
    start();
    EXPECT_EQ(h.gs().passx, settings::passwordPlaceholder);
    EXPECT_EQ(h.gs().o[1], 9);
    EXPECT_TRUE(h.log.contains("the credentials hold no password, the placeholder stays")) << h.log.all();

    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.credentials.secrets["passx"], settings::passwordPlaceholder);
    EXPECT_EQ(store().get("passx"), Value(""));
}

TEST_F(SaveGame, TheCredentialsAreWrittenOnlyWhenThePasswordChanges) {
    h.credentials.secrets["passx"] = "kept-one";
    store().set("firsttime", 2);
    store().set("passx", "");
    store().set("tutorial", 22);
    store().flush();
    start();
    ASSERT_EQ(h.gs().passx, "kept-one");

    const int flushes = h.saves.flushes;
    for (int i = 0; i < 3; ++i) {
        h.gs().savegame = 2;
        h.tick();
    }
    EXPECT_EQ(h.saves.flushes, flushes + 3);
    EXPECT_EQ(h.credentials.writes, 0) << "the credentials already hold it";

    h.gs().passx = "changed-one";
    h.gs().savegame = 2;
    h.tick();
    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.credentials.writes, 1);
    EXPECT_EQ(h.credentials.secrets["passx"], "changed-one");

    // A write the credentials refused is tried again on the next save.
    h.credentials.failWrites = true;
    h.gs().passx = "third-one";
    h.gs().savegame = 2;
    h.tick();
    h.credentials.failWrites = false;
    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.credentials.secrets["passx"], "third-one");
    EXPECT_EQ(h.credentials.writes, 2);
}

// Decision: A password moved out of the store leaves no clear copy (docs/decisions.md).
TEST_F(SaveGame, MovingAPlainPasswordOutFlushesTwiceSoNoGenerationKeepsIt) {
    store().set("firsttime", 2);
    store().set("passx", "plain-old-pw");
    store().set("tutorial", 22);
    store().flush();
    start();
    const int before = h.saves.flushes;
    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.saves.flushes, before + 2) << "the second flush replaces the backup holding it";
    EXPECT_EQ(store().flushed.find("passx") ? *store().flushed.find("passx") : Value(), Value(""));
    h.gs().savegame = 2;
    h.tick();
    EXPECT_EQ(h.saves.flushes, before + 3);

    // While the credentials refuse it, the key keeps it and the next save tries again.
    GameHarness other;
    other.credentials.failWrites = true;
    other.saves.open(kSaveStoreName);
    MemoryKeyValueStore& s = *other.saves.find(kSaveStoreName);
    s.set("firsttime", 2);
    s.set("passx", "plain-old-pw");
    s.set("tutorial", 22);
    s.flush();
    other.skipSplash();
    other.gs().savegame = 2;
    other.tick();
    other.credentials.failWrites = false;
    const int flushesBefore = other.saves.flushes;
    other.gs().savegame = 2;
    other.tick();
    EXPECT_EQ(other.saves.flushes, flushesBefore + 2);
    EXPECT_EQ(*s.flushed.find("passx"), Value(""));
}

TEST_F(SaveGame, AFailingSaveIsLoggedWhenItStartsAndWhenItEnds) {
    start();
    h.saves.failFlushes = true;
    h.credentials.failWrites = true;
    requestSave();
    h.gs().passx = "never-logged";
    h.tick();
    const std::size_t lines = h.log.lines.size();
    h.tick(50);
    EXPECT_EQ(h.log.lines.size(), lines) << h.log.all();
    EXPECT_EQ(h.saves.failedFlushes, 51) << "it keeps trying";

    h.saves.failFlushes = false;
    h.credentials.failWrites = false;
    h.tick();
    EXPECT_EQ(h.gs().savegame, 1);
    EXPECT_TRUE(h.log.contains("save game works again")) << h.log.all();
    EXPECT_TRUE(h.log.contains("the credentials keep the password again")) << h.log.all();
    std::size_t failed = 0;
    for (const std::string& line : h.log.lines) failed += line.find("save game failed") != std::string::npos;
    EXPECT_EQ(failed, 1u);
    EXPECT_FALSE(h.log.contains("never-logged"));
}

// Decision: Closing the application writes a pending save (docs/decisions.md).
TEST_F(SaveGame, ClosingWritesAPendingSaveOncePastTheTutorial) {
    start();
    std::vector<int> flushesSeenByLaterHandler;
    h.game().onClose.subscribe([&] { flushesSeenByLaterHandler.push_back(h.saves.flushes); });
    h.gs().savegame = 2;
    h.gs().tutorial = 21;
    h.game().closeApplication();
    EXPECT_EQ(h.saves.flushes, 0);
    EXPECT_EQ(h.gs().savegame, 2);

    h.gs().tutorial = 22;
    h.game().closeApplication();
    EXPECT_EQ(h.saves.flushes, 1);
    EXPECT_EQ(h.gs().savegame, 1);
    EXPECT_EQ(flushesSeenByLaterHandler, (std::vector<int>{0, 1})) << "a later subscriber runs after the save";

    // A later pass through "loaddata" does not write twice on closing.
    h.root().gotoAndStop("loaddata");
    h.gs().tutorial = 22;
    h.gs().savegame = 2;
    h.game().closeApplication();
    EXPECT_EQ(h.saves.flushes, 2);
    EXPECT_EQ(flushesSeenByLaterHandler.size(), 3u);
}

// The writer stays attached from the title on, whatever screen is shown.
TEST(SaveGameScreens, ARequestOnAnyScreenIsWrittenOnTheNextPass) {
    GameHarness h;
    enterCreation(h);
    h.tap("tutorialx/skipbt");
    h.tick();
    ASSERT_EQ(h.gs().tutorial, 22);
    for (const char* label : {"studiogo", "pet", "gacha", "gachaplay", "choosearena", "arenainfo", "battle", "main"}) {
        SCOPED_TRACE(label);
        h.root().gotoAndStop(label);
        h.tick(3);  // entries that request a save of their own are served
        ASSERT_EQ(h.root().label(), label);
        const int flushes = h.saves.flushes;
        h.gs().savegame = 2;
        h.tick();
        EXPECT_EQ(h.saves.flushes, flushes + 1);
        EXPECT_EQ(h.gs().savegame, 1);
    }
}

}  // namespace
}  // namespace kl
