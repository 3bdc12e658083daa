#pragma once
// The server's store in one SQLite file, in WAL mode with full syncs, so a
// killed server loses no write it has answered. The file carries its schema
// version; an older file is brought up to date when it opens.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/server_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kl::server {

class SqliteStore : public ServerStore {
public:
    // The schema version this server writes.
    static int schemaVersion();

    // Opens or creates the file (":memory:" for a private one); throws
    // StoreError, also for a file of a newer schema than this server knows.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<Account> account(std::int64_t number) override;
    Write createAccount(std::int64_t number, const std::string& passwordHash, const std::string& values) override;
    Write replaceAccount(std::int64_t number, const std::string& passwordHash, const std::string& values) override;
    std::optional<std::string> look(std::int64_t code) override;
    Write putLook(std::int64_t code, const std::string& look) override;
    Write redeem(std::int64_t code, std::int64_t account) override;

private:
    class Statement;
    struct Reader;
    // A connection to read through, held for the read.
    struct Reading {
        std::unique_lock<std::mutex> lock;
        sqlite3* db;
        sqlite3_stmt* selectAccount;
        sqlite3_stmt* selectLook;
    };
    Reading reading();
    void exec(const char* sql);
    void migrate();
    void prepareAll();
    void openReaders(const std::string& path);
    void close();

    std::mutex mutex_;  // the writing connection, used by one request at a time
    sqlite3* db_ = nullptr;
    // Reads run side by side on connections of their own, as WAL allows,
    // and wait for no commit; a private in-memory file has none.
    std::vector<std::unique_ptr<Reader>> readers_;
    std::atomic<std::size_t> nextReader_{0};
    // Prepared once at open, reset after each use.
    sqlite3_stmt* selectAccount_ = nullptr;
    sqlite3_stmt* insertAccount_ = nullptr;
    sqlite3_stmt* updateAccount_ = nullptr;
    sqlite3_stmt* selectLook_ = nullptr;
    sqlite3_stmt* insertLook_ = nullptr;
    sqlite3_stmt* insertRedemption_ = nullptr;
};

}  // namespace kl::server
