/*
 * Builds a strict, seeded game on offline services and drives it by ticks and pointer events.
 * Paths are looked up from the stage root, and taps go to stage coordinates, so whatever the game
 * finds at that point receives them, not necessarily the named clip.
 */
#include "game_harness.h"

#include <gtest/gtest.h>

#include "composition/game_installs.h"

namespace kl {

const Catalogue& GameHarness::catalogue() {
    // Loaded on first use and shared by every harness in the process.
    static const Catalogue c = Catalogue::loadDirectory(std::string(KL_TEST_ASSETS) + "/catalogue");
    return c;
}

GameHarness::GameHarness(OsKind kind, std::uint32_t seed, HttpClient* realHttp) : offline_(log, kind, realHttp) {
    GameOptions options;
    options.seed = seed;
    options.assetsDir = KL_TEST_ASSETS;
    options.strict = true;
    game_ = std::make_unique<Game>(catalogue(), offline_.services, options);
    game_->start(kl::gameInstalls());
}

GameHarness::~GameHarness() = default;

Clip& GameHarness::clip(const std::string& path) {
    Clip* c = path == "/" ? &root() : root().tryFind(path);
    if (!c) {
        // Records a failure without stopping the test; the root keeps the returned reference
        // valid, so a tap then lands on its centre.
        ADD_FAILURE() << "no clip at " << path;
        return root();
    }
    return *c;
}

bool GameHarness::exists(const std::string& path) { return root().tryFind(path) != nullptr; }

void GameHarness::tick(int n) {
    for (int i = 0; i < n; ++i) game_->tick();
}

void GameHarness::skipSplash() {
    for (int i = 0; i < 400 && gs().mapx != 2; ++i) game_->tick();
}

namespace {
std::pair<double, double> centre(Clip& c) {
    const Box b = c.stageBox();
    return {b.x + b.w / 2, b.y + b.h / 2};
}
}  // namespace

void GameHarness::tap(const std::string& path) {
    // Measured once, so down and up share a point even if the press moves the clip.
    const auto [x, y] = centre(clip(path));
    game_->pointerDown(x, y);
    game_->pointerUp(x, y);
}

void GameHarness::press(const std::string& path) {
    const auto [x, y] = centre(clip(path));
    game_->pointerDown(x, y);
}

void GameHarness::release(const std::string& path) {
    const auto [x, y] = centre(clip(path));
    game_->pointerUp(x, y);
}

void GameHarness::tapAt(double x, double y) {
    game_->pointerDown(x, y);
    game_->pointerUp(x, y);
}

}  // namespace kl
