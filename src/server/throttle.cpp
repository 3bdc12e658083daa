/*
 * Counts failed guesses by address and by account in one map, and decides whether another may
 * start. begin() refuses if either entry is blocked, else marks a guess in flight at both; the
 * Attempt it returns reports back once, through failed() or its destructor. begin() and
 * Throttle::finish() take mutex_, and the other private methods rely on it being held. An Attempt
 * keeps a bare pointer, so the Throttle must outlive it.
 */
#include "server/throttle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kl::server {

Throttle::Throttle(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {}

Throttle::Attempt::Attempt(Throttle* owner, std::string address, std::string account)
    : owner_(owner), address_(std::move(address)), account_(std::move(account)) {}

Throttle::Attempt::Attempt(Attempt&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)),
      address_(std::move(other.address_)),
      account_(std::move(other.account_)) {}

Throttle::Attempt::~Attempt() { finish(false); }

void Throttle::Attempt::failed() { finish(true); }

void Throttle::Attempt::finish(const bool failed) {
    if (!owner_) return;
    // Clearing the owner first makes the destructor after failed() do nothing.
    std::exchange(owner_, nullptr)->finish(address_, account_, failed);
}

std::optional<Throttle::Attempt> Throttle::begin(const std::string& address, const std::int64_t account) {
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    const std::string accountKey = "#" + std::to_string(account);
    Entry& byAddress = entry(address, now);
    // `byAddress` stays valid here: a rehash moves no elements, and prune() passes over an entry
    // used just now.
    Entry& byAccount = entry(accountKey, now);
    if (blocked(byAddress, now) || blocked(byAccount, now)) return std::nullopt;
    byAddress.inFlight += 1;
    byAccount.inFlight += 1;
    return Attempt(this, address, accountKey);
}

Throttle::Entry& Throttle::entry(const std::string& key, const std::chrono::steady_clock::time_point now) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        if (entries_.size() >= limits_.maxEntries) prune(now);
        found = entries_.emplace(key, Entry{}).first;
        found->second.last = now;
    }
    Entry& e = found->second;
    if (e.inFlight == 0 && now - e.last >= limits_.forgetAfter) e = Entry{};
    // Refused tries come through here as well, so hammering on keeps an entry from being
    // forgotten.
    e.last = now;
    return e;
}

bool Throttle::blocked(const Entry& e, const std::chrono::steady_clock::time_point now) const {
    if (now < e.waitUntil) return true;
    // Past the free failures one guess at a time: each must fail before the next.
    return e.inFlight > 0 && e.failures + e.inFlight >= limits_.freeFailures;
}

void Throttle::finish(const std::string& address, const std::string& account, const bool failed) {
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    end(address, failed, now);
    end(account, failed, now);
}

void Throttle::end(const std::string& key, const bool failed, const std::chrono::steady_clock::time_point now) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    Entry& e = found->second;
    e.inFlight = std::max(0, e.inFlight - 1);
    e.last = now;
    if (!failed) return;
    e.failures += 1;
    const int over = e.failures - limits_.freeFailures;
    if (over > 0) {
        auto wait = limits_.firstWait;
        // By default the sixth failure waits 1 s, the seventh 2 s, the eighth 4 s; the twelfth
        // would reach 64 s and is cut to 60. Stopping at the limit also keeps the doubling from
        // overflowing.
        for (int i = 1; i < over && wait < limits_.longestWait; ++i) wait *= 2;
        e.waitUntil = now + std::min(wait, limits_.longestWait);
    }
}

void Throttle::prune(const std::chrono::steady_clock::time_point now) {
    // Entries with a guess out are kept, or its failure would find nothing to count against.
    const auto idle = [](const auto& e) { return e.second.inFlight == 0; };
    std::erase_if(entries_, [&](const auto& e) { return idle(e) && now - e.second.last >= limits_.forgetAfter; });
    if (entries_.size() < limits_.maxEntries) return;
    // Still full: forget the oldest half rather than grow without end.
    std::vector<std::chrono::steady_clock::time_point> times;
    times.reserve(entries_.size());
    for (const auto& e : entries_) times.push_back(e.second.last);
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    const auto cut = *middle;
    // With last uses 1 to 10 the cut is 6, and the five entries before it go.
    std::erase_if(entries_, [&](const auto& e) { return idle(e) && e.second.last < cut; });
}

}  // namespace kl::server
