/*
 * Counts failures per address and works out when each address may try again. Callers ask allows()
 * before a try and report a bad one through failed(), which alone adds entries and moves the
 * waiting time. Both lock the shared map, and prune() relies on the lock failed() holds.
 */
#include "server/throttle.h"

#include <algorithm>

namespace kl::server {

Throttle::Throttle(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {}

bool Throttle::allows(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(address);
    return it == entries_.end() || clock_() >= it->second.waitUntil;
}

void Throttle::failed(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    auto found = entries_.find(address);
    if (found != entries_.end() && now - found->second.last >= limits_.forgetAfter) found->second = Entry{};
    if (found == entries_.end()) {
        if (entries_.size() >= limits_.maxAddresses) prune(now);
        found = entries_.emplace(address, Entry{}).first;
    }
    Entry& e = found->second;
    e.failures += 1;
    e.last = now;
    const int over = e.failures - limits_.freeFailures;
    // With the default limits, failures 1 to 5 cost nothing, the 6th waits 1 s, the 7th 2 s, and
    // the 12th reaches 64 s and is cut to 60 s. Doubling stops at the limit, so a long run of
    // failures cannot overflow.
    if (over > 0) {
        auto wait = limits_.firstWait;
        for (int i = 1; i < over && wait < limits_.longestWait; ++i) wait *= 2;
        e.waitUntil = now + std::min(wait, limits_.longestWait);
    }
}

void Throttle::prune(const std::chrono::steady_clock::time_point now) {
    std::erase_if(entries_, [&](const auto& e) { return now - e.second.last >= limits_.forgetAfter; });
    if (entries_.size() < limits_.maxAddresses) return;
    // Still full: forget the oldest half rather than grow without end.
    std::vector<std::chrono::steady_clock::time_point> times;
    times.reserve(entries_.size());
    for (const auto& e : entries_) times.push_back(e.second.last);
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    // With 10000 distinct times the cut is the 5001st oldest, so 5000 entries go.
    const auto cut = *middle;
    std::erase_if(entries_, [&](const auto& e) { return e.second.last < cut; });
}

}  // namespace kl::server
