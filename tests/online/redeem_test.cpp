// The redeem panel: built-in codes on the device, the others by the server.
#include <gtest/gtest.h>

#include <string>

#include "build_settings.h"
#include "online/online_panels.h"
#include "online_flow.h"
#include "rules/game_state.h"

namespace kl {
namespace {

// The three balances a code can change, held in o[1] to o[3]. Comparing them as one value also
// catches a payment into the wrong balance.
struct Wallet {
    std::int64_t gems, five, six;
    bool operator==(const Wallet&) const = default;
};
Wallet walletOf(const GameState& gs) { return {gs.o[1], gs.o[2], gs.o[3]}; }
Wallet plus(const Wallet& w, const Wallet& d) { return {w.gems + d.gems, w.five + d.five, w.six + d.six}; }

// The panel must already be open, since its digit buttons are tapped. Nothing here waits for an
// answer, so callers of a server code tick or settle afterwards.
void redeem(GameHarness& h, const std::string& code) {
    typeDigits(h, "optionsx/redeemer", code);
    h.tap("optionsx/redeemer/redeembt");
}

TEST(Redeem, EachBuiltInCodePaysOnceOnTheDevice) {
    struct Case {
        const char* code;
        int flag;
        Wallet bundle;
    };
    // Each code has its own flag in o[25] to o[27], which becomes 2 once it has paid, so using one
    // code leaves the others open.
    const Case cases[] = {{settings::promoCode1, 25, {100, 5, 1}},
                          {settings::promoCode2, 26, {200, 10, 0}},
                          {settings::promoCode3, 27, {230, 4, 0}}};
    GameHarness h;
    // The three first uses must not reach this responder; it answers only the repeated code at the
    // end.
    h.http.responder = [](const FakeHttp::Post&) { return HttpAnswer{true, 200, "result=unknown", {}}; };
    enterHub(h);
    for (const Case& c : cases) {
        openRedeem(h);
        const Wallet before = walletOf(h.gs());
        redeem(h, c.code);
        EXPECT_TRUE(h.http.posts.empty()) << c.code;
        EXPECT_EQ(walletOf(h.gs()), plus(before, c.bundle)) << c.code;
        EXPECT_EQ(h.gs().o[c.flag], 2) << c.code;
        EXPECT_EQ(h.gs().savegame, 2) << c.code;
        EXPECT_EQ(h.gs().redeemgems, c.bundle.gems) << c.code;
        // A tap on the success closes the panel.
        h.tap("optionsx/redeemer/banner");
        EXPECT_EQ(h.clip("optionsx/redeemer").frame(), 1) << c.code;
        h.tap("optionsx/closebt");
    }
    // Used once, the code is any other code: the server's to judge.
    openRedeem(h);
    const Wallet before = walletOf(h.gs());
    // The flag of this code is set by now, so it takes the server's path and makes the first post
    // of the whole test. The answer unknown leaves the wallet alone and costs one try, from 5 to
    // 4.
    redeem(h, settings::promoCode1);
    h.tick(2);
    ASSERT_EQ(h.http.posts.size(), 1u);
    EXPECT_EQ(h.http.posts[0].field("code"), settings::promoCode1);
    EXPECT_EQ(h.http.posts[0].field("accountx"), std::to_string(h.gs().accountx));
    EXPECT_EQ(h.http.posts[0].field("passx"), h.gs().passx);
    EXPECT_EQ(walletOf(h.gs()), before);
    EXPECT_EQ(h.gs().fails, 4);
}

TEST(Redeem, AServerCodePaysItsBundleOnceAndABadCodeCounts) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);
    OnlineGame game;
    GameHarness& h = game.h;
    enterHub(h);
    // Before its account is uploaded a server code is not the player's to collect.
    openRedeem(h);
    redeem(h, "555555555");
    ASSERT_TRUE(settled(h, onlineOf(h).redeem)) << server.errors();
    EXPECT_NE(bannerText(h, "optionsx/redeemer").find("upload it once"), std::string::npos);
    h.tap("optionsx/redeemer/banner");
    h.tap("optionsx/redeemer/closebt");
    openRegister(h);
    upload(h, "pw");
    ASSERT_TRUE(settled(h, onlineOf(h).upload)) << server.errors();
    h.tap("optionsx/transferr/closebt");
    // The options panel is still open after the upload, so the button is tapped directly;
    // openRedeem would go through the top bar again.
    h.tap("optionsx/redeembt");
    ASSERT_EQ(h.clip("optionsx/redeemer").frame(), 2);
    const Wallet before = walletOf(h.gs());
    redeem(h, "555555555");
    ASSERT_TRUE(settled(h, onlineOf(h).redeem)) << server.errors();
    EXPECT_EQ(walletOf(h.gs()), plus(before, {500, 5, 1}));
    EXPECT_EQ(h.gs().redeemtickets2, 1);
    EXPECT_NE(bannerText(h, "optionsx/redeemer").find("500 gems"), std::string::npos);
    h.tap("optionsx/redeemer/banner");
    EXPECT_EQ(h.clip("optionsx/redeemer").frame(), 1);

    struct Case {
        const char* code;
        const char* banner;
    };
    // Read here rather than assumed to be 5, so that only the two refusals below count. EXPECT_EQ
    // evaluates --fails once, so the expected number falls by one each round.
    std::int64_t fails = h.gs().fails;
    // The first code has just been paid and the second is one the server does not know. The wallet
    // must still show a single payment; a second one would make it 1000 gems above the start.
    for (const Case& c : {Case{"555555555", "already"}, Case{"123456789", "not valid"}}) {
        h.tap("optionsx/redeembt");
        redeem(h, c.code);
        ASSERT_TRUE(settled(h, onlineOf(h).redeem)) << c.code;
        EXPECT_NE(bannerText(h, "optionsx/redeemer").find(c.banner), std::string::npos) << c.code;
        EXPECT_EQ(walletOf(h.gs()), plus(before, {500, 5, 1})) << c.code;
        EXPECT_EQ(h.gs().fails, --fails) << c.code;
        // After a failure the tap only closes the banner.
        h.tap("optionsx/redeemer/banner");
        EXPECT_EQ(h.clip("optionsx/redeemer").frame(), 2) << c.code;
        h.tap("optionsx/redeemer/closebt");
    }
}

TEST(Redeem, ABundleThatTakesAwayOrIsMissingPaysNothing) {
    GameHarness h;
    enterHub(h);
    // A negative amount, two missing amounts, and full amounts without a result. The last shows
    // that amounts alone pay nothing: without result=ok the answer counts as a failure.
    for (const char* body :
         {"result=ok&gems=-5&fivestar=0&sixstar=0", "result=ok&gems=5", "gems=5&fivestar=1&sixstar=1"}) {
        h.http.responder = [body](const FakeHttp::Post&) { return HttpAnswer{true, 200, body, {}}; };
        openRedeem(h);
        const Wallet before = walletOf(h.gs());
        redeem(h, "444444444");
        h.tick(2);
        EXPECT_EQ(walletOf(h.gs()), before) << body;
        h.tap("optionsx/redeemer/banner");
        h.tap("optionsx/redeemer/closebt");
        h.tap("optionsx/closebt");
    }
    // Three refused answers, at one try each, bring the 5 down to 2.
    EXPECT_EQ(h.gs().fails, 2);
}

}  // namespace
}  // namespace kl
