#pragma once
// The one object that owns the game: its state, the stage and the services.
// Front ends include this header only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/value.h"
#include "platform/runtime/catalogue.h"
#include "platform/runtime/services.h"
#include "platform/runtime/stage.h"

namespace kl {

struct GameState;
class SoundBank;

enum class DeviceKey { Back, Menu, Other };

// Handlers of one application event, run in the order they subscribed,
// which is the order of the installs.
template <class... Args>
class Subscribers {
public:
    using Handler = std::function<void(Args...)>;
    void subscribe(Handler fn) { list_.push_back(std::move(fn)); }
    void run(Args... args) const {
        // By index: a handler may subscribe another, which runs this time too.
        for (std::size_t i = 0; i < list_.size(); ++i) list_[i](args...);
    }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<Handler> list_;
};

class Game;
// One part of the game registering its scripts, panels and working state.
using GameInstall = void (*)(Game&);

struct GameOptions {
    std::uint32_t seed = 0;  // 0: from the clock
    std::string assetsDir;   // where assets/ lives
    bool strict = false;     // missing clips are errors (tests)
};

class Game {
public:
    Game(const Catalogue& catalogue, Services& services, GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs the installs in their order, then shows the boot frame.
    void start(std::span<const GameInstall> installs);
    // One tick: the services' answers, then the stage's tick.
    void tick();

    // Events from the front ends, delivered between ticks; before start()
    // there is no game on show to take them.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void keyDown(DeviceKey key);
    void keyUp(DeviceKey key);
    void activate();
    void deactivate();
    // The window closes or the player quits: a pending save is written first.
    void closeApplication();

    // Members by name, for the runner and the tests.
    std::optional<Value> get(const std::string& name) const;
    std::string set(const std::string& name, const Value& value);  // "" or what was wrong

    Stage& stage() { return stage_; }
    // The main movie, whose frames are the screens.
    Clip& mainMovie() { return stage_.root(); }
    GameState& state() { return *state_; }
    const GameState& state() const { return *state_; }
    Services& services() { return services_; }
    SoundBank& sound() { return *sound_; }
    std::mt19937& random() { return random_; }
    // A whole number from lo to hi, both included.
    std::int64_t randomBetween(std::int64_t lo, std::int64_t hi);
    const GameOptions& options() const { return options_; }

    // What the application events run, subscribed by the installs.
    Subscribers<> onActivate, onDeactivate, onClose;
    Subscribers<DeviceKey, bool /*down*/> onKey;

    void setSound(std::unique_ptr<SoundBank> bank);

    // Each subsystem's own working state (a panel's working copy, a reveal in
    // progress, an exchange in flight) lives here, one object per type, made
    // by the subsystem's install and found by type afterwards.
    template <class T>
    T& installModule() {
        auto& slot = modules_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }
    // The state a subsystem installed. A missing one is a programming error:
    // it throws when strict (tests), and is otherwise logged once and made on
    // the spot rather than crash a player's game.
    template <class T>
    T& module() {
        if (const auto it = modules_.find(std::type_index(typeid(T))); it != modules_.end())
            return *static_cast<T*>(it->second.get());
        missingModule(typeid(T));
        return installModule<T>();
    }

private:
    void missingModule(const std::type_info& type);

    const Catalogue& catalogue_;
    Services& services_;
    GameOptions options_;
    Stage stage_;
    std::unique_ptr<GameState> state_;
    std::unique_ptr<SoundBank> sound_;
    std::mt19937 random_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> modules_;
    bool started_ = false;
};

}  // namespace kl
