#pragma once
// Slows down guessing: after a few failed passwords or codes from one
// address, or at one account from anywhere, the next try must wait, twice as
// long after each further failure. A success forgives nothing: a caller's own
// account or a fresh register would otherwise wipe the count between guesses.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kl::server {

using Clock = std::function<std::chrono::steady_clock::time_point()>;

class Throttle {
public:
    struct Limits {
        int freeFailures = 5;
        std::chrono::milliseconds firstWait{1000};
        std::chrono::milliseconds longestWait{60000};
        std::chrono::milliseconds forgetAfter{3600000};  // quiet this long starts afresh
        std::size_t maxEntries = 10000;                  // the oldest are forgotten past this
    };
    Throttle(Limits limits, Clock clock);

    // One guess, reserved before its password is hashed so that a burst sent
    // the moment a wait ends checks one password, not one per thread. Ends as
    // no failure unless failed() is called.
    class Attempt {
    public:
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();
        void failed();

    private:
        friend class Throttle;
        Attempt(Throttle* owner, std::string address, std::string account);
        void finish(bool failed);
        Throttle* owner_;
        std::string address_, account_;
    };

    // Nothing while the address or the account must wait, or while another
    // guess at either is out and its free failures are spent.
    std::optional<Attempt> begin(const std::string& address, std::int64_t account);

private:
    struct Entry {
        int failures = 0;
        int inFlight = 0;
        std::chrono::steady_clock::time_point waitUntil{};
        std::chrono::steady_clock::time_point last{};
    };
    Entry& entry(const std::string& key, std::chrono::steady_clock::time_point now);
    bool blocked(const Entry& e, std::chrono::steady_clock::time_point now) const;
    void end(const std::string& key, bool failed, std::chrono::steady_clock::time_point now);
    void finish(const std::string& address, const std::string& account, bool failed);
    void prune(std::chrono::steady_clock::time_point now);

    Limits limits_;
    Clock clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;  // addresses, and "#" + account numbers
};

}  // namespace kl::server
