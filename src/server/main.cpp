// kiraloom-server: the peer of the game's online services.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/base/data_home.h"
#include "server/account_service.h"
#include "server/http_front.h"
#include "server/sqlite_store.h"

#ifndef KL_SERVER_DATA
// A relative path, so this fallback is looked up from the working directory.
#define KL_SERVER_DATA "assets/server"
#endif

namespace {

using kl::server::FaultMode;

// Printed whole for any command line that parse() refuses. `--help` has no branch of its own and
// ends up here the same way, with exit status 2.
constexpr const char* kUsage =
    "usage: kiraloom-server [--db FILE] [--port N] [--bind ADDRESS] [--data DIR] [limits] [--fault drop|hang]\n"
    "                       [--fast-hash]\n"
    "  --db FILE       the database (default $XDG_DATA_HOME/kiraloom/server.db)\n"
    "  --port N        the port to listen on, 0 for any free one (default 8765)\n"
    "  --bind ADDRESS  the address to listen on (default 127.0.0.1)\n"
    "  --data DIR      promotional codes and news (default the source tree's assets/server)\n"
    "  --fault MODE    for tests: drop every connection, or never answer\n"
    "  --fast-hash     for tests: cheap password hashes\n"
    "limits:\n"
    "  --request-ms N       a request's header and body arrive within N ms (default 10000)\n"
    "  --idle-ms N          a kept-alive connection with no request closes after N ms (default 5000)\n"
    "  --per-address N      open connections from one address (default 64)\n"
    "  --hash-queue N       password checks waiting before `busy` (default 32)\n"
    "  --guess-wait-ms N    the first wait after the free failed guesses (default 1000)\n";

// The defaults for db, port and bind are quoted in kUsage, as are those of the limits; change both
// together. The limits themselves start from the defaults of FrontOptions and Throttle::Limits.
struct Options {
    std::string db = kl::xdgDataDirectory() + "/server.db";
    int port = 8765;
    std::string bind = "127.0.0.1";
    std::string data = KL_SERVER_DATA;
    FaultMode fault = FaultMode::None;
    bool fastHash = false;
    kl::server::FrontOptions front;
    kl::server::Throttle::Limits throttle;
};

// A whole number of at least `least`, for a limit.
std::optional<std::int64_t> limit(const char* text, const std::int64_t least) {
    const auto n = kl::protocol::parseWhole(text);
    // The upper bound keeps every accepted value within an int, which the cast for --per-address
    // relies on. As milliseconds it is a little under 28 hours.
    if (!n || *n < least || *n > 100000000) return std::nullopt;
    return n;
}

// Nothing when the command line is wrong.
std::optional<Options> parse(const int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before hasValue because it is the one option without a value. Every branch after
        // that check may read argv[++i] without running past the end.
        if (arg == "--fast-hash") {
            o.fastHash = true;
        } else if (!hasValue) {
            return std::nullopt;
        } else if (arg == "--db") {
            o.db = argv[++i];
        } else if (arg == "--bind") {
            o.bind = argv[++i];
        } else if (arg == "--data") {
            o.data = argv[++i];
        } else if (arg == "--port") {
            const auto port = kl::protocol::parseWhole(argv[++i]);
            // 0 is let through because bind() takes it as a request for a free port.
            if (!port || *port < 0 || *port > 65535) return std::nullopt;
            o.port = static_cast<int>(*port);
        } else if (arg == "--request-ms" || arg == "--idle-ms" || arg == "--per-address" || arg == "--hash-queue" ||
                   arg == "--guess-wait-ms") {
            // Only --hash-queue may be 0; the other limits start at 1, so `--idle-ms 0` is
            // refused.
            const auto n = limit(argv[++i], arg == "--hash-queue" ? 0 : 1);
            if (!n) return std::nullopt;
            if (arg == "--request-ms") o.front.requestDeadline = std::chrono::milliseconds(*n);
            if (arg == "--idle-ms") o.front.idleTimeout = std::chrono::milliseconds(*n);
            if (arg == "--per-address") o.front.connectionsPerAddress = static_cast<int>(*n);
            if (arg == "--hash-queue") o.front.hashQueue = static_cast<std::size_t>(*n);
            if (arg == "--guess-wait-ms") o.throttle.firstWait = std::chrono::milliseconds(*n);
        } else if (arg == "--fault") {
            const std::string mode = argv[++i];
            if (mode == "drop") {
                o.fault = FaultMode::Drop;
            } else if (mode == "hang") {
                o.fault = FaultMode::Hang;
            } else {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    return o;
}

void logLine(const std::string& line) { std::cerr << "kiraloom-server: " << line << std::endl; }

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }

    // SIGINT and SIGTERM end the server in order, from a thread of their own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any thread is started, since threads inherit the mask of their creator. A
    // signal then stays pending until sigwait takes it, instead of ending the process by its
    // default action.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    try {
        // Declared in order of dependence: the service is built on *store and the front gets a
        // pointer to the service. Destruction runs in reverse, so each goes before what it uses.
        std::unique_ptr<kl::server::SqliteStore> store;
        std::unique_ptr<kl::server::AccountService> service;
        // In a fault mode neither object is made: no database is opened, and the front receives a
        // null service.
        if (options->fault == FaultMode::None) {
            const std::filesystem::path db(options->db);
            // A bare name such as `server.db` has an empty parent path, which leaves no directory
            // to create.
            if (db.has_parent_path()) std::filesystem::create_directories(db.parent_path());
            store = std::make_unique<kl::server::SqliteStore>(options->db);
            kl::server::AccountService::Options serviceOptions;
            if (options->fastHash) serviceOptions.hashCost = kl::server::HashCost::Fast;
            serviceOptions.log = logLine;
            serviceOptions.throttle = options->throttle;
            // The service is given its clock as a function. A steady clock is not moved by changes
            // to the system time.
            service = std::make_unique<kl::server::AccountService>(*store, kl::server::loadContent(options->data),
                                                                   serviceOptions,
                                                                   [] { return std::chrono::steady_clock::now(); });
        }
        // Copied because `options` is const and the log still has to be set.
        kl::server::FrontOptions frontOptions = options->front;
        frontOptions.log = logLine;
        kl::server::HttpFront front(service.get(), options->fault, frontOptions);
        const int port = front.bind(options->bind, options->port);
        // Checked before the waiter exists, as returning past a joinable std::thread would
        // terminate the process.
        if (port < 0) {
            std::cerr << "kiraloom-server: cannot listen on " << options->bind << ":" << options->port << "\n";
            return 1;
        }
        // The tests read this line to learn the port.
        std::cout << "kiraloom-server listening on http://" << options->bind << ":" << port << std::endl;

        // The waiter borrows `signals` and `front` by reference, so it has to be joined before
        // either goes out of scope.
        std::thread waiter([&] {
            int got = 0;
            sigwait(&signals, &got);
            front.stop();
        });
        // Blocks the main thread until the waiter calls stop() or serving fails; the result is
        // kept for the exit status.
        const bool ok = front.run();
        // run() ended without a signal (a listen failure): wake the waiter.
        ::kill(::getpid(), SIGTERM);
        // After an ordinary stop the waiter has already taken its signal. The extra SIGTERM is
        // blocked here and merely stays pending, so the exit status is still the one below.
        waiter.join();
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        // Whatever the setup throws, such as a directory that cannot be created, ends here as one
        // line and status 1.
        std::cerr << "kiraloom-server: " << e.what() << "\n";
        return 1;
    }
}
