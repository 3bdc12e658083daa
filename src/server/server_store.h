#pragma once
// What the account server keeps, behind one small interface, so a shared
// database can replace the file without touching the handlers. Each write is
// one transaction and either happens whole or not at all.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace kl::server {

// The store could not be read or written; nothing was changed.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Write {
    Done,
    Conflict,  // the row exists already, or no longer matches what was read
};

class ServerStore {
public:
    virtual ~ServerStore() = default;

    struct Account {
        std::string passwordHash;
        std::string values;  // the transfer set less passx, URL-encoded
    };
    virtual std::optional<Account> account(std::int64_t number) = 0;
    // Conflict when the number is registered already.
    virtual Write createAccount(std::int64_t number, const std::string& passwordHash, const std::string& values) = 0;
    // Conflict unless the account still holds `passwordHash`.
    virtual Write replaceAccount(std::int64_t number, const std::string& passwordHash, const std::string& values) = 0;

    virtual std::optional<std::string> look(std::int64_t code) = 0;
    // Conflict when the code holds a character already.
    virtual Write putLook(std::int64_t code, const std::string& look) = 0;

    // Records that `account` used promotional code `code`; Conflict when it did before.
    virtual Write redeem(std::int64_t code, std::int64_t account) = 0;
};

}  // namespace kl::server
