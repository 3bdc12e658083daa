// The account register and login against the real server, and their
// failures against fake and faulty peers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/online_panels.h"
#include "online_flow.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

// Quotes, spaces and a two-byte character make the password need escaping on the way, and make its
// length in bytes differ from its length in characters.
const std::string kPassword = "s3cret \"pass\" \xC3\xA9";

// A saved game that differs from a new one wherever a value can: texts with
// quotes, line breaks and non-ASCII, numbers beyond 16 bits, a studio scene.
void makeDistinctGame(GameState& gs) {
    gs.namex[1] = "Ada \"the brave\"\nline two \xE2\x9C\xA8";
    // These characters have a meaning in a form body. Sent without escaping, they would split the
    // field or change its text.
    gs.namex[12] = "& = % + ?";
    gs.chattext[1] = "Hello,\r\nworld! \xC3\xBC\xC3\xB1";
    // An empty text has to come back empty, not be dropped or replaced.
    gs.chattext[6] = "";
    gs.o17 = Value(std::string("profile \"text\""));
    gs.o[1] = 123456;
    gs.o[2] = 77;
    gs.o[3] = 5;
    gs.slot = 4;
    gs.hair[4] = 33;
    gs.haircolor[7] = 9;
    gs.mutemusic = 2;
    gs.lag = 2;
    gs.arena[2] = 412;
    gs.cN[57] = 3;
    // Far above 65,535 but still inside a signed 32-bit integer.
    gs.xpN[120] = 2'000'000'000;
    gs.studioscene = 12;
    gs.studioslot[2] = 9;
    gs.charflip[3] = 2;
}

// Every transfer key's value as text.
std::vector<std::pair<std::string, std::string>> transferValues(const GameState& gs) {
    std::vector<std::pair<std::string, std::string>> out;
    // Keeps the order of the transfer set, so two results can be compared item by item.
    for (const SavedKey& key : protocol::transferSet()) out.emplace_back(key.name, valueText(gs, key.name));
    return out;
}

// The keys whose values differ, for a readable failure.
std::string differences(const GameState& a, const GameState& b) {
    // Stays empty when the games match, which lets a test compare it with "" and still print each
    // differing key with both values.
    std::string out;
    for (const SavedKey& key : protocol::transferSet())
        if (valueText(a, key.name) != valueText(b, key.name))
            out += key.name + ": " + valueText(a, key.name) + " / " + valueText(b, key.name) + "\n";
    return out;
}

