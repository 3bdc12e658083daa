// Store documents as a damaged or hostile file would hold them: the parser,
// then the game's "loaddata" over whatever it kept, then a write of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "composition/game_installs.h"
#include "game/game.h"
#include "game/save_game.h"
#include "platform/runtime/catalogue.h"
#include "platform/runtime/offline_services.h"
#include "platform/services/file_save_store.h"
#include "rules/game_state.h"

namespace {

class QuietLog : public kl::DebugLog {
public:
    void line(const std::string&) override {}
};

// One booted game for every input: booting is what takes the time.
struct World {
    World() : catalogue(kl::Catalogue::loadDirectory(std::string(KL_FUZZ_ASSETS) + "/catalogue")), offline(log) {
        kl::GameOptions options;
        options.seed = 1;
        options.assetsDir = KL_FUZZ_ASSETS;
        game = std::make_unique<kl::Game>(catalogue, offline.services, options);
        game->start(kl::gameInstalls());
        // Past the splash, so "loaddata" has run once and the writer is attached.
        for (int i = 0; i < 400 && game->state().mapx != 2; ++i) game->tick();
    }

    const kl::Catalogue catalogue;
    QuietLog log;
    kl::OfflineServices offline;
    std::unique_ptr<kl::Game> game;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* const world = new World();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    kl::ParsedStore parsed;
    if (!kl::parseStoreDocument(bytes, parsed)) return 0;

    // What the parser kept must write out as a document it reads again.
    kl::FileKeyValueStore written("fuzz", "/nonexistent/fuzz.json", "/nonexistent", world->log);
    written.replaceAll(parsed.values);
    kl::ParsedStore again;
    if (!kl::parseStoreDocument(written.serialize(), again)) __builtin_trap();

    world->offline.saves.open(kl::kSaveStoreName);
    world->offline.saves.find(kl::kSaveStoreName)->replaceAll(std::move(parsed.values));
    world->game->stage().root().gotoAndStop("loaddata");
    // And the game saves what it loaded.
    world->game->state().tutorial = 22;
    world->game->state().savegame = 2;
    kl::loopsave(*world->game);
    return 0;
}
