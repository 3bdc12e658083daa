// The account server on a loopback port, in this process, against two floors
// measured in the same run: the same HTTP library answering a constant, and
// SQLite committing one row in the store's mode (WAL, full syncs). Imports
// are read from the HTTP floor, exports from the SQLite floor; logins are
// bounded by the password hash and are reported beside both.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/account_service.h"
#include "server/http_front.h"
#include "server/sqlite_store.h"

namespace {

using namespace kl;
using SteadyClock = std::chrono::steady_clock;
constexpr auto kWindow = std::chrono::milliseconds(400);
constexpr std::int64_t kAccount = 123456789;
constexpr std::int64_t kCode = 555000111;

std::string tempDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("kl-bench-server-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Requests per second from `clients` threads, each on its own kept-alive
// connection, over the window; `ask` says whether an answer counts.
double rate(const int port, const int clients, const std::function<bool(httplib::Client&, int)>& ask) {
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            for (int i = 0; !stop; ++i)
                if (ask(c, t * 1000000 + i)) ++done;
        });
    }
    const auto start = SteadyClock::now();
    std::this_thread::sleep_for(kWindow);
    stop = true;
    for (auto& t : threads) t.join();
    return static_cast<double>(done) / std::chrono::duration<double>(SteadyClock::now() - start).count();
}

bool posted(httplib::Client& c, const std::string_view path, const FormPairs& form) {
    const auto res = c.Post(std::string(path), encodeForm(form), "application/x-www-form-urlencoded");
    return res && protocol::resultOf(decodeUrlVars(res->body)) == protocol::Result::Ok;
}

// The same library, answering a constant as fast as it can.
struct ConstantServer {
    httplib::Server http;
    std::thread thread;
    int port = -1;
    ConstantServer() {
        http.new_task_queue = [] { return new httplib::ThreadPool(8); };
        http.set_tcp_nodelay(true);
        http.Post(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("result=ok", "application/x-www-form-urlencoded");
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConstantServer() {
        http.stop();
        thread.join();
    }
};

// Rows committed per second, one transaction each, as the store writes them.
double sqliteFloor(const std::string& dir) {
    const std::string path = dir + "/floor.db";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the floor's file");
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL, c INTEGER NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?)", -1, &insert, nullptr);
    const std::string row(600, 'v');
    std::int64_t n = 0;
    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < kWindow) {
        sqlite3_bind_int64(insert, 1, ++n);
        sqlite3_bind_text(insert, 2, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, n);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const double perSecond = static_cast<double>(n) / std::chrono::duration<double>(SteadyClock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return perSecond;
}

// The real server with the real password hash, on a file of its own.
struct RealServer {
    std::string dir = tempDir();
    server::SqliteStore store{dir + "/server.db"};
    server::AccountService service{
        store, server::loadContent(KL_SERVER_DATA_DIR), {}, [] { return SteadyClock::now(); }};
    server::HttpFront front{&service, server::FaultMode::None, options()};
    std::thread thread;
    int port = front.bind("127.0.0.1", 0);
    RealServer() {
        thread = std::thread([this] { front.run(); });
        httplib::Client c("127.0.0.1", port);
        FormPairs set;
        for (const SavedKey& key : protocol::transferSet())
            set.emplace_back(key.name, key.name == protocol::accountVar    ? std::to_string(kAccount)
                                       : key.name == protocol::passwordVar ? std::string("pw")
                                       : protocol::transferKind(key) == protocol::VarKind::Text ? "text"
                                                                                                : "1");
        FormPairs look{{std::string(protocol::codeVar), std::to_string(kCode)}};
        for (const SlotAttribute* a : protocol::lookAttributes())
            look.emplace_back(std::string(a->name), protocol::lookKind(*a) == protocol::VarKind::Text ? "Mira" : "3");
        lookTemplate = look;
        if (!posted(c, protocol::registerPath, set) || !posted(c, protocol::exportPath, look))
            throw std::runtime_error("the bench server did not take its first rows");
    }
    ~RealServer() {
        front.stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }
    static server::FrontOptions options() {
        server::FrontOptions o;
        o.connectionsPerAddress = 1024;
        return o;
    }
    FormPairs lookTemplate;
};

enum Endpoint { Import, Export, Login };

void BM_Server(benchmark::State& state) {
    const auto endpoint = static_cast<Endpoint>(state.range(0));
    const int clients = static_cast<int>(state.range(1));
    const ConstantServer constant;
    RealServer real;
    std::atomic<std::int64_t> nextCode{200000000};
    double served = 0, httpFloor = 0, sqlFloor = 0;
    for (auto _ : state) {
        httpFloor = rate(constant.port, clients, [](httplib::Client& c, int) {
            return posted(c, "/constant", {{"code", "555000111"}});
        });
        sqlFloor = sqliteFloor(real.dir);
        served = rate(real.port, clients, [&](httplib::Client& c, int) {
            switch (endpoint) {
                case Import:
                    return posted(c, protocol::importPath, protocol::importForm(kCode));
                case Export: {
                    FormPairs look = real.lookTemplate;
                    look[0].second = std::to_string(++nextCode);
                    return posted(c, protocol::exportPath, look);
                }
                case Login:
                    return posted(c, protocol::loginPath, protocol::loginForm(kAccount, "pw"));
            }
            return false;
        });
    }
    state.counters["per_s"] = served;
    state.counters["http_floor_per_s"] = httpFloor;
    state.counters["sqlite_floor_per_s"] = sqlFloor;
    state.counters["of_http_floor"] = httpFloor > 0 ? served / httpFloor : 0;
    state.counters["of_sqlite_floor"] = sqlFloor > 0 ? served / sqlFloor : 0;
    const char* names[] = {"imports", "exports", "logins"};
    const double ratio = endpoint == Export ? state.counters["of_sqlite_floor"] : state.counters["of_http_floor"];
    char label[120];
    if (endpoint == Login) {
        std::snprintf(label, sizeof label, "logins at %d clients: %.0f/s, bound by the hash", clients, served);
    } else {
        std::snprintf(label, sizeof label, "%s at %d clients: %.2fx the %s floor", names[endpoint], clients, ratio,
                      endpoint == Export ? "SQLite" : "HTTP");
    }
    state.SetLabel(label);
}
BENCHMARK(BM_Server)
    ->ArgsProduct({{Import, Export, Login}, {1, 8, 64}})
    ->ArgNames({"endpoint", "clients"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
