/*
 * Checks how a game hands out modules and how it delivers application events. The module tests use
 * one counter type as a probe: its count shows whether a lookup returned the same object or a
 * fresh one. The event test builds a game directly, and its subscribers append to a shared list
 * whose final order is compared.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/offline_services.h"
#include "support/game_harness.h"

namespace kl {
namespace {

struct NeverInstalled {
    int uses = 0;
};

TEST(GameModules, AMissingModuleThrowsWhenStrictAndIsMadeOnceAndLoggedOnceOtherwise) {
    GameHarness h;
    EXPECT_THROW(h.game().module<NeverInstalled>(), std::logic_error);

    h.stage().strict = false;
    // Counted from here because the harness may already have logged lines.
    const std::size_t before = h.log.lines.size();
    h.game().module<NeverInstalled>().uses += 1;
    h.game().module<NeverInstalled>().uses += 1;
    // Two increments through separate lookups add up to 2 only if each returned the same object; a
    // fresh one per call would read 0.
    EXPECT_EQ(h.game().module<NeverInstalled>().uses, 2) << "made once, then found";
    ASSERT_EQ(h.log.lines.size(), before + 1) << h.log.all();
    EXPECT_NE(h.log.lines.back().find("no module"), std::string::npos) << h.log.all();
}

TEST(GameModules, AnInstalledModuleIsFoundAndKept) {
    GameHarness h;
    h.game().installModule<NeverInstalled>().uses = 5;
    h.game().installModule<NeverInstalled>();  // installing again keeps it
    EXPECT_EQ(h.game().module<NeverInstalled>().uses, 5);
}

// The installs that subscribe to the application events, in their order.
std::vector<std::string>* seen = nullptr;
// The lambdas capture nothing and write through `seen`, so it must point at a live list before an
// event fires.
void firstInstall(Game& game) {
    game.onActivate.subscribe([] { seen->push_back("first activate"); });
    game.onClose.subscribe([] { seen->push_back("first close"); });
    game.onKey.subscribe([](DeviceKey, bool down) { seen->push_back(down ? "first down" : "first up"); });
}
void secondInstall(Game& game) {
    game.onActivate.subscribe([] { seen->push_back("second activate"); });
    game.onDeactivate.subscribe([] { seen->push_back("second deactivate"); });
    game.onClose.subscribe([] { seen->push_back("second close"); });
}

TEST(GameEvents, SubscribersRunInInstallOrderOnceTheGameHasStarted) {
    std::vector<std::string> lines;
    seen = &lines;
    RecordingLog log;
    OfflineServices offline(log, OsKind::Desktop, nullptr);
    const Catalogue catalogue = Catalogue::loadDirectory(std::string(KL_ASSETS) + "/catalogue");
    GameOptions options;
    options.strict = true;
    Game game(catalogue, offline.services, options);
    firstInstall(game);
    // The first subscribers are already registered, so the empty list shows that activation before
    // `start` is not delivered to them.
    game.activate();  // nothing is on show yet
    EXPECT_TRUE(lines.empty());

    const GameInstall installs[] = {secondInstall};
    game.start(installs);
    game.activate();
    game.deactivate();
    game.keyDown(DeviceKey::Back);
    game.keyUp(DeviceKey::Menu);
    game.closeApplication();
    EXPECT_EQ(lines, (std::vector<std::string>{"first activate", "second activate", "second deactivate", "first down",
                                               "first up", "first close", "second close"}));
    EXPECT_TRUE(game.stage().requests.exit);
    // `lines` is local to this test, so the pointer must not outlive it.
    seen = nullptr;
}

}  // namespace
}  // namespace kl
