#pragma once
// Boots the real game headless on test services: a clock you advance and a
// pointer you move.
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/runtime/debug_log.h"
#include "platform/runtime/offline_services.h"
#include "rules/game_state.h"

namespace kl {

class GameHarness {
public:
    // `realHttp`, when given, stands in for the fake (the online tests reach
    // the real server through it).
    explicit GameHarness(OsKind os = OsKind::Desktop, std::uint32_t seed = 7, HttpClient* realHttp = nullptr);
    ~GameHarness();

    // The boot frame has run; nothing has ticked.
    Game& game() { return *game_; }
    GameState& gs() { return game_->state(); }
    Stage& stage() { return game_->stage(); }
    Clip& root() { return game_->stage().root(); }
    Clip& clip(const std::string& path);  // fails the test when missing
    bool exists(const std::string& path);

    void tick(int n = 1);
    // Ticks until the splash has handed over and the title shows (bounded).
    void skipSplash();
    void tap(const std::string& path);
    void press(const std::string& path);
    void release(const std::string& path);
    void tapAt(double x, double y);

    std::vector<std::string> sounds() { return audio.takeEvents(); }

    RecordingLog log;

private:
    OfflineServices offline_;

public:
    MemorySaveStore& saves = offline_.saves;
    MemoryCredentials& credentials = offline_.credentials;
    FakeHttp& http = offline_.http;
    RecordingAudio& audio = offline_.audio;
    FakeAdSdk& ads = offline_.ads;
    QueuedTextInput& text = offline_.text;
    RecordingBrowser& browser = offline_.browser;

private:
    static const Catalogue& catalogue();
    std::unique_ptr<Game> game_;
};

}  // namespace kl
