/*
 * Builds a Game with seed 1 over in-memory, fake and recording services, then ticks it until mapx
 * reads 2.
 */
#pragma once
// The real game on test services, booted to the title, for the benchmarks.
#include <memory>

#include "platform/browser.h"
#include "platform/credentials.h"
#include "platform/curl_http.h"
#include "platform/debug_log.h"
#include "platform/fakes.h"
#include "platform/memory_save_store.h"
#include "platform/recording_audio.h"
#include "shell/game.h"
#include "shell/game_state.h"

namespace kl::bench {

struct GameFixture {
    RecordingLog log;
    MemorySaveStore saves;
    MemoryCredentials credentials;
    FakeHttp http;
    RecordingAudio audio;
    FakeAdSdk ads;
    QueuedTextInput text;
    FixedOs os{OsKind::Desktop};
    RecordingBrowser browser;
    Catalogue catalogue = Catalogue::loadDirectory(Catalogue::defaultDirectory() + "/catalogue");
    // Members initialise in declaration order, so everything passed here must stay declared above.
    Services services{saves, credentials, http, audio, ads, text, os, browser, log};
    // Stays last so that it is destroyed first, while the catalogue and services it was built from
    // still exist.
    std::unique_ptr<Game> game;

    GameFixture() {
        GameOptions options;
        options.seed = 1;
        options.assetsDir = Catalogue::defaultDirectory();
        game = std::make_unique<Game>(catalogue, services, options);
        game->start();
        // Gives up after 120 ticks, five seconds of play at 24 frames a second.
        for (int i = 0; i < 120 && game->state().mapx != 2; ++i) game->tick();
    }
};

// One frame at 24 frames a second.
inline constexpr double kFrameSeconds = 1.0 / 24;

}  // namespace kl::bench