TEST(AccountTransfer, RegisterThenLoginElsewhereRestoresTheWholeGame) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);

    OnlineGame first;
    GameHarness& a = first.h;
    enterHub(a);
    makeDistinctGame(a.gs());
    openRegister(a);
    EXPECT_EQ(a.clip("optionsx/transferr/transfersleft").text, "Transfers remaining: 15/15");
    upload(a, kPassword);
    // Already 2 before the answer is in: the upload is claimed when it starts, which blocks a
    // second one and hides the count.
    EXPECT_EQ(a.gs().transferonce, 2);
    EXPECT_FALSE(a.clip("optionsx/transferr/transfersleft").visible);
    EXPECT_EQ(a.clip("optionsx/transferr/uploadbt").frame(), 2);
    ASSERT_TRUE(settled(a, onlineOf(a).upload)) << server.errors();
    EXPECT_EQ(a.gs().passx, kPassword);
    // The count rises by one after the server has accepted the game.
    EXPECT_EQ(a.gs().o[30], 2);
    EXPECT_NE(bannerText(a, "optionsx/transferr").find("Uploaded"), std::string::npos);
    // The password never reaches the log.
    for (const std::string& line : first.log.lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;

    OnlineGame second(10000, 99);
    GameHarness& b = second.h;
    b.skipSplash();
    // The two games need different numbers, or the restore would not show that the number typed in
    // was used.
    ASSERT_NE(b.gs().accountx, a.gs().accountx);
    restore(b, std::to_string(a.gs().accountx), kPassword);
    // One star for each character, not each byte: the password has 16 bytes but 15 characters,
    // hence the minus one.
    EXPECT_EQ(b.clip("restorer/passfield").text, std::string(kPassword.size() - 1, '*'));
    ASSERT_TRUE(settled(b, onlineOf(b).login)) << server.errors();
    EXPECT_EQ(transferValues(b.gs()).size(), 758u);
    // o17 comes back as a number, as every key but the texts does; the
    // creation screen puts its greeting back.
    EXPECT_EQ(b.gs().o17.asText(), "0");
    // Copied over so that this one known exception does not hide or cause a difference in the
    // comparison of all other keys.
    b.gs().o17 = a.gs().o17;
    EXPECT_EQ(differences(a.gs(), b.gs()), "");
    EXPECT_EQ(b.gs().passx, kPassword);
    // A successful login leaves the allowance of failures untouched.
    EXPECT_EQ(b.gs().fails, 5);
    // The restored game is saved on this device, its password with the credentials.
    b.tick(2);
    const MemoryKeyValueStore* store = b.saves.find("kiraloomsave");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->get("namex1"));
    EXPECT_EQ(store->get("namex1")->asText(), a.gs().namex[1]);
    EXPECT_EQ(b.credentials.secrets["passx"], kPassword);

    // The banner leads to the creation screen.
    b.tap("restorer/banner");
    EXPECT_EQ(b.clip("restorer").frame(), 1);
    // mapgo asks for the screen change and mapx names the screen reached, so the game has to
    // settle before mapx is 3.
    EXPECT_EQ(b.gs().mapgo, 4);
    settle(b, 3);
    EXPECT_EQ(b.gs().mapx, 3);
    EXPECT_EQ(b.gs().namex[1], a.gs().namex[1]);
}

TEST(AccountTransfer, AnotherPasswordCannotTakeOverAnAccount) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);

    OnlineGame owner;
    enterHub(owner.h);
    // A recognisable value; the last check reads it back to see whose game the account holds.
    owner.h.gs().o[1] = 999;
    openRegister(owner.h);
    upload(owner.h, "mine");
    ASSERT_TRUE(settled(owner.h, onlineOf(owner.h).upload));
    ASSERT_EQ(owner.h.gs().o[30], 2);

    // Another game that happens to hold the same number.
    OnlineGame other(10000, 3);
    GameHarness& h = other.h;
    enterHub(h);
    // Forces the clash: both games now claim one account, and the password alone tells them apart.
    h.gs().accountx = owner.h.gs().accountx;
    h.gs().o[1] = 1;
    const std::string passBefore = h.gs().passx;
    openRegister(h);
    upload(h, "theirs");
    ASSERT_TRUE(settled(h, onlineOf(h).upload));
    // Refused: nothing used up, the upload may be tried again.
    EXPECT_EQ(h.gs().transferonce, 1);
    EXPECT_EQ(h.gs().o[30], 1);
    // The refused password must not be kept, or this game would go on to use one that does not fit
    // the account.
    EXPECT_EQ(h.gs().passx, passBefore);
    EXPECT_NE(bannerText(h, "optionsx/transferr").find("refused"), std::string::npos);
    EXPECT_TRUE(h.clip("optionsx/transferr/transfersleft").visible);
    EXPECT_EQ(h.clip("optionsx/transferr/uploadbt").frame(), 1);

    // The account still holds the owner's game, under the owner's password.
    OnlineGame reader(10000, 4);
    reader.h.skipSplash();
    restore(reader.h, std::to_string(owner.h.gs().accountx), "mine");
    ASSERT_TRUE(settled(reader.h, onlineOf(reader.h).login));
    // Had the second upload got through, this would read 1.
    EXPECT_EQ(reader.h.gs().o[1], 999);
}

