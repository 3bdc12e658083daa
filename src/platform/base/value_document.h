#pragma once
// A store's values in memory, in the order their keys were first set: the
// document that the file store and the test store both keep.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/value.h"

namespace kl {

// A saved game's store: typed values by key, written out by flush.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<Value> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, Value value) = 0;
    virtual std::vector<std::string> keys() const = 0;  // in the order they were first set
    virtual bool flush() = 0;                           // false when nothing reached the disk
};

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

}  // namespace kl
