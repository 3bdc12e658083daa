/*
 * Sixteen shards each carry their own lock, and both find and put work inside the one shard a code
 * maps to. Eviction follows insertion order, so looking an answer up does not prolong its stay.
 */
#include "server/look_cache.h"

#include <algorithm>

namespace kl::server {

// The default 16384 gives 1024 answers a shard; a capacity below 16 still keeps one in each.
LookCache::LookCache(const std::size_t capacity) : perShard_(std::max<std::size_t>(1, capacity / 16)) {}

LookCache::Shard& LookCache::shardOf(const std::int64_t code) const {
    // Codes are spread by a random generator; their low bits will do.
    return shards_[static_cast<std::uint64_t>(code) % shards_.size()];
}

std::optional<std::string> LookCache::find(const std::int64_t code) const {
    Shard& s = shardOf(code);
    const std::lock_guard lock(s.mutex);
    const auto it = s.answers.find(code);
    if (it == s.answers.end()) return std::nullopt;
    return it->second;
}

void LookCache::put(const std::int64_t code, const std::string& answer) {
    Shard& s = shardOf(code);
    const std::lock_guard lock(s.mutex);
    // A code already present leaves both containers untouched, so `order` lists each key once.
    if (!s.answers.emplace(code, answer).second) return;
    s.order.push_back(code);
    if (s.order.size() > perShard_) {
        s.answers.erase(s.order.front());
        s.order.pop_front();
    }
}

}  // namespace kl::server
