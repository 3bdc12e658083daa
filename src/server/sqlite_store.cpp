#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <iterator>

namespace kl::server {
namespace {

// Migration N brings a file from version N to N + 1. The first is the schema
// of the files written before versions were kept: CREATE IF NOT EXISTS keeps
// such a file's rows.
constexpr const char* kMigrations[] = {
    R"(
CREATE TABLE IF NOT EXISTS accounts (
    number INTEGER PRIMARY KEY,
    password_hash TEXT NOT NULL,
    saved TEXT NOT NULL,
    updated INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS looks (
    code INTEGER PRIMARY KEY,
    look TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS redemptions (
    code INTEGER NOT NULL,
    account INTEGER NOT NULL,
    redeemed INTEGER NOT NULL,
    PRIMARY KEY (code, account)
);
)",
};

// The wall clock, not a steady one: these seconds are stored in the file and must still mean the
// same after a restart.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A use of a prepared statement: bound, stepped, and reset on every path.
class SqliteStore::Statement {
public:
    // Borrows the statement, which close() finalizes. The caller must hold the connection's lock
    // for as long as this lives.
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        // A SELECT left at its row would keep its read transaction open. Resetting does not drop
        // the bound values, so they are cleared separately.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns of text() count from 0.
    Statement& bind(const int i, const std::int64_t v) {
        if (sqlite3_bind_int64(stmt_, i, v) != SQLITE_OK) fail("bind");
        return *this;
    }
    Statement& bind(const int i, const std::string& v) {
        // SQLITE_TRANSIENT has SQLite copy the bytes at once, so `v` need not live until the step.
        if (sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail("bind");
        return *this;
    }
    // True while a row is there.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail("step");
    }
    // Runs a write; Conflict when a key or a check refused it.
    Write write() {
        const int rc = sqlite3_step(stmt_);
        // An UPDATE that matches no row also ends in SQLITE_DONE, and only the change count shows
        // it. This is how replaceAccount() learns that the password hash is no longer the one
        // given.
        if (rc == SQLITE_DONE) return sqlite3_changes(db_) > 0 ? Write::Done : Write::Conflict;
        // The low byte is the primary code, so extended codes match too: 1555, a primary key
        // violation, is 6 * 256 + 19, and 19 is SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return Write::Conflict;
        fail("write");
    }
    std::string text(const int col) const {
        // The text is fetched before its length, so that the length counts the bytes of the UTF-8
        // form. It is copied out because SQLite's pointer dies with the next step or reset; NULL
        // reads as an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw StoreError(std::string("database ") + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// One read-only connection with its own statements; `mutex` guards them all. It frees nothing
// itself: close() does.
struct SqliteStore::Reader {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectAccount = nullptr;
    sqlite3_stmt* selectLook = nullptr;
};

namespace {

constexpr std::size_t kReaders = 8;
constexpr const char* kSelectAccount = "SELECT password_hash, saved FROM accounts WHERE number = ?";
constexpr const char* kSelectLook = "SELECT look FROM looks WHERE code = ?";

void prepare(sqlite3* db, sqlite3_stmt*& out, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) != SQLITE_OK)
        throw StoreError(std::string("database prepare: ") + sqlite3_errmsg(db));
}

}  // namespace

// The version is the number of migrations, so appending one raises it by itself. Reordering or
// removing entries would break files already marked with a version.
int SqliteStore::schemaVersion() { return static_cast<int>(std::size(kMigrations)); }

SqliteStore::SqliteStore(const std::string& path) {
    // SQLite's count of its memory takes one lock in the whole process at
    // every allocation, which the readers would queue on. Only possible
    // before SQLite's first use; later it is a no-op.
    static const int unmetered = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)unmetered;
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ must be held for every
    // use once the store is shared.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; the message is copied first.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open " + path + ": " + why);
    }
    try {
        // Another server on the same file waits its turn instead of failing.
        sqlite3_busy_timeout(db_, 5000);
        // Set before migrate(), as the journal mode cannot be changed to WAL inside a transaction.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        migrate();
        prepareAll();
        // A second connection to an in-memory or unnamed database would see an empty one of its
        // own, so such a store reads through the writer.
        if (path != ":memory:" && !path.empty()) openReaders(path);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so whatever was opened is
        // released here.
        close();
        throw;
    }
}

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::openReaders(const std::string& path) {
    for (std::size_t i = 0; i < kReaders; ++i) {
        auto r = std::make_unique<Reader>();
        const int rc = sqlite3_open_v2(path.c_str(), &r->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        // The Reader itself stays put on the heap when its pointer moves into the vector, so this
        // reference remains good.
        Reader& reader = *r;
        readers_.push_back(std::move(r));  // closed with the rest from here on
        if (rc != SQLITE_OK) throw StoreError("cannot open " + path + " to read: " + sqlite3_errmsg(reader.db));
        sqlite3_busy_timeout(reader.db, 5000);
        prepare(reader.db, reader.selectAccount, kSelectAccount);
        prepare(reader.db, reader.selectLook, kSelectLook);
    }
}

SqliteStore::Reading SqliteStore::reading() {
    // Without readers, reads take the writer's mutex and so wait for writes.
    if (readers_.empty()) return {std::unique_lock(mutex_), db_, selectAccount_, selectLook_};
    // One that is free, else the next in turn.
    const std::size_t first = nextReader_.fetch_add(1, std::memory_order_relaxed);
    // With 8 readers and a ticket of 10 the search starts at reader 2 and wraps round to 1. The
    // ticket only spreads the load, so relaxed order is enough; the mutexes do the guarding.
    for (std::size_t i = 0; i < readers_.size(); ++i) {
        Reader& r = *readers_[(first + i) % readers_.size()];
        std::unique_lock lock(r.mutex, std::try_to_lock);
        if (lock) return {std::move(lock), r.db, r.selectAccount, r.selectLook};
    }
    // All are busy, so wait for the one the ticket named.
    Reader& r = *readers_[first % readers_.size()];
    return {std::unique_lock(r.mutex), r.db, r.selectAccount, r.selectLook};
}

// Statements go before their connection, since sqlite3_close() refuses while any are left.
// Finalizing or closing null does nothing, so a half-opened store can be closed too.
void SqliteStore::close() {
    for (const auto& r : readers_) {
        sqlite3_finalize(r->selectAccount);
        sqlite3_finalize(r->selectLook);
        sqlite3_close(r->db);
    }
    readers_.clear();
    for (sqlite3_stmt* s :
         {selectAccount_, insertAccount_, updateAccount_, selectLook_, insertLook_, insertRedemption_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and then given back with sqlite3_free().
        const std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StoreError("database: " + why);
    }
}

void SqliteStore::migrate() {
    // One migration at a time, each with its version in one transaction.
    for (;;) {
        // IMMEDIATE takes the write lock before the version is read. Two servers opening an old
        // file therefore cannot both run the same migration: the second waits, then reads the new
        // version.
        exec("BEGIN IMMEDIATE");
        try {
            sqlite3_stmt* read = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) != SQLITE_OK)
                throw StoreError(std::string("database: ") + sqlite3_errmsg(db_));
            const int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
            sqlite3_finalize(read);
            if (version > schemaVersion())
                throw StoreError("the database is of schema " + std::to_string(version) +
                                 ", newer than this server's " + std::to_string(schemaVersion()));
            // A new file reads 0, runs migration 0, is marked 1 and commits; the next turn finds 1
            // equal to the single migration's count and returns.
            if (version == schemaVersion()) {
                exec("COMMIT");
                return;
            }
            exec(kMigrations[version]);
            exec(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
            exec("COMMIT");
        } catch (...) {
            // Called directly rather than through exec(), so a failing rollback cannot throw and
            // hide the first error.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

void SqliteStore::prepareAll() {
    prepare(db_, selectAccount_, kSelectAccount);
    prepare(db_, insertAccount_, "INSERT INTO accounts (number, password_hash, saved, updated) VALUES (?, ?, ?, ?)");
    // The old hash is a condition and is not rewritten. The parameters follow the SQL, not the
    // method's arguments: values, time, number, hash.
    prepare(db_, updateAccount_, "UPDATE accounts SET saved = ?, updated = ? WHERE number = ? AND password_hash = ?");
    prepare(db_, selectLook_, kSelectLook);
    prepare(db_, insertLook_, "INSERT INTO looks (code, look, created) VALUES (?, ?, ?)");
    prepare(db_, insertRedemption_, "INSERT INTO redemptions (code, account, redeemed) VALUES (?, ?, ?)");
}

std::optional<ServerStore::Account> SqliteStore::account(const std::int64_t number) {
    const Reading r = reading();
    Statement s(r.db, r.selectAccount);
    s.bind(1, number);
    if (!s.step()) return std::nullopt;
    return Account{s.text(0), s.text(1)};
}

Write SqliteStore::createAccount(const std::int64_t number, const std::string& passwordHash,
                                 const std::string& values) {
    const std::lock_guard lock(mutex_);
    Statement s(db_, insertAccount_);
    // No lookup comes first: the primary key refuses a number already taken, which leaves no gap
    // between check and insert.
    return s.bind(1, number).bind(2, passwordHash).bind(3, values).bind(4, nowSeconds()).write();
}

Write SqliteStore::replaceAccount(const std::int64_t number, const std::string& passwordHash,
                                  const std::string& values) {
    const std::lock_guard lock(mutex_);
    Statement s(db_, updateAccount_);
    return s.bind(1, values).bind(2, nowSeconds()).bind(3, number).bind(4, passwordHash).write();
}

std::optional<std::string> SqliteStore::look(const std::int64_t code) {
    const Reading r = reading();
    Statement s(r.db, r.selectLook);
    s.bind(1, code);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

Write SqliteStore::putLook(const std::int64_t code, const std::string& look) {
    const std::lock_guard lock(mutex_);
    Statement s(db_, insertLook_);
    return s.bind(1, code).bind(2, look).bind(3, nowSeconds()).write();
}

Write SqliteStore::redeem(const std::int64_t code, const std::int64_t account) {
    const std::lock_guard lock(mutex_);
    Statement s(db_, insertRedemption_);
    // The key is the pair, so one code can be used by many accounts, but once by each.
    return s.bind(1, code).bind(2, account).bind(3, nowSeconds()).write();
}

}  // namespace kl::server
