/*
 * Ties the stage, the game state and the services together: front-end calls go to the stage or to
 * the handlers that the installs subscribed. Key, activation and deactivation events are dropped
 * until start() has run the installs. Members are read and written by name through the member
 * table.
 */
#include "game/game.h"

#include <chrono>
#include <stdexcept>

#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "rules/member_table.h"

namespace kl {

// Members are initialised in the order the class declares them, so the seed is read from options_
// after the move, not from the emptied parameter.
Game::Game(const Catalogue& catalogue, Services& services, GameOptions options)
    : catalogue_(catalogue),
      services_(services),
      options_(std::move(options)),
      stage_(catalogue, services.log),
      state_(std::make_unique<GameState>()),
      random_(options_.seed ? options_.seed
                            : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    stage_.strict = options_.strict;
}

Game::~Game() = default;

void Game::start(const std::span<const GameInstall> installs) {
    for (const GameInstall install : installs) install(*this);
    started_ = true;
    stage_.start();
}

void Game::tick() {
    // Polled before the stage ticks, so an answer handled here is already in place for this tick's
    // scripts.
    services_.http.poll();
    services_.ads.tick();
    stage_.tick();
}

void Game::pointerDown(double x, double y) { stage_.pointerDown(x, y); }
void Game::pointerUp(double x, double y) { stage_.pointerUp(x, y); }

void Game::keyDown(DeviceKey key) {
    if (started_) onKey.run(key, true);
}
void Game::keyUp(DeviceKey key) {
    if (started_) onKey.run(key, false);
}
void Game::activate() {
    if (started_) onActivate.run();
}
void Game::deactivate() {
    if (started_) onDeactivate.run();
}
void Game::closeApplication() {
    if (started_) onClose.run();
    // Set after the close handlers have run, and also when the game never started.
    stage_.requests.exit = true;
}

std::optional<Value> Game::get(const std::string& name) const { return getMember(*state_, name); }

std::string Game::set(const std::string& name, const Value& value) {
    switch (setMember(*state_, name, value)) {
        case SetResult::Ok:
            return {};
        case SetResult::NotFound:
            return "no member '" + name + "'";
        case SetResult::Rejected:
            break;
    }
    return "'" + value.asText() + "' does not fit member '" + name + "'";
}

std::int64_t Game::randomBetween(std::int64_t lo, std::int64_t hi) {
    // The distribution needs lo <= hi, so an empty range gives lo: (5, 3) returns 5.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
}

void Game::missingModule(const std::type_info& type) {
    const std::string what = std::string("no module ") + type.name() + " was installed";
    if (stage_.strict) throw std::logic_error(what);
    services_.log.line(what + ", made on first use");
}

void Game::setSound(std::unique_ptr<SoundBank> bank) { sound_ = std::move(bank); }

}  // namespace kl
