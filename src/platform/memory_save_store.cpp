/*
 * Keeps save stores in memory as an insertion-ordered list with a hash index from key to position,
 * and models the disk as a second copy, `flushed`, that flush fills and restart copies back.
 */
#include "memory_save_store.h"

namespace kl {

const Value* OrderedValues::find(const std::string& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void OrderedValues::set(const std::string& key, Value value) {
    const auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The index takes the size before the append, which is the position the new entry gets.
    // Entries are never removed singly, so stored positions stay right.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

std::optional<Value> ValueDocument::get(const std::string& key) const {
    const Value* v = values_.find(key);
    if (!v) return std::nullopt;
    return *v;
}

std::vector<std::string> ValueDocument::keys() const {
    std::vector<std::string> out;
    out.reserve(entries().size());
    for (const auto& [key, value] : entries()) out.push_back(key);
    return out;
}

bool MemoryKeyValueStore::flush() {
    if (owner_.failFlushes) {
        ++owner_.failedFlushes;
        return false;
    }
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
    // `flushed` is copied, not moved, so a second restart works too; a store that was never
    // flushed becomes empty.
    for (auto& [name, store] : stores_) store->replaceAll(store->flushed);
}

}  // namespace kl
