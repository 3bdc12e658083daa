#pragma once
// The account server on the network: cpp-httplib in front of the endpoints,
// or, for the game's tests, a peer that fails on purpose.
#include <atomic>
#include <memory>
#include <string>

#include "server/account_service.h"

namespace kl::server {

enum class FaultMode {
    None,
    Drop,  // reads each request, then closes the connection without a word
    Hang,  // reads each request and never answers
};

class HttpFront {
public:
    // `service` may be null in a fault mode.
    HttpFront(AccountService* service, FaultMode fault);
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
