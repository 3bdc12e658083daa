#pragma once
// Builds the services and the game for one of the front ends.
#include <memory>
#include <string>

#include "platform/catalogue.h"
#include "platform/services.h"
#include "shell/game.h"

namespace kl {

class RecordingAudio;
class FakeAdSdk;
class QueuedTextInput;

struct HostOptions {
    bool headless = true;
    OsKind os = OsKind::Desktop;
    std::string dataDir;    // "" = the user's data directory
    std::string assetsDir;  // "" = found next to the executable or in the source tree
    bool debug = false;
    std::uint32_t seed = 0;
    bool strict = false;
};

class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();

    Game& game() { return *game_; }
    Services& services() { return *services_; }
    const Catalogue& catalogue() const { return catalogue_; }
    // Only in the headless host: what the runner drives and reads.
    RecordingAudio* recordingAudio() { return recording_; }
    FakeAdSdk& ads() { return *ads_; }
    QueuedTextInput& textInput() { return *text_; }

private:
    Catalogue catalogue_;
    std::unique_ptr<DebugLog> log_;
    std::unique_ptr<SaveStoreService> saves_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AudioService> audio_;
    RecordingAudio* recording_ = nullptr;
    std::unique_ptr<FakeAdSdk> ads_;
    std::unique_ptr<QueuedTextInput> text_;
    std::unique_ptr<OsQuery> os_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Game> game_;
};

}  // namespace kl
