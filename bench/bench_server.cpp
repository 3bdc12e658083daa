// The account server on a loopback port, in this process, against floors
// measured in the same run, through the same client on the same kept-alive
// connections: the same HTTP library answering a constant (imports), and the
// same library committing each request's body as one SQLite row in the
// store's mode, WAL and full syncs (exports). The floors and the server take
// turns over a few short rounds, so a neighbour's load falls on both; each
// ratio is the median of the rounds'. Logins are bounded by the password hash.
// SQLite's own rate of commits, with no client, is reported beside.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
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
constexpr auto kWindow = std::chrono::milliseconds(150);
constexpr int kRounds = 9;
constexpr std::int64_t kAccount = 123456789;
constexpr std::int64_t kCode = 555000111;

std::string tempDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("kl-bench-server-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Requests per second from `clients` threads, each on its own kept-alive
// connection, over the window; `ask` says whether an answer counts. The
// connections are made, and a first request answered, before it starts.
double rate(const int port, const int clients, const std::function<bool(httplib::Client&, int)>& ask) {
    std::atomic<std::int64_t> done{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            int i = t * 1000000;
            ask(c, i++);
            ++ready;
            while (!go) std::this_thread::yield();
            for (; !stop; ++i)
                if (ask(c, i)) ++done;
        });
    }
    while (ready < clients) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto start = SteadyClock::now();
    go = true;
    std::this_thread::sleep_for(kWindow);
    stop = true;
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    for (auto& t : threads) t.join();
    return static_cast<double>(done) / seconds;
}

bool posted(httplib::Client& c, const std::string_view path, const std::string& body) {
    const auto res = c.Post(std::string(path), body, "application/x-www-form-urlencoded");
    return res && protocol::resultOf(decodeUrlVars(res->body)) == protocol::Result::Ok;
}

bool posted(httplib::Client& c, const std::string_view path, const FormPairs& form) {
    return posted(c, path, encodeForm(form));
}

// One SQLite file in the store's mode, with a table of rows like its looks.
class FloorTable {
public:
    explicit FloorTable(const std::string& path) {
        std::filesystem::remove(path);
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the floor's file");
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL, c INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT INTO t (v, c) VALUES (?, ?)", -1, &insert_, nullptr);
    }
    ~FloorTable() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    // One transaction; one connection, taken in turn, as the store does.
    bool commit(const std::string& row) {
        const std::lock_guard lock(mutex_);
        sqlite3_bind_text(insert_, 1, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 2, ++n_);
        const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::mutex mutex_;
    std::int64_t n_ = 0;
};

// The same library at its plainest: a thread for each kept-alive connection
// (it holds one while the client keeps it), no limit on requests per
// connection, as the server has none.
struct FloorServer {
    FloorTable table;
    httplib::Server http;
    std::thread thread;
    int port = -1;
    FloorServer(const std::string& dir, const int clients) : table(dir + "/floor.db") {
        http.new_task_queue = [clients] { return new httplib::ThreadPool(static_cast<std::size_t>(clients) + 4); };
        http.set_tcp_nodelay(true);
        http.set_keep_alive_max_count(std::numeric_limits<int>::max());
        http.Post("/constant", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("result=ok", "application/x-www-form-urlencoded");
        });
        http.Post("/commit", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_content(table.commit(req.body) ? "result=ok" : "result=error", "application/x-www-form-urlencoded");
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FloorServer() {
        http.stop();
        thread.join();
    }
};

// Rows committed per second by SQLite alone, one transaction each.
double sqliteCommits(FloorTable& table, const std::string& row) {
    std::int64_t n = 0;
    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < kWindow)
        if (table.commit(row)) ++n;
    return static_cast<double>(n) / std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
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
    RealServer real;
    const FloorServer floor(real.dir, clients);
    FloorTable alone(real.dir + "/alone.db");
    std::atomic<std::int64_t> nextCode{200000000};
    const auto exportBody = [&] {
        FormPairs look = real.lookTemplate;
        look[0].second = std::to_string(++nextCode);
        return encodeForm(look);
    };
    const std::string row = exportBody();
    std::vector<double> served, httpFloor, commitFloor, commits, ofHttp, ofCommit, ofCommits;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            httpFloor.push_back(rate(floor.port, clients, [](httplib::Client& c, int) {
                return posted(c, "/constant", protocol::importForm(kCode));
            }));
            if (endpoint == Export) {
                commitFloor.push_back(
                    rate(floor.port, clients, [&](httplib::Client& c, int) { return posted(c, "/commit", row); }));
                commits.push_back(sqliteCommits(alone, row));
            }
            served.push_back(rate(real.port, clients, [&](httplib::Client& c, int) {
                switch (endpoint) {
                    case Import:
                        return posted(c, protocol::importPath, protocol::importForm(kCode));
                    case Export:
                        return posted(c, protocol::exportPath, exportBody());
                    case Login:
                        return posted(c, protocol::loginPath, protocol::loginForm(kAccount, "pw"));
                }
                return false;
            }));
            ofHttp.push_back(served.back() / httpFloor.back());
            if (endpoint == Export) {
                ofCommit.push_back(served.back() / commitFloor.back());
                ofCommits.push_back(served.back() / commits.back());
            }
        }
    }
    state.counters["per_s"] = median(served);
    state.counters["http_floor_per_s"] = median(httpFloor);
    state.counters["of_http_floor"] = median(ofHttp);
    if (endpoint == Export) {
        state.counters["sqlite_floor_per_s"] = median(commitFloor);
        state.counters["of_sqlite_floor"] = median(ofCommit);
        state.counters["sqlite_alone_per_s"] = median(commits);
        state.counters["of_sqlite_alone"] = median(ofCommits);
    }
    const std::vector<double>& ratios = endpoint == Export ? ofCommit : ofHttp;
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    char label[160];
    if (endpoint == Login) {
        std::snprintf(label, sizeof label, "logins at %d clients: %.0f/s, bound by the hash", clients, median(served));
    } else {
        std::snprintf(label, sizeof label, "%s at %d clients: %.2fx the %s floor (rounds %.2f-%.2f)",
                      endpoint == Export ? "exports" : "imports", clients, median(ratios),
                      endpoint == Export ? "SQLite" : "HTTP", *lowest, *highest);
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
