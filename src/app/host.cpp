/*
 * Builds the services and the game on top of them, and runs the loop both front ends share. The
 * Host constructor takes the data directory's lock before it creates the stores that use the
 * directory, then picks recording or real services by options.headless, and creates the game last.
 * runFrontEnd then alternates between the source's events and the game's ticks until one of them
 * ends the run.
 */
#include "app/host.h"

#include <cstdlib>

#include "platform/runtime/debug_log.h"
#include "platform/runtime/fakes.h"
#include "platform/runtime/recording_audio.h"
#include "platform/services/browser.h"
#include "platform/services/credentials.h"
#include "platform/services/curl_http.h"
#include "platform/services/durable_file.h"
#include "platform/services/file_save_store.h"
#include "platform/services/sdl_audio.h"
#include "rules/protocol.h"

namespace kl {
namespace {

// The online hosts a player or a test points the game at.
protocol::Hosts hostsFromEnvironment() {
    // An unset variable and an empty one give the same result; getenv's null must not reach
    // std::string.
    const auto fromEnv = [](const std::string& name) {
        const char* v = std::getenv(name.c_str());
        return v ? std::string(v) : std::string();
    };
    protocol::Hosts hosts{
        fromEnv("KIRALOOM_MAKER_HOST"), fromEnv("KIRALOOM_EXPORT_HOST"), fromEnv("KIRALOOM_NEWS_URL"), {}};
    // The variables count from 1 and the array from 0: the link numbered 1 goes into slot 0.
    for (int n = 1; n <= protocol::communityLinkCount; ++n)
        hosts.communityLinks[static_cast<std::size_t>(n - 1)] = fromEnv("KIRALOOM_COMMUNITY_LINK" + std::to_string(n));
    return hosts;
}

}  // namespace

Host::Host(const HostOptions& options)
    : catalogue_(Catalogue::loadDirectory(
          (options.assetsDir.empty() ? Catalogue::defaultDirectory() : options.assetsDir) + "/catalogue")) {
    // Comes first because the lock's failure and several services below write to it.
    log_ = std::make_unique<StderrLog>(options.debug);
    protocol::setHosts(hostsFromEnvironment());
    const std::string dataDir = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    // Two games on one directory would overwrite each other's generations.
    lock_ = std::make_unique<durable::DirectoryLock>();
    std::string error;
    switch (lock_->acquire(dataDir, "kiraloom.lock", error)) {
        case durable::DirectoryLock::Result::Held:
            break;
        case durable::DirectoryLock::Result::Busy:
            // Thrown before any store is created. The destructor does not run for a half-built
            // Host, but the members made so far are still released.
            throw DataDirectoryInUse(dataDir);
        case durable::DirectoryLock::Result::Failed:
            log_->line("data directory: " + error + "; running without the lock");
            break;
    }
    saves_ = std::make_unique<FileSaveStore>(dataDir, *log_);
    if (options.headless) {
        // Headless runs stay off the desktop's keyring so that they repeat exactly.
        credentials_ = std::make_unique<FileCredentials>(dataDir, *log_);
        auto audio = std::make_unique<RecordingAudio>();
        // The plain pointer is taken before the move empties `audio`. audio_ owns the object, so
        // recording_ is valid as long as the Host; curl_ below works the same way.
        recording_ = audio.get();
        audio_ = std::move(audio);
        browser_ = std::make_unique<RecordingBrowser>();
    } else {
        credentials_ = std::make_unique<AutoCredentials>(dataDir, *log_);
        audio_ = std::make_unique<SdlAudio>(log_.get());
        browser_ = std::make_unique<XdgBrowser>(*log_);
    }
    auto curl = std::make_unique<CurlHttp>(*log_);
    curl_ = curl.get();
    http_ = std::move(curl);
    ads_ = std::make_unique<FakeAdSdk>();
    text_ = std::make_unique<QueuedTextInput>();
    os_ = std::make_unique<FixedOs>(options.os);
    // Dereferences every service, so all of them must exist by this point.
    services_ = std::make_unique<Services>(
        Services{*saves_, *credentials_, *http_, *audio_, *ads_, *text_, *os_, *browser_, *log_});
    GameOptions go;
    go.seed = options.seed;
    go.assetsDir = options.assetsDir.empty() ? Catalogue::defaultDirectory() : options.assetsDir;
    go.strict = options.strict;
#ifndef NDEBUG
    go.strict = true;  // in debug builds a clip the code asks for and the catalogue lacks is an error
#endif
    game_ = std::make_unique<Game>(catalogue_, *services_, go);
}

// Defined here, where the types the header only declares are complete, as unique_ptr needs to
// delete them.
Host::~Host() = default;

bool Host::networkBusy() const { return curl_ && curl_->pending() > 0; }

int runFrontEnd(Game& game, EventSource& source) {
    const DisplayRequests& requests = game.stage().requests;
    while (!requests.exit) {
        const Turn turn = source.next(game);
        if (turn.done) return turn.status;
        bool ticked = false;
        // The exit request is checked before each tick: if the third of 1000 asks to close, the
        // other 997 do not run.
        for (long long i = 0; i < turn.ticks && !requests.exit; ++i) {
            game.tick();
            source.ticked(game);
            ticked = true;
        }
        if (requests.exit) break;
        // One drawing per turn however many ticks ran, and none after an exit request.
        if (ticked || turn.repaint) source.draw(game);
        source.wait(game);
    }
    return 0;
}

}  // namespace kl
