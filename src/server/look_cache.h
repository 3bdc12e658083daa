#pragma once
// The answers of recent imports, kept in memory: a look never changes once
// stored (a code is never reused) and is never removed, so an answer stays
// true, even with another server on the same file. Sharded, so readers on
// many threads seldom meet on a lock; the oldest go first past the bound.
#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kl::server {

class LookCache {
public:
    explicit LookCache(std::size_t capacity = 16384);

    std::optional<std::string> find(std::int64_t code) const;
    void put(std::int64_t code, const std::string& answer);

private:
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::int64_t, std::string> answers;
        std::deque<std::int64_t> order;  // oldest first
    };
    Shard& shardOf(std::int64_t code) const;

    std::size_t perShard_;
    mutable std::array<Shard, 16> shards_;
};

}  // namespace kl::server
