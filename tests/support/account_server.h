#pragma once
// Starts the real kiraloom-server on a free loopback port with a database
// of its own, for tests of both the server and the game's online panels;
// stopped and its files removed when this goes away.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace kl::test {

class AccountServer {
public:
    struct Options {
        std::string fault;     // "", or "drop" / "hang": a peer that fails on purpose
        std::string db;        // "" for a fresh one in a temporary folder
        bool fastHash = true;  // cheap password hashes keep the tests quick
    };
    AccountServer();
    // `args`: more of the server's options, such as short deadlines.
    explicit AccountServer(Options options, const std::vector<std::string>& args = {});
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by `path`: a host for KIRALOOM_MAKER_HOST.
    std::string url(std::string_view path = "") const;
    const std::string& databasePath() const { return db_; }
    // What the server wrote to stderr, for a failing test's message.
    std::string errors() const;

    // Ends it as SIGTERM does; false when it did not exit cleanly.
    bool stop();

private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::string dir_;  // the temporary folder, when this made one
    std::string db_;
};

}  // namespace kl::test
