#pragma once
// Save stores held in memory, for tests: flushes can be made to fail, are
// counted, and a simulated restart drops whatever was not flushed.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services.h"

namespace kl {

// Values by key, in the order their keys were first set.
class OrderedValues {
public:
    using Entries = std::vector<std::pair<std::string, Value>>;

    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    const Entries& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    Entries entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// A store's document; the memory and file stores differ only in flush.
class ValueDocument : public KeyValueStore {
public:
    using Entries = OrderedValues::Entries;

    std::optional<Value> get(const std::string& key) const override;
    void set(const std::string& key, Value value) override { values_.set(key, std::move(value)); }
    std::vector<std::string> keys() const override;

    const Entries& entries() const { return values_.entries(); }
    void replaceAll(OrderedValues values) { values_ = std::move(values); }

private:
    OrderedValues values_;
};

class MemorySaveStore;

class MemoryKeyValueStore : public ValueDocument {
public:
    explicit MemoryKeyValueStore(MemorySaveStore& owner) : owner_(owner) {}
    bool flush() override;

    int flushes = 0;        // successful flushes of this store
    OrderedValues flushed;  // what the last successful flush kept

private:
    MemorySaveStore& owner_;
};

class MemorySaveStore : public SaveStoreService {
public:
    KeyValueStore& open(const std::string& name) override;

    // The open store of that name, or null when it was never opened.
    MemoryKeyValueStore* find(const std::string& name);
    // As if the program had stopped and started again: every store goes back
    // to what its last successful flush kept.
    void restart();

    bool failFlushes = false;  // every flush returns false and keeps nothing
    int flushes = 0;           // successful flushes of all stores
    int failedFlushes = 0;

private:
    std::map<std::string, std::unique_ptr<MemoryKeyValueStore>> stores_;
};

}  // namespace kl
