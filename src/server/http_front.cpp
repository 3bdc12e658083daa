/*
 * Puts the account service on a socket, either through the HTTP library or, in a fault mode,
 * through a bare listener that accepts and reads but sends no answer. HttpFront picks between the
 * two by its fault mode: bind, then run, go to the same side, while stop reaches both. A request
 * passes the header checks, then has its body gathered under the protocol's limit, then goes to
 * the service, whose Reply is copied into the response. Failures on the way are answered in the
 * protocol's form too.
 */
#include "server/http_front.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace kl::server {
namespace {

using protocol::Result;

// The library matches routes as regular expressions: a path's dots are dots.
std::string pattern(const std::string_view path) {
    // "/a.b" becomes "/a\.b". Nothing but the dot is escaped, so a path given here must hold no
    // other character with a meaning in regular expressions.
    std::string out;
    for (const char c : path) {
        if (c == '.') out += '\\';
        out += c;
    }
    return out;
}

void send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

// Fault modes take connections on the same socket the real server would.
class FaultPeer {
public:
    explicit FaultPeer(const FaultMode mode) : mode_(mode) {}
    ~FaultPeer() {
        for (const int fd : held_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }

    // Takes a numeric IPv4 address; a host name such as "localhost" fails in inet_pton and gives
    // -1. On a failure the socket stays in listener_ for the destructor to close.
    int bind(const std::string& host, const int port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) return -1;
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return -1;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
        if (::listen(listener_, 16) != 0) return -1;
        // Reads the address back from the socket, since with port 0 the system has chosen the
        // number.
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }

    void run() {
        while (!stopping_) {
            // The wait ends after 100 ms even with no connection, so that the loop looks at
            // stopping_ again; stop() itself doesn't wake it.
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // This runs on the accepting thread, so the next connection waits until this one is
            // drained.
            drain(fd);
            if (mode_ == FaultMode::Drop) {
                ::close(fd);
                continue;
            }
            // Held until the end, but not without bound.
            if (held_.size() >= kMaxHeld) {
                ::close(held_.front());
                // The oldest goes first: with 256 connections held, one more closes the first of
                // them, which keeps the process from running out of descriptors.
                held_.erase(held_.begin());
            }
            held_.push_back(fd);
        }
    }
    void stop() { stopping_ = true; }

private:
    // Reads what the client sends within a moment, so it has really asked.
    static void drain(const int fd) {
        char buf[4096];
        // At most 5 reads of 4096 bytes, with up to 40 ms of waiting before each, so a silent or
        // slow client costs about 200 ms at worst. A quiet spell, an end of stream or an error
        // stops it sooner.
        for (int i = 0; i < 5; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 40) <= 0) break;
            if (::recv(fd, buf, sizeof buf, 0) <= 0) break;
        }
    }

    static constexpr std::size_t kMaxHeld = 256;
    FaultMode mode_;
    int listener_ = -1;
    std::vector<int> held_;
    // Atomic because stop() may be called from another thread while run() reads it.
    std::atomic<bool> stopping_{false};
};

}  // namespace

struct HttpFront::Impl {
    AccountService* service;
    FaultMode fault;
    httplib::Server http;
    // Initialised from fault, so it must stay declared after it: members are built in the order of
    // their declaration.
    FaultPeer peer{fault};
    Impl(AccountService* s, const FaultMode f) : service(s), fault(f) {}

    // Only the body counts: a query string is not part of the protocol.
    void serve(const httplib::Request& req, const std::string& body, httplib::Response& res) {
        if (auto reply = service->handle(req.path, body, req.remote_addr)) {
            send(res, *reply);
        } else {
            send(res, replyFor(Result::BadRequest));
        }
    }