TEST(AccountTransfer, AnUploadRefusedAsTooLargeNamesTheTextToShorten) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);

    OnlineGame game;
    GameHarness& h = game.h;
    enterHub(h);
    const std::int64_t o30 = h.gs().o[30];
    // One byte over the limit, the smallest size that must be refused.
    h.gs().chattext[4] = std::string(protocol::maxTextBytes + 1, 'a');
    openRegister(h);
    upload(h, "pw");
    ASSERT_TRUE(settled(h, onlineOf(h).upload)) << server.errors();
    // The whole sentence is compared, because the place number in it has to match the index 4 set
    // above.
    EXPECT_EQ(bannerText(h, "optionsx/transferr"),
              "The game is too large to upload: the speech bubble of studio place 4 is too long. Nothing was used up.");
    EXPECT_EQ(h.gs().transferonce, 1);
    EXPECT_EQ(h.gs().o[30], o30);

    // Cut to its limit, the same game goes up.
    h.gs().chattext[4].resize(protocol::maxTextBytes);
    // The banner has to be tapped away before the panel can be used again.
    h.tap("optionsx/transferr/banner");
    upload(h, "pw");
    ASSERT_TRUE(settled(h, onlineOf(h).upload)) << server.errors();
    EXPECT_NE(bannerText(h, "optionsx/transferr").find("Uploaded"), std::string::npos);
    // One more than at the start, not two: the refused try was not counted.
    EXPECT_EQ(h.gs().o[30], o30 + 1);
}

TEST(AccountTransfer, OneUploadARunAndFifteenAGame) {
    struct Case {
        std::int64_t o30;
        const char* text;
    };
    // What is left is 16 minus o30, held at 15 at the top: 2 gives 14, 15 gives 1, and both 0 and
    // 1 give 15. From 16 on there is nothing left.
    for (const Case& c : {Case{0, "Transfers remaining: 15/15"}, Case{1, "Transfers remaining: 15/15"},
                          Case{2, "Transfers remaining: 14/15"}, Case{15, "Transfers remaining: 1/15"},
                          Case{16, "Out of transfers"}, Case{40, "Out of transfers"}})
        EXPECT_EQ(transfersLeftText(c.o30), c.text) << c.o30;

    GameHarness h;
    h.http.responder = [](const FakeHttp::Post&) { return HttpAnswer{true, 200, "result=ok", {}}; };
    enterHub(h);
    h.gs().o[30] = 16;
    openRegister(h);
    upload(h, "pw");
    // With the allowance used up the upload stops before the network, so no request is made at
    // all.
    EXPECT_TRUE(h.http.posts.empty());
    h.gs().o[30] = 15;
    // Closes and reopens the panel after the count was changed by hand, so that it is set up from
    // the new value.
    h.tap("optionsx/transferr/closebt");
    h.tap("optionsx/transferbtz");
    upload(h, "pw");
    h.tick(2);
    ASSERT_EQ(h.http.posts.size(), 1u);
    // The count goes up with the upload, so a restored game keeps it.
    EXPECT_EQ(h.http.posts[0].field("o30"), "16");
    // The password goes out with the game, although the state takes it over just when the upload
    // succeeds.
    EXPECT_EQ(h.http.posts[0].field("passx"), "pw");
    EXPECT_EQ(h.gs().o[30], 16);
    // A second upload waits for the next run.
    h.tap("optionsx/transferr/banner");
    // With 3 there would be 13 transfers left, so it is the limit of one upload a run that stops
    // this one.
    h.gs().o[30] = 3;
    upload(h, "pw");
    h.tick(2);
    EXPECT_EQ(h.http.posts.size(), 1u);
}

