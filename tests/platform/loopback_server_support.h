#pragma once
// An HTTP server on 127.0.0.1 for tests, on a free port, in its own thread.
// Needs cpp-httplib, which the test build links when KL_HAVE_HTTPLIB is set.
#ifdef KL_HAVE_HTTPLIB
#include <httplib.h>

#include <string>
#include <thread>

namespace kl::test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return server_; }

    // Call after adding the routes.
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        // The socket listens from the bind on; connections wait for the thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        return true;
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace kl::test
#endif
