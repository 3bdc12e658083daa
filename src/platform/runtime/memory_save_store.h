#pragma once
// Save stores held in memory, for tests: flushes can be made to fail, are
// counted, and a simulated restart drops whatever was not flushed.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/value_document.h"
#include "platform/runtime/services.h"

namespace kl {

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