// Each failed upload says why, and uses up nothing.
TEST(AccountTransfer, AFailedUploadSaysWhyAndUsesUpNothing) {
    struct Case {
        const char* what;
        HttpAnswer answer;
        const char* banner;
    };
    // The third answer says ok but carries a broken escape. A body that cannot be read counts as a
    // refusal, even with status 200 and a good first field.
    const std::vector<Case> cases = {
        {"denied", {true, 200, "result=denied", {}}, "another password"},
        {"slowed down", {true, 200, "result=busy", {}}, "Too many tries"},
        {"broken", {true, 200, "result=ok&%zz", {}}, "refused"},
        {"no answer", {false, 0, "", {}}, "could not be reached"},
    };
    for (const Case& c : cases) {
        GameHarness h;
        // Holds the case by reference, which works because the harness ends with each pass while
        // the cases live on.
        h.http.responder = [&c](const FakeHttp::Post&) { return c.answer; };
        enterHub(h);
        const std::int64_t o30 = h.gs().o[30];
        openRegister(h);
        upload(h, "pw");
        h.tick(2);
        // Exactly one request: a failure is not retried without the player.
        EXPECT_EQ(h.http.posts.size(), 1u) << c.what;
        EXPECT_EQ(h.gs().transferonce, 1) << c.what;
        EXPECT_EQ(h.gs().o[30], o30) << c.what;
        const std::string banner = bannerText(h, "optionsx/transferr");
        EXPECT_NE(banner.find(c.banner), std::string::npos) << c.what << ": " << banner;
        EXPECT_NE(banner.find("Nothing was used up"), std::string::npos) << c.what;
    }
}

// The fake peer answers the login with `body`.
struct LoginCase {
    const char* what;
    std::string body;
};

TEST(AccountLogin, ABadAnswerChangesNothingAndCountsAgainstTheAllowance) {
    std::string full = "result=ok";
    // Answer keys carry an x in front of the name used in uploads, so slot comes back as xslot.
    // This builds a complete, valid answer in which each value is 7.
    for (const SavedKey& key : protocol::transferSet()) full += "&x" + key.name + "=7";
    // The longer bodies start from the complete answer and add a single fault, so that fault alone
    // can be the reason for the refusal.
    const std::vector<LoginCase> cases = {
        {"refused", "result=denied"},
        {"no result", "xslot=3&xo1=5"},
        {"partial", "result=ok&xslot=3&xo1=5"},
        {"repeated", full + "&xslot=9"},
        {"broken escape", full + "&xnamex1=%zz"},
        {"oversized", full + "&pad=" + std::string(protocol::maxBodyBytes, 'a')},
        {"not a form", "<html>oops</html>"},
    };
    GameHarness h;
    h.skipSplash();
    const GameState before = h.gs();
    std::int64_t fails = h.gs().fails;
    for (const LoginCase& c : cases) {
        h.http.responder = [&c](const FakeHttp::Post&) { return HttpAnswer{true, 200, c.body, {}}; };
        // Put back to the full allowance on each pass. Seven failures in a row would use it up and
        // end the game before the list is done.
        h.gs().fails = fails;
        restore(h, "123456789", "pw");
        h.tick(2);
        EXPECT_NE(bannerText(h, "restorer").find("Wrong"), std::string::npos) << c.what;
        // The partial answer is the telling case: its two good values must not be applied when the
        // rest of the set is missing.
        EXPECT_EQ(transferValues(h.gs()), transferValues(before)) << c.what;
        EXPECT_EQ(h.gs().fails, fails - 1) << c.what;
        // The tap only closes the banner.
        h.tap("restorer/banner");
        // Frame 2 is the open panel. After a success the same tap would close it and lead on to
        // the creation screen.
        EXPECT_EQ(h.clip("restorer").frame(), 2) << c.what;
        EXPECT_EQ(h.gs().mapx, 2) << c.what;
        // Closed here so that the next pass can open the panel anew.
        h.tap("restorer/closebt");
    }
}

