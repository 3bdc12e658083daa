// The character export and import panels of the creation screen.
#include <gtest/gtest.h>

#include <string>

#include "online/online_panels.h"
#include "online_flow.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

// The look of a slot as the exchange carries it, attribute by attribute.
std::string lookOf(const GameState& gs, const std::int64_t slot) {
    // The member that is read carries the slot number, as in namex1, but the printed name does
    // not. Two slots with the same look therefore give equal strings and can be compared directly.
    std::string out;
    for (const SlotAttribute* a : protocol::lookAttributes())
        out += std::string(a->name) + "=" + valueText(gs, std::string(a->name) + std::to_string(slot)) + "\n";
    return out;
}

// The name holds quotes, a space and a two-byte UTF-8 letter, so it survives the trip only if it
// is escaped and restored byte for byte.
void dressSlotOne(GameState& gs) {
    gs.namex[1] = "Mira \"Star\" \xC3\xA9";
    gs.hair[1] = 41;
    gs.haircolor[1] = 7;
    gs.eyes[1] = 12;
    gs.weapon[1] = 5;
    gs.cape[1] = 3;
    gs.pose[1] = 4;
    gs.rarity[1] = 6;
    gs.element[1] = 2;
    gs.heightx[1] = 5;
}

TEST(CharacterExchange, ExportThenImportByCodeGivesTheSameCharacter) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);
    OnlineGame game;
    GameHarness& h = game.h;
    enterHub(h);
    dressSlotOne(h.gs());
    // Set before the import so that the later checks can tell a kept pet from an overwritten one;
    // pet and peton are not look attributes and must not travel.
    h.gs().pet[2] = 17;
    h.gs().peton[2] = 2;

    h.tap("extrabar/exportbt");
    // hider follows the open panel through this test: 4 for export, 5 for import, and 1 once
    // either is closed.
    EXPECT_EQ(h.gs().hider, 4);
    EXPECT_FALSE(h.clip("char").visible);
    EXPECT_EQ(h.clip("exportx/char/char").frame(), h.gs().pose[1]);
    const std::int64_t code = onlineOf(h).exportCode;
    EXPECT_TRUE(protocol::parseNumber(std::to_string(code)));
    h.tap("exportx/exportbt");
    ASSERT_TRUE(settled(h, onlineOf(h).exportUpload)) << server.errors();
    EXPECT_GE(h.gs().exporttimer, 700);
    EXPECT_NE(bannerText(h, "exportx").find("Shared"), std::string::npos);

    // The cooldown: the please-wait clip plays and nothing is sent.
    h.tap("exportx/banner");
    h.tap("exportx/exportbt");
    EXPECT_FALSE(onlineOf(h).exportUpload.busy());
    EXPECT_EQ(h.clip("exportx/pleasewait").frame(), 2);
    h.tap("exportx/cancelbt");
    EXPECT_EQ(h.clip("exportx").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_TRUE(h.clip("char").visible);

    // Into slot 2, whose pet stays its own.
    h.tick();
    h.tap("leftbar/slotbt2");
    h.tick();
    ASSERT_EQ(h.gs().slot, 2);
    h.tap("extrabar/importbt");
    EXPECT_EQ(h.gs().hider, 5);
    EXPECT_FALSE(h.clip("importx/char").visible);
    typeDigits(h, "importx", std::to_string(code));
    h.tap("importx/searchbt");
    ASSERT_TRUE(settled(h, onlineOf(h).importFetch)) << server.errors();
    EXPECT_TRUE(h.clip("importx/char").visible);
    // The fetched character lands in the x-prefixed buffer members first. Slot 2 must still look
    // different here, because only the import button copies the buffer into the slot.
    EXPECT_EQ(h.gs().xnamex, h.gs().namex[1]);
    EXPECT_NE(lookOf(h.gs(), 2), lookOf(h.gs(), 1));
    h.tap("importx/importbt");
    EXPECT_EQ(lookOf(h.gs(), 2), lookOf(h.gs(), 1));
    EXPECT_EQ(h.gs().pet[2], 17);
    EXPECT_EQ(h.gs().peton[2], 2);
    EXPECT_EQ(h.gs().updatechar, 2);
    EXPECT_EQ(h.gs().savegame, 2);
    h.tap("importx/banner");
    h.tap("importx/closebt");
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_EQ(h.clip("importx").frame(), 1);
}

