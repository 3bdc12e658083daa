/*
 * Builds the ordered list of saved keys once, ties each to its GameState member and gives the
 * defaults. The builder appends the keys in sequence, and the registry then indexes them by name
 * and checks that the first key alone stays out of the transfer. Lookups, the transfer view and
 * the defaults all read that one constant list, so its order is the order of writing everywhere.
 */
#include "rules/saved_registry.h"

#include <stdexcept>
#include <unordered_map>

#include "build_settings.h"

namespace kl {
namespace {

class Builder {
public:
    std::vector<SavedKey> keys;

    void add(const std::string& name, DefaultRule rule, Value fixed = {}) {
        const MemberInfo* m = findMember(name);
        // A misspelt name stops the build of the list here, so code that uses a key may follow its
        // member pointer without a null test.
        if (!m) throw std::logic_error("saved key without a member: " + name);
        keys.push_back({name, m->kind, m, rule, std::move(fixed)});
    }
    void fixed(const std::string& name, Value v) { add(name, DefaultRule::Fixed, std::move(v)); }
    void run(const std::string& prefix, const int from, const int to, const Value& v) {
        for (int i = from; i <= to; ++i) fixed(prefix + std::to_string(i), v);
    }
};

std::vector<SavedKey> build() {
    Builder b;
    b.add("saveslot1", DefaultRule::None);
    // Flags are set on the key just added, so such a line must directly follow its add.
    b.keys.back().transferred = false;
    b.fixed("firsttime", 1);
    b.add("accountx", DefaultRule::AccountNumber);
    b.add("passx", DefaultRule::Password);
    b.keys.back().secret = true;
    b.fixed("slot", 1);
    b.fixed("studiobg", 1);
    b.run("studioslot", 1, 6, 0);
    b.fixed("studioscene", 1);
    b.fixed("poseon", 1);
    b.fixed("posehide", 1);
    b.fixed("studioamount", 1);
    b.run("charflip", 1, 6, 1);
    b.run("totalpulls", 1, 6, 0);
    b.fixed("totalwins", 0);
    b.fixed("totalloses", 0);
    b.fixed("namedisplay", 1);
    b.fixed("chatdisplay", 1);
    const int bubbles[6] = {1, 1, 2, 3, 10, 3};
    for (int i = 0; i < 6; ++i) b.fixed("chatbubble" + std::to_string(i + 1), bubbles[i]);
    const char* texts[6] = {
        "Hi!", "Wow...", "Hey everyone!", "You're looking good today~", "Let's battle!", "Please notice me..."};
    for (int i = 0; i < 6; ++i) b.fixed("chattext" + std::to_string(i + 1), texts[i]);
    b.run("arena", 1, 4, 1);
    b.fixed("xp", 0);
    b.fixed("qualityset", 2);
    b.fixed("mutemusic", 1);
    b.fixed("mutesfx", 1);
    b.fixed("lag", 1);
    b.fixed("claimarena", 1);
    b.fixed("tutorial", 1);
    // Slot by slot: all attributes of character 1 come before the first of character 2.
    for (std::int64_t s = 1; s <= kSlotCount; ++s)
        for (const SlotAttribute& a : slotAttributes()) {
            b.add(std::string(a.name) + std::to_string(s), DefaultRule::Character);
            b.keys.back().slot = s;
            b.keys.back().attribute = a.attr;
        }
    b.run("o", 1, 3, 0);
    b.run("o", 13, 19, 1);
    b.fixed("o21", 1);
    b.run("o", 22, 25, 0);
    b.run("o", 26, 30, 1);
    b.run("c", 1, 10, 0);
    // A count of -1 marks a pet not owned, so a new game starts with pets 1 to 10.
    b.run("c", 11, 120, -1);
    b.run("xp", 1, 120, 0);
    // A member of a local object is not moved implicitly on return; without the move the whole
    // vector would be copied.
    return std::move(b.keys);
}

struct Registry {
    std::vector<SavedKey> keys = build();
    // The views point into the names held by keys, so keys must neither grow nor be reordered once
    // this is filled. It also has to be declared after keys, which is initialised first.
    std::unordered_map<std::string_view, std::size_t> byName;
    Registry() {
        for (std::size_t i = 0; i < keys.size(); ++i) byName.emplace(keys[i].name, i);
        // The transfer set is the list less its first key; keep it that way.
        if (keys.empty() || keys.front().transferred) throw std::logic_error("saveslot1 must lead");
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (!keys[i].transferred) throw std::logic_error("only saveslot1 stays local");
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

}  // namespace

const std::vector<SavedKey>& savedKeys() { return registry().keys; }

// Dropping one element is right only because the Registry constructor has checked that the
// untransferred key leads.
std::span<const SavedKey> transferKeys() { return std::span<const SavedKey>(registry().keys).subspan(1); }

const SavedKey* findSavedKey(const std::string_view name) {
    const auto& r = registry();
    const auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &r.keys[it->second];
}

Value savedDefault(const SavedKey& key, const DefaultCharacters& chars, const RandomRange& random) {
    switch (key.rule) {
        case DefaultRule::None:
            return {};
        case DefaultRule::Fixed:
            return key.fixed;
        case DefaultRule::AccountNumber:
            // Each call draws again, so asking twice for this default gives two different numbers.
            return random(100000000, 999999998);
        case DefaultRule::Password:
            return std::string(settings::passwordPlaceholder);
        case DefaultRule::Character: {
            const CharacterSlot& c = chars[static_cast<std::size_t>(key.slot - 1)];
            const SlotAttribute& a = slotAttribute(key.attribute);
            // An attribute without a field pointer is the name, the one text among them; the
            // others are read through the pointer.
            if (!a.field) return c.namex;
            return c.*a.field;
        }
    }
    return {};
}

void applySavedDefaults(GameState& gs, const DefaultCharacters& chars, const RandomRange& random) {
    // Keys with no default are skipped rather than written, since savedDefault would hand back an
    // empty value and overwrite what the member holds.
    for (const SavedKey& key : savedKeys())
        if (key.rule != DefaultRule::None) writeMember(gs, *key.member, savedDefault(key, chars, random));
}

}  // namespace kl
