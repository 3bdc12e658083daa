#include "server/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kl::server {
namespace {

using protocol::Result;
using SteadyClock = std::chrono::steady_clock;

// A request line and its headers; past this the request is refused.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr const char* kFormType = "application/x-www-form-urlencoded";

// The library matches routes as regular expressions: a path's dots are dots.
std::string pattern(const std::string_view path) {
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

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](const unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A listening TCP socket of our own, so the queue of waiting connections is
// as long as we ask; -1 when it cannot be had.
int listenOn(const std::string& host, const int port, const int backlog, const bool nonBlocking) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int boundPort(const int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    return ntohs(addr.sin_port);
}

// Fault modes take connections on the same kind of socket the real server would.
class FaultPeer {
public:
    explicit FaultPeer(const FaultMode mode) : mode_(mode) {}
    ~FaultPeer() {
        for (const int fd : held_) ::close(fd);
        if (listener_ >= 0) ::close(listener_);
    }

    int bind(const std::string& host, const int port) {
        listener_ = listenOn(host, port, 128, false);
        return listener_ < 0 ? -1 : boundPort(listener_);
    }

    void run() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            drain(fd);
            if (mode_ == FaultMode::Drop) {
                ::close(fd);
                continue;
            }
            // Held until the end, but not without bound.
            if (held_.size() >= kMaxHeld) {
                ::close(held_.front());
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
    std::atomic<bool> stopping_{false};
};

// One client connection. The reader owns it, except while a worker answers
// its request.
struct Connection {
    int fd = -1;
    std::string address;
    int port = 0;
    std::string in;              // bytes read and not yet answered
    std::size_t requestEnd = 0;  // header and body, once the header is in
    bool hashes = false;         // the request waits in the password line
    bool started = false;        // a request has begun: its deadline runs
    bool working = false;        // with a worker
    SteadyClock::time_point deadline{};
};

// A request already read whole, served from memory; the answer goes to the socket.
class BufferedStream : public httplib::Stream {
public:
    BufferedStream(Connection& c, const std::chrono::milliseconds writeTimeout) : c_(c), writeTimeout_(writeTimeout) {}

    bool is_readable() const override { return pos_ < c_.requestEnd; }
    bool is_writable() const override { return !failed_; }
    ssize_t read(char* ptr, const size_t size) override {
        const std::size_t n = std::min(size, c_.requestEnd - pos_);
        std::memcpy(ptr, c_.in.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, const size_t size) override {
        std::size_t sent = 0;
        const auto deadline = SteadyClock::now() + writeTimeout_;
        while (sent < size && !failed_) {
            const ssize_t n = ::send(c_.fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            pollfd p{c_.fd, POLLOUT, 0};
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left.count() <= 0 ||
                ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                failed_ = true;
        }
        return failed_ ? -1 : static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.address;
        port = c_.port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return c_.fd; }
    bool failed() const { return failed_; }

private:
    Connection& c_;
    std::chrono::milliseconds writeTimeout_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// The library's parsing and routing, fed one whole request at a time.
class Router : public httplib::Server {
public:
    // False when the connection is to be closed.
    bool serve(Connection& c, const std::chrono::milliseconds writeTimeout) {
        BufferedStream stream(c, writeTimeout);
        bool closed = false;
        const bool ok = process_request(stream, false, closed, nullptr);
        return ok && !closed && !stream.failed();
    }
};

// Workers taking connections from a line; push() refuses past its bound.
class Workers {
public:
    Workers(const int threads, const std::size_t bound, std::function<void(Connection*)> work)
        : bound_(bound), work_(std::move(work)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~Workers() { stop(); }

    bool push(Connection* c) {
        {
            const std::lock_guard lock(mutex_);
            if (queue_.size() >= bound_) return false;
            queue_.push_back(c);
        }
        ready_.notify_one();
        return true;
    }
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    void loop() {
        for (;;) {
            Connection* c = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                c = queue_.front();
                queue_.pop_front();
            }
            work_(c);
        }
    }

    std::size_t bound_;
    std::function<void(Connection*)> work_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Connection*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// What the reader makes of a request's header.
struct Head {
    std::string path;
    std::size_t bodyBytes = 0;
    bool expectsContinue = false;
    std::string withoutExpect;  // the header again, less Expect, which is answered here
};

// The header up to its blank line, or the refusal and its kind for the log.
std::variant<Head, std::pair<Result, const char*>> readHead(const std::string_view head) {
    Head h;
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t sp1 = requestLine.find(' ');
    const std::size_t sp2 = requestLine.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 <= sp1) return std::pair{Result::BadRequest, "a broken request line"};
    const std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    h.path = std::string(target.substr(0, target.find('?')));
    h.withoutExpect = std::string(head.substr(0, lineEnd + 2));

    int lengths = 0;
    std::size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        const std::size_t end = head.find("\r\n", pos);
        const std::string_view line = head.substr(pos, end - pos);
        const std::size_t next = end + 2;
        if (line.empty()) {
            h.withoutExpect += "\r\n";
            break;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return std::pair{Result::BadRequest, "a broken header"};
        const std::string name = lower(trim(line.substr(0, colon)));
        const std::string_view value = trim(line.substr(colon + 1));
        if (name == "transfer-encoding") return std::pair{Result::BadRequest, "a body of unknown length"};
        if (name == "content-length") {
            // Digits only: no sign, no space, no list; a length is read before the body is.
            const bool digits =
                !value.empty() && value.size() <= 12 &&
                std::all_of(value.begin(), value.end(), [](const char c) { return c >= '0' && c <= '9'; });
            if (!digits || ++lengths > 1) return std::pair{Result::BadRequest, "a broken Content-Length"};
            h.bodyBytes = static_cast<std::size_t>(std::stoull(std::string(value)));
            if (h.bodyBytes > protocol::maxBodyBytes) return std::pair{Result::TooLarge, "a body over the limit"};
        }
        if (name == "expect") {
            h.expectsContinue = lower(value) == "100-continue";
        } else {
            h.withoutExpect.append(line).append("\r\n");
        }
        pos = next;
    }
    return h;
}

const char* reasonOf(const int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 413:
            return "Payload Too Large";
        default:
            return "Internal Server Error";
    }
}

std::string rawAnswer(const Reply& reply) {
    return "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
           "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(reply.body.size()) +
           "\r\nConnection: close\r\n\r\n" + reply.body;
}

}  // namespace

struct HttpFront::Impl {
    AccountService* service;
    FaultMode fault;
    FrontOptions options;
    Router http;
    FaultPeer peer{fault};

    int listener = -1;
    int epoll = -1;
    int wake = -1;  // an eventfd: a worker has handed a connection back, or stop()
    std::atomic<bool> stopping{false};
    std::unordered_map<int, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, int> perAddress;

    std::mutex returnedMutex;
    std::vector<std::pair<Connection*, bool>> returned;  // and whether it stays open
    std::unique_ptr<Workers> workers, hashWorkers;

    Impl(AccountService* s, const FaultMode f, FrontOptions o) : service(s), fault(f), options(std::move(o)) {
        epoll = ::epoll_create1(EPOLL_CLOEXEC);
        wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ~Impl() {
        workers.reset();
        hashWorkers.reset();
        for (auto& [fd, c] : connections) ::close(fd);
        for (const int fd : {listener, epoll, wake})
            if (fd >= 0) ::close(fd);
    }

    void log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    // ---- The library's side: routes and the checks of a whole request.

    // Only the body counts: a query string is not part of the protocol.
    void serve(const httplib::Request& req, const std::string& body, httplib::Response& res) {
        if (auto reply = service->handle(req.path, body, req.remote_addr)) {
            send(res, *reply);
        } else {
            send(res, replyFor(Result::BadRequest));
        }
    }

    // A form body or none; anything else is refused before it is read.
    std::optional<const char*> refusedType(const httplib::Request& req) const {
        const std::string type = req.get_header_value("Content-Type");
        const std::string media = lower(trim(std::string_view(type).substr(0, type.find(';'))));
        if (media == kFormType) return std::nullopt;
        const std::string length = req.get_header_value("Content-Length");
        if (media.empty() && (length.empty() || length == "0")) return std::nullopt;
        if (media.starts_with("multipart/")) return "a multipart body";
        return media.empty() ? "a body of no content type" : "a body of another content type";
    }

    void wire() {
        http.set_payload_max_length(protocol::maxBodyBytes);
        const auto idleSeconds = std::chrono::ceil<std::chrono::seconds>(options.idleTimeout).count();
        http.set_keep_alive_timeout(static_cast<time_t>(std::max<std::int64_t>(1, idleSeconds)));
        http.set_keep_alive_max_count(1000);

        // Before the body is read: refuse what could make it larger than it says.
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            const std::string encoding = req.get_header_value("Content-Encoding");
            if (!encoding.empty() && encoding != "identity") {
                log("refused a request: an encoded body");
                send(res, replyFor(Result::BadRequest));
                return httplib::Server::HandlerResponse::Handled;
            }
            if (req.method == "POST") {
                if (const auto kind = refusedType(req)) {
                    log(std::string("refused a request: ") + *kind);
                    send(res, replyFor(Result::BadRequest));
                    return httplib::Server::HandlerResponse::Handled;
                }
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
                if (body.size() + n > protocol::maxBodyBytes) {
                    tooLarge = true;
                    return false;
                }
                body.append(data, n);
                return true;
            });
            if (tooLarge) return send(res, replyFor(Result::TooLarge));
            if (!read) return send(res, replyFor(Result::BadRequest));
            serve(req, body, res);
        };
        for (const std::string_view path : AccountService::paths()) http.Post(pattern(path), endpoint);
        http.Get(pattern(protocol::newsPath),
                 [this](const httplib::Request& req, httplib::Response& res) { serve(req, "", res); });

        const auto picture = [this](const httplib::Request& req, httplib::Response& res) {
            if (auto reply = service->picture(req.matches[1])) {
                send(res, *reply);
            } else {
                send(res, replyFor(Result::Unknown));
                res.status = 404;
            }
        };
        const std::string picturePattern = pattern(protocol::newsPicturePath) + "([A-Za-z0-9_-]+\\.png)";
        http.Get(picturePattern, picture);
        http.Post(picturePattern, picture);

        // Every other failure still answers in the protocol's form.
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return;
            const Result r = res.status == 413   ? Result::TooLarge
                             : res.status >= 500 ? Result::Error
                                                 : Result::BadRequest;
            res.set_content(protocol::answer(r), kFormType);
        });
        http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            log(req.path + ": an exception while answering");
            send(res, replyFor(Result::Error));
        });
    }

    // ---- The reader: gathers requests whole, and no worker waits on a client.

    int bind(const std::string& host, const int port) {
        listener = listenOn(host, port, std::max(128, options.backlog), true);
        return listener < 0 ? -1 : boundPort(listener);
    }

    bool run() {
        if (listener < 0 || epoll < 0 || wake < 0) return false;
        watch(listener);
        watch(wake);
        const auto work = [this](Connection* c) {
            const bool keep = http.serve(*c, options.writeTimeout);
            if (keep) c->in.erase(0, c->requestEnd);
            {
                const std::lock_guard lock(returnedMutex);
                returned.emplace_back(c, keep);
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto n = ::write(wake, &one, sizeof one);
        };
        workers = std::make_unique<Workers>(options.workers, static_cast<std::size_t>(options.maxConnections), work);
        hashWorkers = std::make_unique<Workers>(options.hashWorkers, options.hashQueue, work);

        epoll_event events[256];
        while (!stopping) {
            const int n = ::epoll_wait(epoll, events, 256, 50);
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                if (fd == listener) {
                    acceptAll();
                } else if (fd == wake) {
                    takeReturned();
                } else if (const auto it = connections.find(fd); it != connections.end()) {
                    readFrom(*it->second);
                }
            }
            expire();
        }
        // Answers under way finish; then every connection closes.
        workers->stop();
        hashWorkers->stop();
        return true;
    }

    void stop() {
        stopping = true;
        if (wake >= 0) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto n = ::write(wake, &one, sizeof one);
        }
    }

    void watch(const int fd) const {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &ev);
    }

    void acceptAll() {
        for (;;) {
            sockaddr_in addr{};
            socklen_t len = sizeof addr;
            const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            char ip[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &addr.sin_addr, ip, sizeof ip);
            int& mine = perAddress[ip];
            if (mine >= options.connectionsPerAddress ||
                static_cast<int>(connections.size()) >= options.maxConnections) {
                if (mine == 0) perAddress.erase(ip);
                // Told why, in the protocol's form, rather than dropped.
                const std::string answer = rawAnswer(replyFor(Result::Busy));
                [[maybe_unused]] const auto n = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(fd);
                continue;
            }
            ++mine;
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->address = ip;
            c->port = ntohs(addr.sin_port);
            c->deadline = SteadyClock::now() + options.idleTimeout;
            watch(fd);
            connections.emplace(fd, std::move(c));
        }
    }

    void close(Connection& c) {
        const int fd = c.fd;
        ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        if (const auto it = perAddress.find(c.address); it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
        connections.erase(fd);  // c is gone from here on
    }

    // Answers from the reader itself, then closes: for what no worker need see.
    void refuse(Connection& c, const Result r, const char* kind) {
        if (kind) log(std::string("refused a request: ") + kind);
        const std::string answer = rawAnswer(replyFor(r));
        [[maybe_unused]] const auto n = ::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(c);
    }

    void readFrom(Connection& c) {
        char buf[16 * 1024];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            if (n > 0) {
                c.in.append(buf, static_cast<std::size_t>(n));
                // A client that sends far more than one request at a time is not waited for.
                if (c.in.size() > protocol::maxBodyBytes + 2 * kMaxHeaderBytes) return close(c);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            return close(c);  // closed by the client, or broken
        }
        advance(c);
    }

    // Moves a connection on with what it has sent: its deadline starts, its
    // header is checked, and a whole request goes to a worker.
    void advance(Connection& c) {
        if (c.in.empty()) return;
        if (!c.started) {
            c.started = true;
            c.deadline = SteadyClock::now() + options.requestDeadline;
        }
        if (c.requestEnd == 0) {
            const std::size_t end = c.in.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (c.in.size() > kMaxHeaderBytes) refuse(c, Result::BadRequest, "a header over the limit");
                return;
            }
            if (end + 4 > kMaxHeaderBytes) return refuse(c, Result::BadRequest, "a header over the limit");
            auto read = readHead(std::string_view(c.in).substr(0, end + 4));
            if (const auto* refused = std::get_if<std::pair<Result, const char*>>(&read))
                return refuse(c, refused->first, refused->second);
            Head& head = std::get<Head>(read);
            c.in.replace(0, end + 4, head.withoutExpect);
            c.requestEnd = head.withoutExpect.size() + head.bodyBytes;
            c.hashes = AccountService::hashes(head.path);
            if (head.expectsContinue && c.in.size() < c.requestEnd) {
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] const auto n = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
            }
        }
        if (c.in.size() < c.requestEnd) return;

        ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
        c.working = true;
        Workers& line = c.hashes ? *hashWorkers : *workers;
        if (!line.push(&c)) {
            c.working = false;
            refuse(c, Result::Busy, nullptr);
        }
    }

    void takeReturned() {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(wake, &count, sizeof count);
        std::vector<std::pair<Connection*, bool>> back;
        {
            const std::lock_guard lock(returnedMutex);
            back.swap(returned);
        }
        for (auto& [c, keep] : back) {
            c->working = false;
            if (!keep || stopping) {
                close(*c);
                continue;
            }
            c->requestEnd = 0;
            c->started = false;
            c->deadline = SteadyClock::now() + options.idleTimeout;
            watch(c->fd);
            advance(*c);  // a request sent right behind the last
        }
    }

    // A request too slow, or a kept connection idle too long, is closed.
    void expire() {
        const auto now = SteadyClock::now();
        std::vector<Connection*> late;
        for (auto& [fd, c] : connections)
            if (!c->working && now >= c->deadline) late.push_back(c.get());
        for (Connection* c : late) close(*c);
    }
};

HttpFront::HttpFront(AccountService* service, const FaultMode fault, FrontOptions options)
    : impl_(std::make_unique<Impl>(service, fault, std::move(options))) {
    if (fault == FaultMode::None) impl_->wire();
}

HttpFront::~HttpFront() { stop(); }

int HttpFront::bind(const std::string& host, const int port) {
    if (impl_->fault != FaultMode::None) return impl_->peer.bind(host, port);
    return impl_->bind(host, port);
}

bool HttpFront::run() {
    if (impl_->fault != FaultMode::None) {
        impl_->peer.run();
        return true;
    }
    return impl_->run();
}

void HttpFront::stop() {
    impl_->peer.stop();
    impl_->stop();
}

}  // namespace kl::server