TEST(CharacterExchange, AnUnknownCodeOrABadAnswerFillsNothing) {
    struct Case {
        const char* what;
        std::string body;
        const char* banner;
    };
    std::string partial = "result=ok";
    // Every look attribute but one is answered, so the form is well made yet incomplete. A panel
    // that filled members as it read them would leave 3 in xhair, which the comparison below
    // catches.
    for (const SlotAttribute* a : protocol::lookAttributes())
        if (a->attr != SlotAttr::element) partial += "&x" + std::string(a->name) + "=3";
    const Case cases[] = {
        {"unknown", "result=unknown", "No character"},
        {"partial", partial, "could not be read"},
        {"not a form", "%%%", "could not be read"},
    };
    GameHarness h;
    enterHub(h);
    for (const Case& c : cases) {
        h.http.responder = [&c](const FakeHttp::Post&) { return HttpAnswer{true, 200, c.body, {}}; };
        h.tap("extrabar/importbt");
        const std::string before = lookOf(h.gs(), 1) + h.gs().xnamex + std::to_string(h.gs().xhair);
        typeDigits(h, "importx", "123456789");
        h.tap("importx/searchbt");
        h.tick(2);
        EXPECT_NE(bannerText(h, "importx").find(c.banner), std::string::npos) << c.what;
        EXPECT_EQ(lookOf(h.gs(), 1) + h.gs().xnamex + std::to_string(h.gs().xhair), before) << c.what;
        EXPECT_FALSE(h.clip("importx/char").visible) << c.what;
        // Nothing to copy: the import button does nothing.
        h.tap("importx/banner");
        h.tap("importx/importbt");
        EXPECT_EQ(lookOf(h.gs(), 1) + h.gs().xnamex + std::to_string(h.gs().xhair), before) << c.what;
        // A failed search costs no try, unlike a refused redeem code: fails keeps its 5 through
        // all three cases.
        EXPECT_EQ(h.gs().fails, 5) << c.what;
        h.tap("importx/closebt");
        h.tick();
    }
}

TEST(CharacterExchange, ATakenCodeIsDrawnAgainAndAFailureStartsNoCooldown) {
    GameHarness h;
    enterHub(h);
    int answered = 0;
    // The first post is answered taken and later ones ok. The panel must then draw a new code and
    // post again without another tap, which makes two posts within the four ticks.
    h.http.responder = [&answered](const FakeHttp::Post&) {
        return HttpAnswer{true, 200, ++answered == 1 ? "result=taken" : "result=ok", {}};
    };
    h.tap("extrabar/exportbt");
    h.tap("exportx/exportbt");
    h.tick(4);
    ASSERT_EQ(h.http.posts.size(), 2u);
    EXPECT_NE(h.http.posts[0].field("code"), h.http.posts[1].field("code"));
    EXPECT_EQ(h.http.posts[1].field("code"), std::to_string(onlineOf(h).exportCode));
    EXPECT_EQ(h.http.posts[1].field("namex"), h.gs().namex[h.gs().slot]);
    EXPECT_FALSE(h.http.posts[1].field("pet"));
    EXPECT_GE(h.gs().exporttimer, 700);

    for (const HttpAnswer& failure : {HttpAnswer{true, 500, "result=error", {}}, HttpAnswer{false, 0, "", {}}}) {
        // Ends the cooldown left by the upload above, or the next tap would send nothing. The -1
        // staying in place afterwards shows that a failure does not start it again.
        h.gs().exporttimer = -1;
        h.http.responder = [&failure](const FakeHttp::Post&) { return failure; };
        h.tap("exportx/banner");
        h.tap("exportx/exportbt");
        h.tick(2);
        EXPECT_EQ(h.gs().exporttimer, -1) << failure.body;
        // ok tells whether an answer came at all: the 500 has it true and must read as a server
        // that could not store, while status 0 has it false and must read as one not reached.
        EXPECT_NE(bannerText(h, "exportx").find(failure.ok ? "could not store" : "could not be reached"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace kl
