#pragma once
// Builds the services and the game for one of the front ends.
#include <memory>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "platform/runtime/catalogue.h"
#include "platform/runtime/services.h"

namespace kl {

namespace durable {
class DirectoryLock;
}
class RecordingAudio;
class FakeAdSdk;
class QueuedTextInput;
class CurlHttp;

struct HostOptions {
    bool headless = true;
    OsKind os = OsKind::Desktop;
    std::string dataDir;    // "" = the user's data directory
    std::string assetsDir;  // "" = found next to the executable or in the source tree
    bool debug = false;
    std::uint32_t seed = 0;
    bool strict = false;
};

// Another game holds the data directory; nothing of it was touched.
class DataDirectoryInUse : public std::runtime_error {
public:
    explicit DataDirectoryInUse(const std::string& directory)
        : std::runtime_error("the game is already running with the data in " + directory), directory(directory) {}
    std::string directory;
};

class Host {
public:
    // Holds the data directory for the whole run; throws DataDirectoryInUse
    // when another game holds it.
    explicit Host(const HostOptions& options);
    ~Host();

    Game& game() { return *game_; }
    Services& services() { return *services_; }
    const Catalogue& catalogue() const { return catalogue_; }
    // Only in the headless host: what the runner drives and reads.
    RecordingAudio* recordingAudio() { return recording_; }
    FakeAdSdk& ads() { return *ads_; }
    QueuedTextInput& textInput() { return *text_; }
    // Whether an HTTP exchange is still under way.
    bool networkBusy() const;

private:
    Catalogue catalogue_;
    std::unique_ptr<DebugLog> log_;
    std::unique_ptr<durable::DirectoryLock> lock_;  // before the services, so released after them
    std::unique_ptr<SaveStoreService> saves_;
    std::unique_ptr<CredentialStore> credentials_;
    std::unique_ptr<HttpClient> http_;
    CurlHttp* curl_ = nullptr;
    std::unique_ptr<AudioService> audio_;
    RecordingAudio* recording_ = nullptr;
    std::unique_ptr<FakeAdSdk> ads_;
    std::unique_ptr<QueuedTextInput> text_;
    std::unique_ptr<OsQuery> os_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Game> game_;
};

// What a front end hands the loop it shares with the other: the ticks it owes
// now, and whether its picture must be drawn again without one.
struct Turn {
    long long ticks = 0;
    bool repaint = false;  // exposed or resized
    bool done = false;     // nothing more comes: the run ends with `status`
    int status = 0;
};

// The window's events or a script's lines.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Hands the game what happened since the last turn.
    virtual Turn next(Game& game) = 0;
    virtual void ticked(Game&) {}
    // Only after a tick ran or on a repaint.
    virtual void draw(Game&) {}
    // Until the next turn is due.
    virtual void wait(Game&) {}
};

// Events, then the owed ticks, then a drawing, until the game asks to close
// or the source ends; returns the process status.
int runFrontEnd(Game& game, EventSource& source);

}  // namespace kl
