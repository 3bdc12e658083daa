#pragma once
// The account server on the network: our own listening socket and a few
// readers on one epoll that gather each request whole, under a deadline,
// before it is answered; cpp-httplib then parses and answers it. Or, for
// the game's tests, a peer that fails on purpose.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/account_service.h"

namespace kl::server {

enum class FaultMode {
    None,
    Drop,  // reads each request, then closes the connection without a word
    Hang,  // reads each request and never answers
};

struct FrontOptions {
    // A request's header and body arrive within this, from its first byte.
    std::chrono::milliseconds requestDeadline{10000};
    // A kept-alive connection with no request is closed after this.
    std::chrono::milliseconds idleTimeout{5000};
    // An answer the client does not take within this closes its connection.
    std::chrono::milliseconds writeTimeout{5000};
    int connectionsPerAddress = 64;
    int maxConnections = 2048;
    int backlog = 1024;
    // Readers, which also answer the requests that need no password hash.
    int workers = 16;
    // Password checks: a few at a time, a bounded line behind them, `busy` past it.
    int hashWorkers = 4;
    std::size_t hashQueue = 32;
    // Refused requests are told here by kind, never by content.
    std::function<void(const std::string&)> log;
};

class HttpFront {
public:
    // `service` may be null in a fault mode.
    HttpFront(AccountService* service, FaultMode fault, FrontOptions options = {});
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds `host`:`port` (0 picks a free port); the port bound, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not.
    bool run();
    // Safe from another thread.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kl::server
