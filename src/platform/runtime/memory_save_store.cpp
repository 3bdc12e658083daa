/*
 * Keeps each named store in memory beside a copy from its last successful flush, which a restart
 * puts back.
 */
#include "platform/runtime/memory_save_store.h"

namespace kl {

bool MemoryKeyValueStore::flush() {
    if (owner_.failFlushes) {
        ++owner_.failedFlushes;
        return false;
    }
    // Starts from empty, so a key no longer among the entries does not linger in the copy.
    flushed = OrderedValues();
    for (const auto& [key, value] : entries()) flushed.set(key, value);
    ++flushes;
    ++owner_.flushes;
    return true;
}

KeyValueStore& MemorySaveStore::open(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<MemoryKeyValueStore>(*this);
    return *slot;
}

MemoryKeyValueStore* MemorySaveStore::find(const std::string& name) {
    const auto it = stores_.find(name);
    return it == stores_.end() ? nullptr : it->second.get();
}

void MemorySaveStore::restart() {
    // The store objects stay, so references from open remain valid.
    for (auto& [name, store] : stores_) store->replaceAll(store->flushed);
}

}  // namespace kl
