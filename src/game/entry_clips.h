#pragma once
// The clips a screen's loop touches, found once when the screen is entered
// rather than by name on every frame. They live while the main movie stays
// where the entry found them: leaving the frame destroys the screen's
// children, and coming back is a new entry, which finds them again.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/clip.h"

namespace kl {

class Game;

// Two ways to know the clips are still the entry's: `EntryClips` asks the
// router which entry is on show; `BoundClips` holds a weak pointer to one of
// the screen's clips, for a loop attached once whose entry binds anew.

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

// A screen's clips of its last entry, kept as a module on Game (the loop
// itself is attached once and stays). They live while the main movie stays
// on the screen's frames; `Clips::screen`, a weak pointer to one of them,
// tells when they are gone.
template <class Clips>
class BoundClips {
public:
    Clips& bind(Clip& main) { return clips_.emplace(main); }
    Clips* live() { return clips_ && !clips_->screen.expired() ? &*clips_ : nullptr; }

private:
    std::optional<Clips> clips_;
};

inline void show(Clip& field, const std::string_view text) {
    if (field.text != text) field.text = text;
}

// What a text (or a group of them) was last made from.
template <class From>
class MadeFrom {
public:
    // True, remembering `now`, when it differs from what was last made from.
    bool changed(const From& now) { return kl::changed(last_, now); }

private:
    std::optional<From> last_;
};

}  // namespace kl
