#pragma once
// The real game booted headless on test services, walked to a screen the way
// a player gets there, and the reporting every benchmark here shares: a ratio
// to the 41.7 ms frame (24 per second) or to a bare counterpart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "composition/game_installs.h"
#include "game/game.h"
#include "game/screen_table.h"
#include "platform/runtime/offline_services.h"
#include "platform/services/file_save_store.h"
#include "rules/game_state.h"

namespace klbench {

inline constexpr double kFrameSeconds = 1.0 / 24.0;

// Sets `of_frame` (seconds per iteration over the frame) and a readable label.
inline void reportOfFrame(benchmark::State& state, const double secondsPerIteration) {
    const double ratio = secondsPerIteration / kFrameSeconds;
    state.counters["of_frame"] = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "%.4f%% of a frame", ratio * 100);
    state.SetLabel(label);
}

inline void reportRatio(benchmark::State& state, const double ratio, const char* what) {
    state.counters["ratio"] = ratio;
    char label[80];
    std::snprintf(label, sizeof label, "%.2fx %s", ratio, what);
    state.SetLabel(label);
}

class NoLog : public kl::DebugLog {
public:
    void line(const std::string&) override {}
};

class BenchGame {
public:
    // With a folder the game saves to files there, as the desktop game does.
    explicit BenchGame(const std::string& saveFolder = "")
        : files_(saveFolder.empty() ? nullptr : std::make_unique<kl::FileSaveStore>(saveFolder, log_)) {
        kl::GameOptions options;
        options.seed = 1;
        options.assetsDir = kl::Catalogue::defaultDirectory();
        game_ = std::make_unique<kl::Game>(catalogue_, offline_.services, options);
        game_->start(kl::gameInstalls());
    }

    kl::Game& game() { return *game_; }
    kl::GameState& gs() { return game_->state(); }
    kl::Stage& stage() { return game_->stage(); }
    kl::SaveStoreService& saves() { return offline_.services.saves; }

    void tick(const int n = 1) {
        for (int i = 0; i < n; ++i) game_->tick();
        offline_.audio.takeEvents();
    }

    void tap(const std::string& path) {
        kl::Clip* c = stage().root().tryFind(path);
        if (!c) throw std::runtime_error("no clip at " + path);
        const kl::Box b = c->stageBox();
        game_->pointerDown(b.x + b.w / 2, b.y + b.h / 2);
        game_->pointerUp(b.x + b.w / 2, b.y + b.h / 2);
    }

    // Waits for the screen, then for its fade to uncover it.
    void settle(const kl::ScreenId screen) {
        for (int i = 0; i < 400 && gs().mapx != kl::mapxOf(screen); ++i) tick();
        if (gs().mapx != kl::mapxOf(screen)) throw std::runtime_error("the screen never showed");
        tick(30);
    }

    void toTitle() { settle(kl::ScreenId::Title); }

    // The creation screen with the tutorial done.
    void toCreation() {
        toTitle();
        tap("touchx");
        settle(kl::ScreenId::Creation);
        gs().tutorial = 22;
        tick(30);
    }

    // The studio in the six-place layout: a figure in every place.
    void toStudioWithSixFigures() {
        toCreation();
        tap("bottombar/studiobt");
        settle(kl::ScreenId::Studio);
        tap("topbar/scenebt");
        tick(5);
        tap("scenex/amountbt66666");
        settle(kl::ScreenId::Studio);
    }

    // The creation screen with the editor's hair page open.
    void toEditorPage() {
        toCreation();
        tap("rightbar/hairbt");
        tick(30);
    }

    // The pet screen, its tier page of twenty pets.
    void toPetScreen() {
        toCreation();
        tap("bottombar/petsbt");
        settle(kl::ScreenId::Pets);
    }

    // A pull of ten, its machine and balls on show.
    void toGachaReveal() {
        toCreation();
        kl::Clip& main = stage().root();
        main.gotoAndStop("gacha");
        gs().gachapick = 2;
        gs().o[1] = 45;
        main.gotoAndStop("gacharetry");
        tick(40);
    }

    // A battle under way in the first arena: two figures and their pets.
    void toBattle() {
        toCreation();
        tap("bottombar/arenabt");
        settle(kl::ScreenId::ArenaSelect);
        tap("arenabt1");
        tick(40);
        tap("battlebt");
        settle(kl::ScreenId::Battle);
    }

private:
    kl::Catalogue catalogue_ = kl::Catalogue::loadDirectory(kl::Catalogue::defaultDirectory() + "/catalogue");
    NoLog log_;
    std::unique_ptr<kl::FileSaveStore> files_;
    kl::OfflineServices offline_{log_, kl::OsKind::Desktop, nullptr, files_.get()};
    std::unique_ptr<kl::Game> game_;
};

}  // namespace klbench
