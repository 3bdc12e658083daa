#pragma once
// The profile's name field takes what the player types. The typed name
// lives in the field alone until it is stored; the text input feeds the
// field only while it is bound to it, and a field that is gone takes nothing.
#include <memory>
#include <string>
#include <string_view>

#include "game/typed_text.h"

namespace kl {

class Clip;
class TextInputService;

// Working state on Game: the one field the text input feeds. The services
// outlive the game, so the listener is taken back when this goes.
class NameEntry {
public:
    NameEntry() = default;
    NameEntry(const NameEntry&) = delete;
    NameEntry& operator=(const NameEntry&) = delete;
    ~NameEntry() { release(); }

    // The field takes the typing from now on.
    void bind(TextInputService& input, Clip& field);
    // Nothing takes the typing any more.
    void release();
    bool bound() const { return !field_.expired(); }

private:
    void typed(const std::string& text);

    TextInputService* input_ = nullptr;
    std::weak_ptr<Clip> field_;
};

}  // namespace kl
