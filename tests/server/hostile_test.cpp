// The real server under slow, idle, malformed and many clients, all on
// loopback addresses; every loop here is bounded and ends by itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server_support.h"
#include "support/account_server.h"

namespace kl::test {
namespace {

using protocol::Result;
using SteadyClock = std::chrono::steady_clock;

// Drives a running account server through sockets and HTTP clients that misbehave: half-sent
// requests, silent connections, broken headers, password guessing and crowds. RawClient writes
// bytes an HTTP library would refuse to produce, while clientFrom gives a normal client with a
// chosen source address, so limits per address and per account can be told apart. Each test starts
// its own AccountServer, often with shortened limits, and checks its ready state before
// connecting. The outcome is read from the Result in the answer's body, from elapsed time, or from
// the server's log.
constexpr std::int64_t kAccount = 123456789;

// A raw connection from a loopback address of its own choosing.
class RawClient {
public:
    RawClient(const std::string& from, const int port) {
        // Close-on-exec keeps the descriptor out of any program this process starts later; a copy
        // held there would keep the connection open after close().
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The object owns its descriptor, and a copy would close the same number twice. Declaring
    // these also removes the implicit moves, so the tests keep clients in unique_ptr.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(const std::string& bytes) const {
        // True only when a single call took all the bytes; a short write is not continued.
        // MSG_NOSIGNAL turns a connection the server has closed into a false return instead of a
        // SIGPIPE.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes or `wait` passes.
    std::string readAll(const std::chrono::milliseconds wait) const {
        std::string out;
        const auto end = SteadyClock::now() + wait;
        char buf[4096];
        while (SteadyClock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now());
            // The time left is cut to whole milliseconds, so the last fraction would become 0 and
            // poll would spin; at least 1 keeps it waiting. A timeout or an interrupted call goes
            // back to the loop's own deadline check.
            if (::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(1, left.count()))) <= 0) continue;
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    // True when the server has closed this connection within `wait`.
    bool closedWithin(const std::chrono::milliseconds wait) const {
        const auto end = SteadyClock::now() + wait;
        char buf[256];
        while (SteadyClock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            // Zero is an orderly close and a negative value a reset; both count as closed. Bytes
            // that arrive first are read and dropped, since the end of the stream shows up only
            // behind them.
            if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
        }
        return false;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// The result an answer's body carries, from its raw bytes.
Result resultIn(const std::string& raw) {
    const auto body = raw.find("\r\n\r\n");
    // With no blank line there was no complete head. Error is a result none of the refusal checks
    // expects, so silence cannot pass for a refusal.
    if (body == std::string::npos) return Result::Error;
    return protocol::resultOf(decodeUrlVars(raw.substr(body + 4)));
}

std::string postHead(const std::string_view path, const std::string& length) {
    // The length is text and goes in unchecked, so a caller can pass "-1", or
    // "5\r\nContent-Length: 6" to get two header lines. No body follows the head.
    return "POST " + std::string(path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           length + "\r\n\r\n";
}

httplib::Client clientFrom(const std::string& from, const int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_interface(from);
    c.set_connection_timeout(std::chrono::seconds(5));
    // A server that never answers then fails the request after five seconds instead of blocking
    // the test.
    c.set_read_timeout(std::chrono::seconds(5));
    return c;
}

class Hostile : public ::testing::Test {
protected:
    // The setting holds for the whole process: a write to a connection the server has already
    // closed returns an error rather than ending the test run.
    void SetUp() override { ::signal(SIGPIPE, SIG_IGN); }
};

TEST_F(Hostile, SlowAndIdleClientsDoNotKeepAProbeWaiting) {
    AccountServer server({}, {"--request-ms", "1500", "--idle-ms", "1500"});
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client setup("127.0.0.1", server.port());
    // Stores a character under the code, so that the probe's import below has something to find
    // and can answer Ok.
    ASSERT_EQ(post(setup, protocol::exportPath, lookForm(555000111, "Probe")).result, Result::Ok);

    std::vector<std::unique_ptr<RawClient>> slow, idle;
    for (int i = 0; i < 16; ++i) slow.push_back(std::make_unique<RawClient>("127.0.0.2", server.port()));
    for (int i = 0; i < 32; ++i) idle.push_back(std::make_unique<RawClient>("127.0.0.3", server.port()));
    // These four bytes are the start of the request head, which is why the dribble below goes on
    // from index 4.
    for (const auto& c : slow) ASSERT_TRUE(c->connected() && c->send("POST"));
    for (const auto& c : idle) ASSERT_TRUE(c->connected());

    // A byte every few moments from each slow client, while the probe asks.
    std::atomic<bool> done{false};
    // At least 100 bytes of the head remain, one every 100 ms, so sending them takes ten seconds
    // or more. The gaps are far shorter than 1,500 ms, so what ends these requests is the limit on
    // the whole request, not on silence. Failed sends are ignored, as they are expected once the
    // server cuts a client. Until the join, use EXPECT and not ASSERT: an early return would
    // destroy a running std::thread, which terminates the process.
    std::thread dribble([&] {
        const std::string head = postHead(protocol::loginPath, "30");
        for (std::size_t i = 4; i < head.size() && !done; ++i) {
            for (const auto& c : slow) c->send(head.substr(i, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    httplib::Client probe = clientFrom("127.0.0.1", server.port());
    const auto start = SteadyClock::now();
    const Posted imported = post(probe, protocol::importPath, protocol::importForm(555000111));
    const auto took = SteadyClock::now() - start;
    EXPECT_EQ(imported.result, Result::Ok);
    // One second is less than the 1,500 ms limits, so the probe cannot owe its answer to slow
    // clients having been cut first.
    EXPECT_LT(took, std::chrono::seconds(1));

    // Each slow request is cut at its deadline, each idle connection at its own.
    EXPECT_TRUE(slow.front()->closedWithin(std::chrono::milliseconds(3000)));
    EXPECT_TRUE(idle.front()->closedWithin(std::chrono::milliseconds(3000)));
    // Set only after the close was seen, so the slow client was still sending when its time ran
    // out.
    done = true;
    dribble.join();
}

TEST_F(Hostile, AnAbsurdLengthOrAnyBodyButAFormIsRefusedAtOnce) {
    // The request limit lies well above the two seconds allowed below, so a refusal that merely
    // came from the deadline would fail the timing check.
    AccountServer server({}, {"--request-ms", "5000"});
    ASSERT_TRUE(server.running()) << server.errors();
    struct Case {
        const char* what;
        std::string request;
        Result result;
    };
    // Builds a complete request with a true Content-Length, which leaves the content type as the
    // reason for refusal.
    const auto typed = [](const std::string& type, const std::string& body) {
        return "POST " + std::string(protocol::loginPath) +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // The rows made by postHead never send a body, so the server must decide from the head alone;
    // one that waited for the announced bytes would answer too late. The TooLarge row announces a
    // single byte over the limit.
    const Case cases[] = {
        {"a negative length", postHead(protocol::loginPath, "-1"), Result::BadRequest},
        {"a length of 23 digits", postHead(protocol::loginPath, std::string(23, '9')), Result::BadRequest},
        {"a length that is no number", postHead(protocol::loginPath, "12abc"), Result::BadRequest},
        {"two lengths", postHead(protocol::loginPath, "5\r\nContent-Length: 6"), Result::BadRequest},
        {"a length over the limit", postHead(protocol::loginPath, std::to_string(protocol::maxBodyBytes + 1)),
         Result::TooLarge},
        {"a chunked body",
         "POST " + std::string(protocol::loginPath) + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         Result::BadRequest},
        {"a multipart body",
         typed("multipart/form-data; boundary=b",
               "--b\r\nContent-Disposition: form-data; name=\"accountx\"\r\n\r\n"
               "123456789\r\n--b--\r\n"),
         Result::BadRequest},
        {"a text body", typed("text/plain", "accountx=123456789&passx=pw"), Result::BadRequest},
    };
    for (const Case& c : cases) {
        RawClient raw("127.0.0.1", server.port());
        ASSERT_TRUE(raw.connected() && raw.send(c.request)) << c.what;
        const auto start = SteadyClock::now();
        const std::string answer = raw.readAll(std::chrono::milliseconds(3000));
        // readAll returns early only when the connection ends, so this also requires the server to
        // close it; left open, the read would last the full three seconds.
        EXPECT_LT(SteadyClock::now() - start, std::chrono::seconds(2)) << c.what;
        EXPECT_EQ(resultIn(answer), c.result) << c.what << ": " << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 500"), std::string::npos) << c.what;
    }
    // Refused by kind in the log, never with what was sent.
    const std::string log = server.errors();
    EXPECT_NE(log.find("a multipart body"), std::string::npos) << log;
    EXPECT_NE(log.find("another content type"), std::string::npos) << log;
    EXPECT_NE(log.find("a broken Content-Length"), std::string::npos) << log;
    // This account number was in the multipart and the text body, so finding it would mean the log
    // repeats request content.
    EXPECT_EQ(log.find("123456789"), std::string::npos) << log;
}

TEST_F(Hostile, ABurstOfWrongLoginsTheMomentAWaitEndsChecksOnePassword) {
    // The hash queue is set to 64, above the burst of 40, so that the Busy answers can be put down
    // to the guess wait and not to a full queue.
    AccountServer server({}, {"--guess-wait-ms", "300", "--hash-queue", "64"});
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_EQ(post(client, protocol::registerPath, transferSet(kAccount, "right")).result, Result::Ok);
    // Six wrong passwords are still checked and denied; the wait starts after them. The 400 ms
    // sleep then outlasts the 300 ms wait.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(post(client, protocol::loginPath, protocol::loginForm(kAccount, "wrong")).result, Result::Denied);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));

    constexpr int kBurst = 40;
    std::atomic<int> ready{0}, denied{0}, busy{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kBurst; ++i) {
        threads.emplace_back([&] {
            httplib::Client own = clientFrom("127.0.0.1", server.port());
            own.Get("/");  // connected before the burst
            // Threads spin until all 40 have counted themselves in, so the logins reach the server
            // as close together as possible.
            ++ready;
            while (ready < kBurst) std::this_thread::yield();
            const Result r = post(own, protocol::loginPath, protocol::loginForm(kAccount, "wrong")).result;
            denied += r == Result::Denied;
            busy += r == Result::Busy;
        });
    }
    for (auto& t : threads) t.join();
    // One guess is checked and starts the next wait; the other 39 must meet it without a check.
    // The two counts add up to 40, so no request ended in some third way.
    EXPECT_EQ(denied, 1);
    EXPECT_EQ(busy, kBurst - 1);
}

TEST_F(Hostile, SixtyAddressesGuessingOneAccountAreSlowedAfterItsFreeFailures) {
    AccountServer server({}, {"--guess-wait-ms", "20000"});
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client owner("127.0.0.1", server.port());
    ASSERT_EQ(post(owner, protocol::registerPath, transferSet(kAccount, "right")).result, Result::Ok);
    int denied = 0, busy = 0;
    for (int i = 0; i < 60; ++i) {
        httplib::Client guesser = clientFrom("127.0.0." + std::to_string(2 + i), server.port());
        const Result r =
            post(guesser, protocol::loginPath, protocol::loginForm(kAccount, "guess" + std::to_string(i))).result;
        denied += r == Result::Denied;
        busy += r == Result::Busy;
    }
    EXPECT_EQ(denied, 6);
    EXPECT_EQ(busy, 54);
    // The owner waits too; another account does not.
    EXPECT_EQ(post(owner, protocol::loginPath, protocol::loginForm(kAccount, "right")).result, Result::Busy);
    ASSERT_EQ(post(owner, protocol::registerPath, transferSet(222333444, "other")).result, Result::Ok);
    EXPECT_EQ(post(owner, protocol::loginPath, protocol::loginForm(222333444, "other")).result, Result::Ok);
}

TEST_F(Hostile, SixtyFourClientsConnectingAtOnceAreAllAnsweredPromptly) {
    AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client setup("127.0.0.1", server.port());
    ASSERT_EQ(post(setup, protocol::exportPath, lookForm(555000111, "Crowd")).result, Result::Ok);
    constexpr int kClients = 64;
    std::atomic<int> ready{0}, answered{0};
    // Sized before the threads start, and each writes its own element, so no lock is needed; the
    // joins make the values visible to the main thread.
    std::vector<SteadyClock::duration> took(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client c = clientFrom("127.0.0.1", server.port());
            ++ready;
            while (ready < kClients) std::this_thread::yield();
            const auto start = SteadyClock::now();
            // The HTTP client opens its connection on the first request, so the measured time
            // includes connecting.
            answered += post(c, protocol::importPath, protocol::importForm(555000111)).result == Result::Ok;
            took[static_cast<std::size_t>(i)] = SteadyClock::now() - start;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(answered, kClients);
    // A connection the kernel dropped and retried would take a second or more.
    EXPECT_LT(*std::max_element(took.begin(), took.end()), std::chrono::seconds(1));
}

TEST_F(Hostile, OneAddressHoldsOnlyItsShareOfConnections) {
    AccountServer server({}, {"--per-address", "4"});
    ASSERT_TRUE(server.running()) << server.errors();
    // The four connections stay open for as long as this vector lives; they hold the whole share
    // of 127.0.0.2.
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>("127.0.0.2", server.port()));
    RawClient extra("127.0.0.2", server.port());
    ASSERT_TRUE(extra.connected());
    // The fifth connection is accepted by TCP and then told Busy although it sent nothing.
    EXPECT_EQ(resultIn(extra.readAll(std::chrono::milliseconds(2000))), Result::Busy);
    httplib::Client other = clientFrom("127.0.0.1", server.port());
    // Nothing was exported, so Unknown is the real answer of the import and shows that another
    // address is still served.
    EXPECT_EQ(post(other, protocol::importPath, protocol::importForm(555000111)).result, Result::Unknown);
}

// Every text at the most its field takes, in the widest characters: the
// game the player can make is always one the server takes and gives back.
TEST_F(Hostile, TextsAtTheirFieldsLimitsUploadAndComeBackWhole) {
    const auto limitOf = [](const char* file, const char* field) {
        std::ifstream in(std::string(KL_SERVER_DATA_DIR) + "/../catalogue/" + file);
        const auto doc = nlohmann::json::parse(in);
        int found = 0;
        // Searches objects and arrays at any depth for the named field. It is a std::function
        // because a lambda cannot call itself by name. A field that is not found leaves 0, which
        // the asserts below catch before an empty text could pass as the longest one.
        const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() && j.value("name", "") == field && j.contains("text"))
                found = j["text"].value("maxChars", 0);
            if (j.is_object() || j.is_array())
                for (const auto& v : j) walk(v);
        };
        walk(doc);
        return found;
    };
    const int bubble = limitOf("studio_bubbles.json", "textx");
    const int name = limitOf("editor_profile.json", "namexx");
    ASSERT_GT(bubble, 0);
    ASSERT_GT(name, 0);
    const auto widest = [](const int n) {
        std::string s;
        // Four bytes is the longest a UTF-8 character gets, so n characters become 4 * n bytes.
        // The catalogue counts characters, and a server limit counted in bytes has to leave room
        // for that.
        for (int i = 0; i < n; ++i) s += "\xF0\x9F\x90\xB1";
        return s;
    };
    FormPairs set = transferSet(kAccount, "pw");
    for (auto& [key, value] : set) {
        if (key.starts_with("chattext")) value = widest(bubble);
        if (key.starts_with("namex")) value = widest(name);
    }
    AccountServer server;
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_EQ(post(client, protocol::registerPath, set).result, Result::Ok);
    const Posted back = post(client, protocol::loginPath, protocol::loginForm(kAccount, "pw"));
    ASSERT_EQ(back.result, Result::Ok);
    for (const auto& [key, value] : set) EXPECT_EQ(back.vars.at("x" + key), value) << key;
}

}  // namespace
}  // namespace kl::test
