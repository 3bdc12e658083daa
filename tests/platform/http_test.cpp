/*
 * Checks the decoding of form answers, the fake client and the curl client. Both clients keep one
 * contract: post returns without an answer, and the callback runs from a later poll. The curl
 * tests share a shape, in which the callback copies the answer and sets a flag while pollUntil
 * drives the client. Where a server is needed it runs in its own thread on the loopback address.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "loopback_server_support.h"
#include "platform/runtime/debug_log.h"
#include "platform/runtime/fakes.h"
#include "platform/services/curl_http.h"

namespace kl {
namespace {

using Vars = std::map<std::string, std::string>;

TEST(DecodeUrlVars, DecodesFormEncodedAnswers) {
    struct Case {
        const char* body;
        Vars vars;
    };
    // A pair splits at its first =, so "eq=1=2" gives "1=2". A plus means a space, but %2B stays a
    // plus, so the plus signs must be turned before the escapes. Empty pieces between & are
    // skipped, a broken escape is kept as it stands, and the last of two equal names wins.
    const Case cases[] = {
        {"a=1&b=x%20y", {{"a", "1"}, {"b", "x y"}}},
        {"name=two+words&plus=%2B", {{"name", "two words"}, {"plus", "+"}}},
        {"eq=1=2&amp=%26%3D", {{"eq", "1=2"}, {"amp", "&="}}},
        {"flag&x=", {{"flag", ""}, {"x", ""}}},
        {"&&a=1&", {{"a", "1"}}},
        {"bad=%zz&short=%4&end=%", {{"bad", "%zz"}, {"short", "%4"}, {"end", "%"}}},
        {"%C3%A9t%C3%A9=%E2%9C%A8", {{"été", "✨"}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"lower=%c3%a9", {{"lower", "é"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUrlVars(c.body), c.vars) << c.body;
}

TEST(FakeHttp, RecordsPostsAndAnswersOnlyOnPoll) {
    FakeHttp http;
    std::vector<std::string> got;
    http.post("https://host/a", {{"user", "u1"}}, [&](const HttpAnswer& a) { got.push_back(a.vars.at("r")); });
    http.post("https://host/b", {}, [&](const HttpAnswer& a) { got.push_back(a.vars.at("r")); });
    ASSERT_EQ(http.posts.size(), 2u);
    EXPECT_EQ(http.posts[0].field("user"), "u1");
    EXPECT_FALSE(http.posts[0].field("pass"));

    // Answers the second post while the first still waits, so answers need not come in the order
    // of the posts. The answer is held until poll.
    http.respond(1, makeAnswer("r=second"));
    EXPECT_TRUE(got.empty());
    http.poll();
    EXPECT_EQ(got, std::vector<std::string>{"second"});

    // A responder answers the rest; a callback that posts again is answered a poll later.
    http.responder = [](const FakeHttp::Post& p) { return makeAnswer("r=" + p.url); };
    // The callback adds a post while poll is still working through the list, so poll must cope
    // with the list growing under it.
    http.posts[0].done = [&](const HttpAnswer& a) {
        got.push_back(a.vars.at("r"));
        http.post("https://host/c", {}, [&](const HttpAnswer& b) { got.push_back(b.vars.at("r")); });
    };
    http.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"second", "https://host/a"}));
    http.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"second", "https://host/a", "https://host/c"}));
    // The index is still valid, but this post has had its answer, so a second one is dropped.
    http.respond(0, makeAnswer("r=again"));
    http.poll();
    EXPECT_EQ(got.size(), 3u) << "a post is answered once";
}

// Polls as the game does, once per tick, until `done` or a generous limit.
bool pollUntil(HttpClient& http, const bool& done, int* polls = nullptr) {
    // The flag is taken by reference because a callback run inside poll changes it. The time limit
    // turns an answer that does not come into a false result instead of a test that hangs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int n = 0;
    while (!done && std::chrono::steady_clock::now() < limit) {
        http.poll();
        ++n;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (polls) *polls = n;
    return done;
}

// Binding to port 0 lets the system pick a free port, and getsockname tells which one it was.
// Closing the socket then leaves a port that refuses connections.
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);  // nothing listens there now
    return ntohs(addr.sin_port);
}

TEST(CurlHttp, AnUnreachableServerGivesAFailedAnswer) {
    RecordingLog log;
    CurlHttp http(log);
    bool done = false;
    HttpAnswer answer;
    // Starts as true, so that the false checked below must have come from the client's answer.
    answer.ok = true;
    http.post("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", {{"a", "1"}}, [&](const HttpAnswer& a) {
        answer = a;
        done = true;
    });
    ASSERT_TRUE(pollUntil(http, done));
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.vars.empty());
    EXPECT_TRUE(log.contains("failed")) << log.all();
}

TEST(CurlHttp, OnlyWebAddressesAreFetched) {
    RecordingLog log;
    CurlHttp http(log);
    // A refused address still gets its callback, with a failed answer delivered by poll, so a
    // caller has one path for every failure.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "not a url"}) {
        bool done = false;
        HttpAnswer answer;
        answer.ok = true;
        http.post(url, {}, [&](const HttpAnswer& a) {
            answer = a;
            done = true;
        });
        ASSERT_TRUE(pollUntil(http, done)) << url;
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_TRUE(answer.body.empty()) << url;
    }
}

#ifdef KL_HAVE_HTTPLIB

TEST(CurlHttp, PostsEncodedFormsAndDecodesTheAnswerWithoutBlocking) {
    test::LoopbackServer server;
    // The handler runs in the server's thread, so the two values it records are shared with the
    // test under this lock.
    std::mutex seen;
    std::string contentType;
    std::multimap<std::string, std::string> fields;
    // Holds the server's answer back until the test calls set_value, which makes the waiting
    // period certain and not a matter of timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.routes().Post("/account", [&](const httplib::Request& req, httplib::Response& res) {
        {
            const std::lock_guard<std::mutex> lock(seen);
            contentType = req.get_header_value("Content-Type");
            fields = req.params;
        }
        released.wait();  // the test decides when the answer goes out
        res.set_content("result=ok&name=x%20y+z&sym=%26%3D&utf=%C3%A9", "text/plain");
    });
    ASSERT_TRUE(server.start());

    RecordingLog log;
    CurlHttp http(log);
    bool done = false;
    HttpAnswer answer;
    // The values hold characters with a meaning of their own in a form body, such as &, =, + and
    // %, along with an empty value and a newline.
    const HttpClient::Form form = {{"user", "a b&c=d"}, {"pass", "ünï+%/?"}, {"empty", ""}, {"newline", "1\n2"}};
    http.post(server.url("/account"), form, [&](const HttpAnswer& a) {
        answer = a;
        done = true;
    });
    EXPECT_FALSE(done) << "never answered from inside post";

    // While the server holds its answer, polls return with nothing.
    for (int i = 0; i < 20; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(done);
    // The exchange counts as pending until its callback has run; it is back to 0 at the end of the
    // test.
    EXPECT_EQ(http.pending(), 1u);
    release.set_value();
    int polls = 0;
    ASSERT_TRUE(pollUntil(http, done, &polls));
    EXPECT_GE(polls, 1);

    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.vars, (Vars{{"result", "ok"}, {"name", "x y z"}, {"sym", "&="}, {"utf", "é"}}));
    const std::lock_guard<std::mutex> lock(seen);
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    // The server has already decoded these, so equality with the form shows that the encoding lost
    // nothing.
    EXPECT_EQ(fields, (std::multimap<std::string, std::string>{
                          {"user", "a b&c=d"}, {"pass", "ünï+%/?"}, {"empty", ""}, {"newline", "1\n2"}}));
    EXPECT_EQ(http.pending(), 0u);
}

TEST(CurlHttp, AnErrorStatusIsStillACompletedExchange) {
    test::LoopbackServer server;
    server.routes().Post("/x", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("err=1", "text/plain");
    });
    ASSERT_TRUE(server.start());
    RecordingLog log;
    CurlHttp http(log);
    bool done = false;
    HttpAnswer answer;
    http.post(server.url("/x"), {}, [&](const HttpAnswer& a) {
        answer = a;
        done = true;
    });
    ASSERT_TRUE(pollUntil(http, done));
    // ok tells that an answer arrived, not that the server was content. Callers must look at
    // status for that, and the body of a 500 is decoded like any other.
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.vars, (Vars{{"err", "1"}}));
}

#else

// Keeps the same test name, so a build without the library reports the test as skipped and does
// not silently leave it out.
TEST(CurlHttp, PostsEncodedFormsAndDecodesTheAnswerWithoutBlocking) {
    GTEST_SKIP() << "the loopback server needs cpp-httplib linked (KL_HAVE_HTTPLIB)";
}

#endif

}  // namespace
}  // namespace kl