TEST(AccountLogin, TheSixthFailureOfARunEndsTheGame) {
    test::AccountServer server;
    ASSERT_TRUE(server.running());
    pointAt(server);
    OnlineGame game;
    GameHarness& h = game.h;
    h.skipSplash();
    h.tap("restoreebt");
    for (int attempt = 1; attempt <= 6; ++attempt) {
        h.tap("restorer/passbt");
        h.text.type("wrong");
        // The number field keeps its digits between tries and takes no more than nine, so it is
        // emptied before typing.
        h.tap("restorer/clearbt");
        typeDigits(h, "restorer", "123456789");
        h.tap("restorer/loginbt");
        ASSERT_TRUE(settled(h, onlineOf(h).login, 20)) << attempt;
        // The exit is asked for on the failure after the allowance has reached zero: tries 1 to 5
        // bring it from 5 to 0, and try 6 ends the game.
        EXPECT_EQ(h.stage().requests.exit, attempt == 6) << attempt;
        EXPECT_EQ(h.gs().fails, std::max(0, 5 - attempt)) << attempt;
        h.tap("restorer/banner");
    }
}

TEST(AccountLogin, AnAnswerSetsOnlyTheTransferSetWhateverElseItHolds) {
    std::string full = "result=ok";
    for (const SavedKey& key : protocol::transferSet()) full += "&x" + key.name + "=7";
    // None of these may be applied: the first four name state outside the transfer set or lack the
    // x, and the last is a pet name, which is not transferred.
    full += "&xmapx=77&xfails=99&xhider=9&mapgo=8&xpetname1=Evil";
    GameHarness h;
    h.http.responder = [&full](const FakeHttp::Post&) { return HttpAnswer{true, 200, full, {}}; };
    h.skipSplash();
    const std::string petName = h.gs().petname[1];
    restore(h, "123456789", "pw");
    h.tick(2);
    EXPECT_EQ(h.gs().slot, 7);
    // The same 7 arrives as a number in slot and as text in a name; the type follows the key, not
    // the answer.
    EXPECT_EQ(h.gs().namex[3], "7");
    EXPECT_EQ(h.gs().mapx, 2);
    // Neither the 99 from the answer nor a counted failure: extra keys are ignored and do not make
    // the login fail.
    EXPECT_EQ(h.gs().fails, 5);
    EXPECT_EQ(h.gs().petname[1], petName);
}

TEST(AccountLogin, ANineDigitNumberIsNeededBeforeAnythingIsSent) {
    GameHarness h;
    h.skipSplash();
    restore(h, "12345", "pw");
    h.tick(2);
    EXPECT_TRUE(h.http.posts.empty());
    EXPECT_NE(bannerText(h, "restorer").find("nine digits"), std::string::npos);
    // A number that is too short is caught on the device and costs no try.
    EXPECT_EQ(h.gs().fails, 5);
    // Ten digits are nine: the keypad takes no more.
    h.tap("restorer/banner");
    // Typed onto the 12345 already there: 6, 7, 8 and 9 fill the nine places, and 0, 1 and 2 are
    // dropped.
    typeDigits(h, "restorer", "6789012");
    EXPECT_EQ(h.clip("restorer/accountnum").text, "123456789");
}

// A peer that drops the connection or never answers: the failure shows
// within the timeout, nothing is changed and no failure is counted.
TEST(AccountTransfer, AFaultyServerShowsFailureInBoundedTimeAndLosesNothing) {
    for (const char* fault : {"drop", "hang"}) {
        test::AccountServer server({fault, "", true});
        ASSERT_TRUE(server.running()) << fault;
        pointAt(server);
        // A much smaller first argument than the 10000 passed elsewhere, so the hanging server is
        // given up on soon.
        OnlineGame game(1500);
        GameHarness& h = game.h;
        h.skipSplash();
        const GameState before = h.gs();
        restore(h, "123456789", "pw");
        ASSERT_TRUE(settled(h, onlineOf(h).login, 10)) << fault;
        EXPECT_NE(bannerText(h, "restorer").find("could not be reached"), std::string::npos) << fault;
        EXPECT_EQ(transferValues(h.gs()), transferValues(before)) << fault;
        // A peer that cannot be reached says nothing about the password, so the allowance stays
        // full.
        EXPECT_EQ(h.gs().fails, 5) << fault;
        h.tap("restorer/closebt");

        // The same game goes on to the upload, which shows that the failed login left it usable.
        // The tutorial is skipped because its overlay would take the taps.
        h.tap("touchx");
        settle(h, 3);
        h.tap("tutorialx/skipbt");
        h.tick();
        const std::int64_t o30 = h.gs().o[30];
        openRegister(h);
        upload(h, "pw");
        ASSERT_TRUE(settled(h, onlineOf(h).upload, 10)) << fault;
        EXPECT_EQ(h.gs().transferonce, 1) << fault;
        EXPECT_EQ(h.gs().o[30], o30) << fault;
        // The typed password is not taken over, since no server has stored it.
        EXPECT_NE(h.gs().passx, "pw") << fault;
    }
}

