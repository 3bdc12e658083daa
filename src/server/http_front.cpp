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
#include <utility>
#include <vector>

namespace kl::server {
namespace {

using protocol::Result;
using SteadyClock = std::chrono::steady_clock;

// How long a reader waits on a connection it has just answered.
constexpr timespec kLinger{0, 500'000};
// A request line and its headers; past this the request is refused.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr const char* kFormType = "application/x-www-form-urlencoded";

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

// One client connection. It is either waiting in epoll, armed for its next
// bytes, or held by the one thread that reads or answers it.
struct Connection {
    std::uint64_t id = 0;
    int fd = -1;
    std::string address;
    int port = 0;
    std::string in;              // bytes read and not yet answered
    std::size_t requestEnd = 0;  // header and body, once the header is in
    bool hashes = false;         // the request waits in the password line
    bool started = false;        // a request has begun: its deadline runs
    bool held = false;           // guarded by the table's mutex, as is:
    bool again = false;          // its next event came while it was held
    SteadyClock::time_point deadline{};
};

// A request already read whole, served from memory; the answer is gathered
// and sent in one go, so the client has it in one segment.
class BufferedStream : public httplib::Stream {
public:
    explicit BufferedStream(Connection& c) : c_(c) {}

    bool is_readable() const override { return pos_ < c_.requestEnd; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, const size_t size) override {
        const std::size_t n = std::min(size, c_.requestEnd - pos_);
        std::memcpy(ptr, c_.in.data() + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, const size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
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

    // False when the client did not take the answer within `timeout`.
    bool flush(const std::chrono::milliseconds timeout) const {
        std::size_t sent = 0;
        const auto deadline = SteadyClock::now() + timeout;
        while (sent < out_.size()) {
            const ssize_t n = ::send(c_.fd, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            pollfd p{c_.fd, POLLOUT, 0};
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || left.count() <= 0 ||
                ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
        }
        return true;
    }

private:
    Connection& c_;
    std::size_t pos_ = 0;
    std::string out_;
};

// The library's parsing and routing, fed one whole request at a time.
class Router : public httplib::Server {
public:
    // False when the connection is to be closed.
    bool serve(Connection& c, const std::chrono::milliseconds writeTimeout) {
        BufferedStream stream(c);
        bool closed = false;
        const bool ok = process_request(stream, false, closed, nullptr);
        return stream.flush(writeTimeout) && ok && !closed;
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
    bool hasExpect = false;  // answered here, so cut before the library reads the header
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

    int lengths = 0;
    std::size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        const std::size_t end = head.find("\r\n", pos);
        const std::string_view line = head.substr(pos, end - pos);
        const std::size_t next = end + 2;
        if (line.empty()) break;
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
            h.hasExpect = true;
            h.expectsContinue = lower(value) == "100-continue";
        }
        pos = next;
    }
    return h;
}

// The header again, less its Expect lines.
std::string withoutExpect(const std::string_view head) {
    std::size_t pos = head.find("\r\n") + 2;
    std::string out(head.substr(0, pos));
    while (pos < head.size()) {
        const std::size_t next = head.find("\r\n", pos) + 2;
        const std::string_view line = head.substr(pos, next - pos);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || lower(trim(line.substr(0, colon))) != "expect") out.append(line);
        pos = next;
    }
    return out;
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
    int epoll = -1;      // the listener and the wake: accepts and deadlines
    int connEpoll = -1;  // every connection, each armed for one event at a time
    int wake = -1;       // an eventfd, written by stop() and never read
    std::atomic<bool> stopping{false};

    // The table: what every thread may look up, under its mutex.
    std::mutex tableMutex;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections;  // by id
    std::unordered_map<std::string, int> perAddress;
    std::uint64_t lastId = 0;  // 0 is the wake's

    std::vector<std::thread> readers;
    std::atomic<int> waiting{0};  // readers in epoll_wait
    std::unique_ptr<Workers> hashWorkers;
    std::mutex logMutex;

    Impl(AccountService* s, const FaultMode f, FrontOptions o) : service(s), fault(f), options(std::move(o)) {
        epoll = ::epoll_create1(EPOLL_CLOEXEC);
        connEpoll = ::epoll_create1(EPOLL_CLOEXEC);
        wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    ~Impl() {
        hashWorkers.reset();
        for (auto& [id, c] : connections) ::close(c->fd);
        for (const int fd : {listener, epoll, connEpoll, wake})
            if (fd >= 0) ::close(fd);
    }

    void log(const std::string& line) {
        if (!options.log) return;
        const std::lock_guard lock(logMutex);
        options.log(line);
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

    // ---- The readers: each request is gathered whole before it is answered,
    // and no thread waits on a client. The thread that reads a request's
    // last byte answers it, so a request costs no hand-off between threads.

    int bind(const std::string& host, const int port) {
        listener = listenOn(host, port, std::max(128, options.backlog), true);
        return listener < 0 ? -1 : boundPort(listener);
    }

    bool run() {
        if (listener < 0 || epoll < 0 || connEpoll < 0 || wake < 0) return false;
        arm(epoll, EPOLL_CTL_ADD, listener, EPOLLIN, 1);
        arm(epoll, EPOLL_CTL_ADD, wake, EPOLLIN, 0);
        arm(connEpoll, EPOLL_CTL_ADD, wake, EPOLLIN, 0);  // level: stop() wakes every reader
        hashWorkers = std::make_unique<Workers>(options.hashWorkers, options.hashQueue, [this](Connection* c) {
            if (answer(*c)) {
                proceed(*c, false);
            } else {
                close(*c);
            }
        });
        for (int i = 0; i < std::max(1, options.workers); ++i) readers.emplace_back([this] { readLoop(); });

        epoll_event events[8];
        while (!stopping) {
            const int n = ::epoll_wait(epoll, events, 8, 50);
            for (int i = 0; i < n; ++i)
                if (events[i].data.u64 == 1) acceptAll();
            expire();
        }
        // Answers under way finish; then every connection closes.
        for (auto& t : readers) t.join();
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

    static void arm(const int on, const int op, const int fd, const std::uint32_t events, const std::uint64_t id) {
        epoll_event ev{};
        ev.events = events;
        ev.data.u64 = id;
        ::epoll_ctl(on, op, fd, &ev);
    }

    void acceptAll() {
        for (;;) {
            sockaddr_in addr{};
            socklen_t len = sizeof addr;
            const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            char ip[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &addr.sin_addr, ip, sizeof ip);
            const std::lock_guard lock(tableMutex);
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
            c->id = ++lastId;
            c->fd = fd;
            c->address = ip;
            c->port = ntohs(addr.sin_port);
            c->deadline = SteadyClock::now() + options.idleTimeout;
            arm(connEpoll, EPOLL_CTL_ADD, fd, EPOLLIN | EPOLLONESHOT, c->id);
            connections.emplace(c->id, std::move(c));
        }
    }

    void readLoop() {
        while (!stopping) {
            // One event at a time: a ready connection goes to a thread that is free.
            epoll_event ev{};
            ++waiting;
            const int n = ::epoll_wait(connEpoll, &ev, 1, 100);
            --waiting;
            if (n != 1 || ev.data.u64 == 0) continue;
            if (Connection* c = hold(ev.data.u64); c && receive(*c)) proceed(*c, true);
        }
    }

    // The connection of an event, now held by this thread; null once it has
    // closed, or while another thread holds it (which then reads again).
    Connection* hold(const std::uint64_t id) {
        const std::lock_guard lock(tableMutex);
        const auto it = connections.find(id);
        if (it == connections.end()) return nullptr;
        Connection& c = *it->second;
        if (c.held) {
            c.again = true;
            return nullptr;
        }
        c.held = true;
        return &c;
    }

    // Back to epoll, for its next bytes; its deadline runs meanwhile. False
    // when its next event has come already: it is still held, to read again.
    // Armed before it is let go, so no deadline closes it under epoll_ctl.
    bool release(Connection& c) {
        arm(connEpoll, EPOLL_CTL_MOD, c.fd, EPOLLIN | EPOLLONESHOT, c.id);
        const std::lock_guard lock(tableMutex);
        if (std::exchange(c.again, false)) return false;
        c.held = false;
        return true;
    }

    void closeLocked(Connection& c) {
        ::epoll_ctl(connEpoll, EPOLL_CTL_DEL, c.fd, nullptr);
        ::close(c.fd);
        if (const auto it = perAddress.find(c.address); it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
        connections.erase(c.id);  // c is gone from here on
    }

    void close(Connection& c) {
        const std::lock_guard lock(tableMutex);
        closeLocked(c);
    }

    // Answers without the library, then closes: for what need not be parsed further.
    void refuse(Connection& c, const Result r, const char* kind) {
        if (kind) log(std::string("refused a request: ") + kind);
        const std::string answer = rawAnswer(replyFor(r));
        [[maybe_unused]] const auto n = ::send(c.fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(c);
    }

    // What the client has sent, onto the held connection; false once it is closed.
    bool receive(Connection& c) {
        char buf[16 * 1024];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            if (n > 0) {
                c.in.append(buf, static_cast<std::size_t>(n));
                // A client that sends far more than one request at a time is not waited for.
                if (c.in.size() > protocol::maxBodyBytes + 2 * kMaxHeaderBytes) break;
                if (static_cast<std::size_t>(n) < sizeof buf) return true;  // all there was, most likely
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            break;  // closed by the client, or broken
        }
        close(c);
        return false;
    }

    enum class Step { Wait, Answer, Queued, Gone };

    // Answers every whole request a held connection has sent, reading on
    // while more comes, until it is handed back to epoll, waits in the
    // password line, or is closed. A reader that has just answered waits a
    // moment for the next request on the same connection, as a client that
    // keeps it busy sends one at once, but only while another reader is free
    // for everyone else.
    void proceed(Connection& c, const bool mayLinger) {
        bool answered = false;
        for (;;) {
            const Step step = next(c);
            if (step == Step::Answer) {
                if (!answer(c)) return close(c);
                answered = true;
                continue;
            }
            if (step != Step::Wait) return;
            if (std::exchange(answered, false) && mayLinger && c.in.empty() && waiting.load() > 0) {
                pollfd p{c.fd, POLLIN, 0};
                if (::ppoll(&p, 1, &kLinger, nullptr) == 1) {
                    if (!receive(c)) return;
                    continue;
                }
            }
            if (release(c) || !receive(c)) return;
        }
    }

    // Moves a connection on with what it has sent: its deadline starts, its
    // header is checked, and a whole request is to be answered.
    Step next(Connection& c) {
        if (c.in.empty()) return Step::Wait;
        if (!c.started) {
            c.started = true;
            c.deadline = SteadyClock::now() + options.requestDeadline;
        }
        if (c.requestEnd == 0) {
            const std::size_t end = c.in.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (c.in.size() <= kMaxHeaderBytes) return Step::Wait;
                refuse(c, Result::BadRequest, "a header over the limit");
                return Step::Gone;
            }
            if (end + 4 > kMaxHeaderBytes) {
                refuse(c, Result::BadRequest, "a header over the limit");
                return Step::Gone;
            }
            auto read = readHead(std::string_view(c.in).substr(0, end + 4));
            if (const auto* refused = std::get_if<std::pair<Result, const char*>>(&read)) {
                refuse(c, refused->first, refused->second);
                return Step::Gone;
            }
            const Head& head = std::get<Head>(read);
            std::size_t headBytes = end + 4;
            if (head.hasExpect) {
                const std::string kept = withoutExpect(std::string_view(c.in).substr(0, headBytes));
                c.in.replace(0, headBytes, kept);
                headBytes = kept.size();
            }
            c.requestEnd = headBytes + head.bodyBytes;
            c.hashes = AccountService::hashes(head.path);
            if (head.expectsContinue && c.in.size() < c.requestEnd) {
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] const auto n = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
            }
        }
        if (c.in.size() < c.requestEnd) return Step::Wait;
        if (!c.hashes) return Step::Answer;
        // Held while it waits its turn, so no deadline closes it.
        if (hashWorkers->push(&c)) return Step::Queued;
        refuse(c, Result::Busy, nullptr);
        return Step::Gone;
    }

    // Answers the whole request at the front; false when the connection is to close.
    bool answer(Connection& c) {
        if (!http.serve(c, options.writeTimeout) || stopping) return false;
        c.in.erase(0, c.requestEnd);
        c.requestEnd = 0;
        c.started = false;
        c.deadline = SteadyClock::now() + options.idleTimeout;
        return true;
    }

    // A request too slow, or a kept connection idle too long, is closed.
    void expire() {
        const auto now = SteadyClock::now();
        const std::lock_guard lock(tableMutex);
        std::vector<Connection*> late;
        for (auto& [id, c] : connections)
            if (!c->held && now >= c->deadline) late.push_back(c.get());
        for (Connection* c : late) closeLocked(*c);
    }
};

HttpFront::HttpFront(AccountService* service, const FaultMode fault, FrontOptions options)
    : impl_(std::make_unique<Impl>(service, fault, std::move(options))) {
    if (fault == FaultMode::None) impl_->wire();
}

// Asks a running server to end but doesn't wait for it: run() must have returned before the object
// goes.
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
