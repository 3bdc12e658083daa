#pragma once
// Where the account password is kept, apart from the save file: the
// desktop's Secret Service when one answers, else a file only the user can
// read. Secrets never reach the debug log.
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/services.h"

namespace kl {

// Items of the schema "org.kiraloom.Credentials", told apart by "name".
class SecretServiceCredentials : public CredentialStore {
public:
    explicit SecretServiceCredentials(DebugLog& log) : log_(log) {}
    // Whether a Secret Service answers on the session bus. Decided once, with
    // short timeouts, and without trying to start a bus when there is none;
    // a later failed call turns it off for the rest of the run.
    bool available();
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& secret) override;

private:
    DebugLog& log_;
    std::optional<bool> available_;
};

// A JSON object of name to secret in `credentials.json` in the data
// directory, mode 0600, replaced atomically. A file that cannot be read is
// set aside as `credentials.json.corrupt-<time>`, never overwritten.
class FileCredentials : public CredentialStore {
public:
    FileCredentials(std::string dataDirectory, DebugLog& log);
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& secret) override;
    bool erase(const std::string& name);
    const std::string& path() const { return path_; }

private:
    // Reads the file into `into`; one that cannot be read is set aside. False
    // when the file cannot be looked at or is still there unread.
    bool load(std::map<std::string, std::string>& into);
    bool save(const std::map<std::string, std::string>& secrets);

    std::string directory_;
    std::string path_;
    DebugLog& log_;
    bool failing_ = false;  // the last save failed
};

// The Secret Service when it answers, else the file.
class AutoCredentials : public CredentialStore {
public:
    AutoCredentials(std::string dataDirectory, DebugLog& log);
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& secret) override;
    bool usingSecretService() { return secret_.available(); }

private:
    SecretServiceCredentials secret_;
    FileCredentials file_;
};

}  // namespace kl