TEST(AccountLogin, ThePasswordFieldShowsStarsAndKeepsWholeCharacters) {
    struct Case {
        std::string typed, kept;
    };
    // One byte short of the limit of 64. Adding a two-byte character would make 65, so the whole
    // character is dropped and not cut in half; with bc added, the b still fits and the c does
    // not.
    const std::string a63(63, 'a');
    const Case cases[] = {
        {"pa\tss\n", "pass"},
        {a63 + "\xC3\xA9", a63},  // a two-byte character past the limit is left out
        {a63 + "bc", a63 + "b"},
        {"\xE2\x9C\xA8x", "\xE2\x9C\xA8x"},
    };
    GameHarness h;
    h.skipSplash();
    h.tap("restoreebt");
    for (const Case& c : cases) {
        // Tapping the field again starts a new entry, so nothing from the case before is left in
        // front of this one.
        h.tap("restorer/passbt");
        h.text.type(c.typed);
        // The tab and the line break of the first case are removed, so the kept text can differ
        // from what was typed.
        EXPECT_EQ(onlineOf(h).loginPassword, c.kept);
        EXPECT_EQ(h.clip("restorer/passfield").text, online::masked(c.kept));
        // Nothing but stars may show, whatever the typed text holds.
        EXPECT_EQ(h.clip("restorer/passfield").text.find_first_not_of('*'), std::string::npos);
    }
    // Closed, the field takes no more typing.
    h.tap("restorer/closebt");
    h.text.type("zz");
    EXPECT_EQ(onlineOf(h).loginPassword.find("zz"), std::string::npos);
}

TEST(AccountLogin, ClosingThePanelDropsTheAnswerOfALoginInFlight) {
    GameHarness h;
    h.skipSplash();
    // No responder is set, so the request stays open until it is answered by hand below.
    restore(h, "123456789", "pw");
    h.tap("restorer/closebt");
    EXPECT_EQ(h.clip("restorer").frame(), 1);
    std::string full = "result=ok";
    for (const SavedKey& key : protocol::transferSet()) full += "&x" + key.name + "=7";
    // A complete answer that would be accepted with the panel open, so closing it is the sole
    // reason for its being dropped.
    h.http.respond(0, HttpAnswer{true, 200, full, {}});
    h.tick(2);
    EXPECT_NE(h.gs().slot, 7);
    // A login given up by the player is not a failed one.
    EXPECT_EQ(h.gs().fails, 5);
}

TEST(AccountTransfer, AnUploadThatEndsAfterAResetLeavesTheNewGameAlone) {
    GameHarness h;
    enterHub(h);
    openRegister(h);
    upload(h, "pw");
    // This tick gets the request on its way; it then waits unanswered while the account number
    // changes.
    h.tick();
    ASSERT_EQ(h.http.posts.size(), 1u);
    // The reset draws a new account number for the new game.
    h.gs().accountx += 1;
    // Taken after the number changed, as these are the values of the new game that the late answer
    // must not touch.
    const std::string pass = h.gs().passx;
    const std::int64_t o30 = h.gs().o[30];
    h.http.respond(0, HttpAnswer{true, 200, "result=ok", {}});
    h.tick(2);
    // For the old game an ok would store the typed password and raise the count. The account
    // number no longer matches, so neither may happen here.
    EXPECT_EQ(h.gs().passx, pass);
    EXPECT_EQ(h.gs().o[30], o30);
}

}  // namespace
}  // namespace kl
