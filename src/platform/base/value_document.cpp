/*
 * Keeps values in a vector for their order and a map from key to vector position for lookup. The
 * two must change together, and entries are never removed one by one, so a position stays right.
 */
#include "platform/base/value_document.h"

namespace kl {

// The pointer is good only until a new key is added, since the vector may then move its entries.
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

}  // namespace kl
