// The studio's news panel: community links and the gallery, shown as data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "build_settings.h"
#include "online/online_panels.h"
#include "online_flow.h"
#include "platform/services/browser.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

// The panel as the studio's share button leaves it: open at frame 2.
Clip& openNews(GameHarness& h) {
    // The clip is added only when the root has none, because one test opens the panel again after
    // closing it and must get the same clip back.
    Clip& panel = h.root().has("sharestudio") ? h.clip("sharestudio") : h.root().addChild("latestnews", "sharestudio");
    h.gs().hider = 3;
    panel.gotoAndStop(2);
    return panel;
}

TEST(NewsPanel, TheLinksOpenTheCommunityPagesInTheBrowser) {
    protocol::Hosts hosts;
    // Only the third link is overridden. The other four keep their defaults and must fall back to
    // the built-in settings, so button n opens entry n - 1 from one list or the other.
    hosts.communityLinks[2] = "https://example.org/three";
    protocol::setHosts(hosts);
    GameHarness h;
    h.skipSplash();
    openNews(h);
    for (int n = 1; n <= 5; ++n) h.tap("sharestudio/linkbt" + std::to_string(n));
    const auto& opened = h.browser.opened;
    EXPECT_EQ(opened, (std::vector<std::string>{settings::communityLinks[0], settings::communityLinks[1],
                                                "https://example.org/three", settings::communityLinks[3],
                                                settings::communityLinks[4]}));
    // The hosts are shared by the whole process, so the override is taken back before another test
    // can see it.
    protocol::setHosts({});
    h.tap("sharestudio/closebt");
    EXPECT_EQ(h.clip("sharestudio").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
}

TEST(NewsPanel, TheGalleryShowsTheServersNewsAndPictures) {
    test::AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    pointAt(server);
    OnlineGame game;
    GameHarness& h = game.h;
    h.skipSplash();
    openNews(h);
    h.tap("sharestudio/gallerybt");
    ASSERT_EQ(h.clip("sharestudio").frame(), 3);
    // An idle exchange does not by itself show that the pictures came, so the wait also needs the
    // loaded count to reach the number of parts, here 4 of 4.
    ASSERT_TRUE(tickUntil(h, [&] {
        const auto& s = onlineOf(h);
        return !s.news.busy() && s.newsLoaded == s.newsParts;
    })) << server.errors();
    EXPECT_EQ(onlineOf(h).newsParts, 4);  // the list and three pictures
    EXPECT_EQ(h.clip("sharestudio/newstitle1").text, "Welcome to Kiraloom");
    EXPECT_EQ(h.clip("sharestudio/newstitle3").text, "Pet festival");
    EXPECT_EQ(h.clip("sharestudio/newspic1").frame(), 2);
    EXPECT_EQ(h.clip("sharestudio/newspic2").frame(), 2);
    EXPECT_EQ(h.clip("sharestudio/newspic3").frame(), 2);
    // The checked bytes go to the screen as they came.
    for (const char* pic : {"sharestudio/newspic1", "sharestudio/newspic2", "sharestudio/newspic3"}) {
        // The pointer is null for a clip without a picture, so the assertion comes before the
        // bytes are read. They must begin with the eight-byte PNG signature.
        const auto& bytes = h.clip(pic).pictureBytes();
        ASSERT_NE(bytes, nullptr) << pic;
        EXPECT_TRUE(bytes->starts_with("\x89PNG\r\n\x1a\n")) << pic;
    }
    // Catches one answer being put into more than one picture clip.
    EXPECT_NE(*h.clip("sharestudio/newspic1").pictureBytes(), *h.clip("sharestudio/newspic2").pictureBytes());
    EXPECT_DOUBLE_EQ(h.clip("sharestudio/loadbar/fill").scaleX, 1.0);
    h.tap("sharestudio/closebta");
    EXPECT_EQ(h.clip("sharestudio").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
}

// Three picture paths lead to one fetch: the second climbs out of the news folder with .. and the
// third names another host, so neither may be posted.
TEST(NewsPanel, OnlyThePicturesOfTheServersFolderAreFetchedAndOnlyPngsShown) {
    GameHarness h;
    h.skipSplash();
    // encodeForm escapes the markup and the ampersand, so the values arrive whole and the later
    // checks see that the panel shows them as plain text.
    const std::string list = encodeForm({{"result", "ok"},
                                         {"count", "3"},
                                         {"title1", "<script>alert(1)</script>"},
                                         {"text1", "plain & simple"},
                                         {"picture1", "/kiraloombeta/news/good.png"},
                                         {"title2", "two"},
                                         {"text2", ""},
                                         {"picture2", "/kiraloombeta/news/../secret.png"},
                                         {"title3", "three"},
                                         {"text3", ""},
                                         {"picture3", "http://elsewhere.example/x.png"}});
    h.http.responder = [&list](const FakeHttp::Post& p) -> std::optional<HttpAnswer> {
        if (p.url == protocol::newsAddress()) return HttpAnswer{true, 200, list, {}};
        return HttpAnswer{true, 200, "GIF89a not a png", {}};
    };
    openNews(h);
    h.tap("sharestudio/gallerybt");
    h.tick(6);
    ASSERT_EQ(h.http.posts.size(), 2u);
    EXPECT_EQ(h.http.posts[1].url.substr(h.http.posts[1].url.find("/kiraloombeta")), "/kiraloombeta/news/good.png");
    EXPECT_EQ(h.clip("sharestudio/newstitle1").text, "<script>alert(1)</script>");
    EXPECT_EQ(h.clip("sharestudio/newstext1").text, "plain & simple");
    // The path was accepted but the body starts with GIF89a, so the clip stays on frame 1 without
    // bytes. The loaded count still reaches the parts below, so refused pictures do not leave the
    // gallery loading for ever.
    EXPECT_EQ(h.clip("sharestudio/newspic1").frame(), 1);
    EXPECT_EQ(h.clip("sharestudio/newspic1").pictureBytes(), nullptr);
    EXPECT_EQ(onlineOf(h).newsLoaded, onlineOf(h).newsParts);
}

// No responder is set at first, so the list request stays open until respond(0, ...) answers it by
// hand, after the panel has been closed.
TEST(NewsPanel, BothCloseButtonsWorkWhileTheGalleryIsStillLoading) {
    GameHarness h;
    h.skipSplash();
    openNews(h);
    h.tap("sharestudio/gallerybt");
    h.tick();
    ASSERT_EQ(h.http.posts.size(), 1u);
    EXPECT_LT(h.clip("sharestudio/loadbar/fill").scaleX, 1.0);
    h.tap("sharestudio/closebta");
    EXPECT_EQ(h.clip("sharestudio").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
    // The late answer finds nothing to fill.
    h.http.respond(0, HttpAnswer{true, 200, "result=ok&count=1&title1=late&text1=&picture1=", {}});
    h.tick(2);
    // The late answer must still end the exchange although its panel is gone; the gallery is
    // opened once more below and has to send a new request.
    EXPECT_FALSE(onlineOf(h).news.busy());
    openNews(h);
    EXPECT_EQ(h.clip("sharestudio").frame(), 2);
    h.tap("sharestudio/closebt");
    EXPECT_EQ(h.clip("sharestudio").frame(), 1);

    // A gallery that cannot load says so.
    h.http.responder = [](const FakeHttp::Post&) { return HttpAnswer{false, 0, "", {}}; };
    openNews(h);
    h.tap("sharestudio/gallerybt");
    h.tick(2);
    EXPECT_NE(h.clip("sharestudio/newsstatus").text.find("could not be loaded"), std::string::npos);
}

}  // namespace
}  // namespace kl
