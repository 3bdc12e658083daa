#pragma once
// A cache of drawn pictures bounded by count and by pixels, dropping the
// least recently used to make room. Entries own their textures, so dropping
// one frees it. A failed drawing is kept too (an entry without a texture),
// so it is not tried again on every frame.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace kl::render {

template <class Key, class Entry, class Hash = std::hash<Key>>
class TextureLru {
public:
    TextureLru(const std::size_t most, const long long mostPixels) : most_(most), mostPixels_(mostPixels) {}

    // The entry, now the most recently used; null when there is none.
    Entry* find(const Key& key) {
        const auto it = slots_.find(key);
        if (it == slots_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second.place);
        return &it->second.entry;
    }

    Entry& keep(const Key& key, Entry made, const long long pixels) {
        while (!order_.empty() && (slots_.size() >= most_ || pixels_ + pixels > mostPixels_)) {
            const auto old = slots_.find(order_.back());
            pixels_ -= old->second.pixels;
            slots_.erase(old);
            order_.pop_back();
        }
        order_.push_front(key);
        pixels_ += pixels;
        auto& slot = slots_.insert_or_assign(key, Slot{std::move(made), pixels, order_.begin()}).first->second;
        return slot.entry;
    }

    std::size_t size() const { return slots_.size(); }
    long long pixels() const { return pixels_; }

private:
    struct Slot {
        Entry entry;
        long long pixels;
        typename std::list<Key>::iterator place;
    };
    std::size_t most_;
    long long mostPixels_;
    std::list<Key> order_;  // most recently used first
    std::unordered_map<Key, Slot, Hash> slots_;
    long long pixels_ = 0;
};

}  // namespace kl::render
