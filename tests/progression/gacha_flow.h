#pragma once
// Getting a harness game to the gacha page and through a pull the way a
// player does: page buttons, pull buttons, the dialog, the machine's taps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/gacha_pull.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {

inline const std::string kClick = "sound myChannel4 clicksfx 1";

// Frames of the machine the reveal relies on.
inline constexpr int kMachineWait = 39;
inline constexpr int kMachineReveal = 232;

struct GachaFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        h.skipSplash();
        h.gs().tutorial = 22;
        enterScreen(h, 7, 9);
        h.sounds();
    }

    Clip& machine() { return h.clip("machinex"); }
    Clip& dialog() { return h.clip("confirmgacha"); }
    Clip& popup() { return h.clip("notenough"); }
    Clip& tenBall(const int k) { return h.clip("elevenpull/gachaball" + std::to_string(k)); }

    // The page of the pull's currency, then its button and the dialog's
    // confirm. The wallet is the test's.
    void buy(const std::int64_t gachapick) {
        struct Way {
            const char* page;
            const char* button;
        };
        const Way ways[] = {{"gachagembt", "gachabt1"},
                            {"gachagembt", "gachabt2"},
                            {"ticket5gacha", "gachabt1"},
                            {"ticket5gacha", "gachabt2"},
                            {"ticket6gacha", "gachabt3"}};
        const Way& way = ways[gachapick - 1];
        h.tap(std::string("gachashow/") + way.page);
        h.tick();  // the loop shows the page's buttons
        h.tap(way.button);
        h.tap("confirmgacha/gachabt");
        ASSERT_EQ(h.gs().mapx, 10) << "the pull screen";
    }

    // Plays the machine on to its reveal, hurrying it with its three taps.
    void hurryToReveal() {
        h.tap("machinex/tapperh");
        for (int i = 0; i < 40 && machine().frame() != kMachineWait; ++i) h.tick();
        ASSERT_EQ(machine().frame(), kMachineWait);
        h.tap("machinex/tapper");
        h.tick();
        h.tap("machinex/tapper2");
        for (int i = 0; i < 60 && machine().frame() < kMachineReveal; ++i) h.tick();
        ASSERT_GE(machine().frame(), kMachineReveal);
    }

    // One pull of the kind from a wallet that holds just its cost, hurried
    // on to its reveal.
    void pullToReveal(const std::int64_t gachapick) {
        const PullKind& kind = *pullKindOf(gachapick);
        h.gs().o[kind.currency] = kind.cost;
        buy(gachapick);
        hurryToReveal();
    }

    // Ticks until `gachaani` says the balls wait for taps.
    void tickUntilReady(const std::int64_t gachaani) {
        for (int i = 0; i < 80 && h.gs().gachaani != gachaani; ++i) h.tick();
        ASSERT_EQ(h.gs().gachaani, gachaani);
    }
};

}  // namespace kl
