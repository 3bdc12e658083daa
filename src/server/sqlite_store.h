#pragma once
// The server's store in one SQLite file, in WAL mode with full syncs, so a
// killed server loses no write it has answered.
#include <mutex>
#include <string>

#include "server/server_store.h"

struct sqlite3;

namespace kl::server {

class SqliteStore : public ServerStore {
public:
    // Opens or creates the file (":memory:" for a private one); throws StoreError.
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
    void exec(const char* sql);
    std::mutex mutex_;  // one connection, used by one request at a time
    sqlite3* db_ = nullptr;
};

}  // namespace kl::server
