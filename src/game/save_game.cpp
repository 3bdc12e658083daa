#include "game/save_game.h"

#include <memory>
#include <optional>
#include <string>

#include "game/app_events.h"
#include "game/game.h"
#include "game/install.h"
#include "game/router.h"
#include "game/screen_table.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/member_table.h"
#include "rules/saved_registry.h"

namespace kl {
namespace {

// `save1`: the open store. The service hands back the same store for the
// same name during a run, so nobody needs to keep a pointer to it.
KeyValueStore& save1(Game& game) { return game.services().saves.open(kSaveStoreName); }

// Whether the store holds a saved game: its `firsttime` is the number 2. A
// text "2" or a 2.5 is not the mark.
bool holdsSavedGame(const KeyValueStore& store) {
    const std::optional<Value> stored = store.get("firsttime");
    return stored && stored->isNumber() && stored->asReal() == 2.0;
}

// Stored values go through the same conversion as any write by name; one
// that does not fit its member leaves the default there. The log names the
// key only: values may be secrets.
void loadKey(Game& game, const SavedKey& key, const Value& stored) {
    if (writeMember(game.state(), *key.member, stored) == SetResult::Rejected)
        game.services().log.line("save store: stored " + key.name + " does not fit, default kept");
}

// What the writer knows between frames.
struct SaveGameModule {
    // What the credentials are known to hold: they are written only when the
    // password differs, since each write costs syncs of its own.
    std::optional<std::string> keptPassword;
    // The store as loaded held the password in clear; once it is moved out,
    // the backup generation must not keep it either.
    bool clearPasswordInStore = false;
    bool saveFailing = false;      // the last flush failed
    bool passwordFailing = false;  // the last write to the credentials failed
    // "loaddata" has read the store: before that a write would put the
    // defaults over the saved game.
    bool loaded = false;
};

// The password comes from the credentials when they hold one; a store
// written before the password moved there still has it as a plain key. An
// empty key says the password was moved out: with the credentials lost, the
// placeholder stays rather than an empty password.
void loadPassword(Game& game, const SavedKey& key, const KeyValueStore& store) {
    SaveGameModule& m = game.module<SaveGameModule>();
    if (const std::optional<std::string> secret = game.services().credentials.read(kPasswordCredential)) {
        game.state().passx = *secret;
        m.keptPassword = *secret;
        return;
    }
    const std::optional<Value> stored = store.get(key.name);
    if (!stored) return;
    if (stored->isText() && stored->text().empty()) {
        game.services().log.line("save game: the credentials hold no password, the placeholder stays");
        return;
    }
    loadKey(game, key, *stored);
}

// Whether the store's password key holds anything but "": a store from
// before the password moved to the credentials.
bool holdsClearPassword(const KeyValueStore& store) {
    for (const SavedKey& key : savedKeys()) {
        if (!key.secret) continue;
        const std::optional<Value> stored = store.get(key.name);
        if (stored && !(stored->isText() && stored->text().empty())) return true;
    }
    return false;
}

void copyStoredValues(Game& game, const KeyValueStore& store) {
    for (const SavedKey& key : savedKeys()) {
        if (key.secret) {
            loadPassword(game, key, store);
            continue;
        }
        if (key.rule == DefaultRule::None) continue;  // saveslot1 was taken as it is
        if (const std::optional<Value> stored = store.get(key.name)) loadKey(game, key, *stored);
    }
}

// The password goes to the credentials and its store key holds "". If the
// credentials cannot take it, the key keeps what it held rather than the
// password in clear; the next save tries again. Returns whether the key
// holds "".
bool writePassword(Game& game, const SavedKey& key, KeyValueStore& store) {
    SaveGameModule& m = game.module<SaveGameModule>();
    const std::string& passx = game.state().passx;
    if (m.keptPassword != passx) {
        if (!game.services().credentials.write(kPasswordCredential, passx)) {
            if (!m.passwordFailing)
                game.services().log.line("save game: the password could not be kept with the credentials");
            m.passwordFailing = true;
            return false;
        }
        if (m.passwordFailing) game.services().log.line("save game: the credentials keep the password again");
        m.passwordFailing = false;
        m.keptPassword = passx;
    }
    store.set(key.name, std::string());
    return true;
}

// "loaddata": the tap ripple, the store, the defaults, the saved game, then
// the title.
void loaddata(Game& game, Clip& main, const DefaultCharacters& chars) {
    registerTapRipple(game);
    KeyValueStore& store = save1(game);
    GameState& gs = game.state();

    // saveslot1 has no reader; it goes back to the store exactly as it came.
    const SavedKey& slotKey = savedKeys().front();
    gs.saveslot1 = store.get(slotKey.name).value_or(Value());
    SaveGameModule& m = game.module<SaveGameModule>();
    m.clearPasswordInStore = holdsClearPassword(store);
    m.loaded = true;

    applySavedDefaults(gs, chars,
                       [&game](const std::int64_t lo, const std::int64_t hi) { return game.randomBetween(lo, hi); });
    if (holdsSavedGame(store)) {
        copyStoredValues(game, store);
        game.services().log.line("data loaded");
    }
    main.gotoAndStop(labelOf(ScreenId::Title));
}

}  // namespace

void loopsave(Game& game) {
    GameState& gs = game.state();
    if (gs.savegame != 2 || gs.tutorial < 22) return;

    KeyValueStore& store = save1(game);
    SaveGameModule& m = game.module<SaveGameModule>();
    bool passwordMovedOut = false;
    for (const SavedKey& key : savedKeys()) {
        if (key.secret) {
            passwordMovedOut = writePassword(game, key, store);
            continue;
        }
        // A member that holds nothing (saveslot1 of a new store) stores nothing.
        Value value = readMember(gs, *key.member);
        if (!value.isEmpty()) store.set(key.name, std::move(value));
    }
    if (!store.flush()) {
        // Said once; the writer tries again on every frame.
        if (!m.saveFailing) game.services().log.line("save game failed, writing again every frame");
        m.saveFailing = true;
        return;
    }
    if (m.saveFailing) game.services().log.line("save game works again");
    m.saveFailing = false;
    // The previous generation, kept as the backup, still holds the password
    // in clear; a second flush makes the backup this clean one.
    if (passwordMovedOut && m.clearPasswordInStore && store.flush()) m.clearPasswordInStore = false;
    gs.savegame = 1;
    game.services().log.line("save game");
}

void attachLoopSave(Game& game) {
    game.stage().attach("loopsave", [&game] { loopsave(game); });
}

void markReset(Game& game) {
    KeyValueStore& store = save1(game);
    store.set("firsttime", 1);
    if (!store.flush()) game.services().log.line("save store: the reset mark could not be written");
}

void installSaveGame(Game& game) {
    game.installModule<SaveGameModule>();
    auto chars = std::make_shared<const DefaultCharacters>(loadDefaultCharacters(game.options().assetsDir));
    // Closing the application writes a pending save, through the same gate
    // as every other write.
    game.onClose.subscribe([&game] {
        if (game.module<SaveGameModule>().loaded) loopsave(game);
    });
    onScreenEntry(game, ScreenId::LoadData, [&game, chars](Clip& main, int) { loaddata(game, main, *chars); });
}

}  // namespace kl