    // Sets up the limits, routes and failure answers, and must run before the server listens. The
    // handlers keep `this`, so the Impl must stay at its address while the server runs; HttpFront
    // holds it by pointer.
    void wire() {
        // A few threads: each password hash takes tens of megabytes.
        http.new_task_queue = [] { return new httplib::ThreadPool(8); };
        http.set_payload_max_length(protocol::maxBodyBytes);
        http.set_read_timeout(10);
        http.set_write_timeout(10);

        // Before the body is read: refuse what could make it larger than it says.
        http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            const std::string encoding = req.get_header_value("Content-Encoding");
            // A chunked body declares no length and a compressed one grows when unpacked, so both
            // are turned away; "identity" means no encoding and passes.
            if (req.has_header("Transfer-Encoding") || (!encoding.empty() && encoding != "identity")) {
                send(res, replyFor(Result::BadRequest));
                return httplib::Server::HandlerResponse::Handled;
            }
            // This spares reading a body that admits to being too large. A length that is missing
            // or doesn't parse isn't refused here; the count kept while reading the body covers
            // it.
            const auto declared = protocol::parseWhole(req.get_header_value("Content-Length"));
            if (declared && *declared > static_cast<std::int64_t>(protocol::maxBodyBytes)) {
                send(res, replyFor(Result::TooLarge));
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });

        // The body is read here rather than by the library, which would cut
        // form bodies at a few kilobytes; the protocol's own limit holds.
        const auto endpoint = [this](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
            std::string body;
            bool tooLarge = false;
            const bool read = reader([&](const char* data, const std::size_t n) {
                // Tested before the append, so the text never grows past the limit; a body of
                // exactly maxBodyBytes is accepted. Returning false makes the library stop
                // reading.
                if (body.size() + n > protocol::maxBodyBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, n);
                return true;
            });
            // Must come before the test of `read`: stopping early makes the reader report failure
            // as well, and the answer would be BadRequest instead of TooLarge.
            if (tooLarge) return send(res, replyFor(Result::TooLarge));
            if (!read) return send(res, replyFor(Result::BadRequest));
            serve(req, body, res);
        };
        for (const std::string_view path : {protocol::registerPath, protocol::loginPath, protocol::exportPath,
                                            protocol::importPath, protocol::redeemPath, protocol::newsPath}) {
            http.Post(pattern(path), endpoint);
        }
        http.Get(pattern(protocol::newsPath),
                 [this](const httplib::Request& req, httplib::Response& res) { serve(req, "", res); });

        const auto picture = [this](const httplib::Request& req, httplib::Response& res) {
            // matches[1] is the file name caught by the parentheses in picturePattern, without the
            // folder's path.
            if (auto reply = service->picture(req.matches[1])) {
                send(res, *reply);
            } else {
                send(res, replyFor(Result::Unknown));
                // Set after send, which would otherwise overwrite it with the status of the reply.
                res.status = 404;
            }
        };
        const std::string picturePattern = pattern(protocol::newsPicturePath) + "([A-Za-z0-9_-]+\\.png)";
        http.Get(picturePattern, picture);
        http.Post(picturePattern, picture);

        // Every other failure still answers in the protocol's form.
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // A failure answer from send already has its body and is kept. The rest come from the
            // library with a status alone: 413 becomes TooLarge, 500 becomes Error and an unknown
            // path's 404 becomes BadRequest. The status itself is left as it was.
            if (!res.body.empty()) return;
            const Result r = res.status == 413   ? Result::TooLarge
                             : res.status >= 500 ? Result::Error
                                                 : Result::BadRequest;
            res.set_content(protocol::answer(r), "application/x-www-form-urlencoded");
        });
        http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            send(res, replyFor(Result::Error));
        });
    }
};

HttpFront::HttpFront(AccountService* service, const FaultMode fault) : impl_(std::make_unique<Impl>(service, fault)) {
    // In a fault mode the library's server gets no routes and is neither bound nor run, which is
    // why `service` may be null there.
    if (fault == FaultMode::None) impl_->wire();
}

// Asks a running server to end but doesn't wait for it: run() must have returned before the object
// goes.
HttpFront::~HttpFront() { stop(); }

int HttpFront::bind(const std::string& host, const int port) {
    if (impl_->fault != FaultMode::None) return impl_->peer.bind(host, port);
    if (port == 0) return impl_->http.bind_to_any_port(host);
    return impl_->http.bind_to_port(host, port) ? port : -1;
}

bool HttpFront::run() {
    if (impl_->fault != FaultMode::None) {
        impl_->peer.run();
        return true;
    }
    // Needs an earlier bind() that succeeded, as the library listens on the socket made there.
    return impl_->http.listen_after_bind();
}

void HttpFront::stop() {
    // Both sides are told whatever the mode; for the one that isn't running this has no effect.
    impl_->peer.stop();
    impl_->http.stop();
}

}  // namespace kl::server
