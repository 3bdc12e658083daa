#pragma once
// The clips a screen's loop touches, found once when the screen is entered
// rather than by name on every frame. They live while the main movie stays
// where the entry found them: leaving the frame destroys the screen's
// children, and coming back is a new entry, which finds them again.
#include <cstdint>
#include <optional>
#include <utility>

namespace kl {

class Game;

// Which entry is on show: the router counts arrivals (`arriveAt`); the main
// movie's frame and `mapx` catch one reached or set without an arrival.
struct EntryStamp {
    std::uint64_t arrival = 0;
    int frame = 0;
    std::int64_t mapx = 0;
    bool operator==(const EntryStamp&) const = default;
};
EntryStamp entryOnShow(Game& game);

// `Clips` is a struct of references (or of anything found in the clips),
// made by a function the caller gives.
template <class Clips>
class EntryClips {
public:
    // Finds the clips for the entry on show; an entry calls this.
    template <class Find>
    Clips& bind(Game& game, Find&& find) {
        clips_.reset();
        clips_.emplace(std::forward<Find>(find)());
        stamp_ = entryOnShow(game);
        return *clips_;
    }
    // The clips of the entry on show, found first if this entry has none yet.
    template <class Find>
    Clips& get(Game& game, Find&& find) {
        if (!clips_ || !(stamp_ == entryOnShow(game))) return bind(game, std::forward<Find>(find));
        return *clips_;
    }

private:
    std::optional<Clips> clips_;
    EntryStamp stamp_;
};

// A value shown in a clip: true once for each new value, so the text or frame
// is made again only when what it shows has changed.
template <class V>
bool changed(std::optional<V>& shown, const V& now) {
    if (shown && *shown == now) return false;
    shown = now;
    return true;
}

}  // namespace kl
