#pragma once
// Slows down guessing: after a few failed passwords or codes from one
// address, that address must wait before its next try, twice as long after
// each further failure. A success forgives nothing: a caller's own account
// or a fresh register would otherwise wipe the count between guesses.
#include <chrono>
#include <functional>
#include <mutex>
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
        std::chrono::milliseconds forgetAfter{3600000};  // an address quiet this long starts afresh
        std::size_t maxAddresses = 10000;                // the oldest are forgotten past this
    };
    Throttle(Limits limits, Clock clock);

    // False while `address` must wait.
    bool allows(const std::string& address);
    void failed(const std::string& address);

private:
    struct Entry {
        int failures = 0;
        std::chrono::steady_clock::time_point waitUntil{};
        std::chrono::steady_clock::time_point last{};
    };
    void prune(std::chrono::steady_clock::time_point now);

    Limits limits_;
    Clock clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace kl::server
