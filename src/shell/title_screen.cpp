#include <memory>

#include "build_settings.h"
#include "figure/figure_renderer.h"
#include "game/game.h"
#include "game/install.h"
#include "game/router.h"
#include "game/save_game.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "rules/pet_catalogue.h"
#include "shell/install.h"

namespace kl {

namespace {

void showMusicButton(Game& game, Clip& main) { main.child("musicbt").gotoAndStop(game.state().mutemusic == 1 ? 1 : 2); }

// The title's start area: the creation screen, with the menu music that
// already plays left running.
void touchxx(Game& game) {
    game.sound().click(ClickChannel::Popup);
    game.state().musicplay = 1;
    goToScreen(game, ScreenId::Creation);
}

void restoreebtx(Game& game, Clip& main) {
    game.sound().click(ClickChannel::Popup);
    main.child("restorer").gotoAndStop(2);
}

// The one sound button switches music and effects together, following the
// music switch alone.
void musicbtx(Game& game, Clip& main) {
    game.sound().click(ClickChannel::Popup);
    if (game.state().mutemusic == 1) {
        game.sound().masterOff();
    } else {
        game.sound().masterOn();
    }
    showMusicButton(game, main);
}

void dressTitleFigure(Game& game, Clip& main) {
    FigureOptions options;
    options.pose = PoseMode::Set;
    options.pet = PetRule::Title;
    options.bubbles = BubbleMode::Hidden;
    dressFigure(game, main.child("charmain"), FigureSource::fromSlot(game.state().slot), options);
}

std::int64_t promoCode(const char* digits) { return std::stoll(digits); }

void mainEntry(Game& game, Clip& main, const PetCatalogue& pets) {
    GameState& gs = game.state();
    // The save writer runs before the router on every frame.
    attachLoopSave(game);
    arriveAt(game, ScreenId::Title);
    if (gs.firsttime == 1) gs.firsttime = 2;
    gs.specialcode[1] = promoCode(settings::promoCode1);
    gs.specialcode[2] = promoCode(settings::promoCode2);
    gs.specialcode[3] = promoCode(settings::promoCode3);
    main.child("vnum").text = gs.versionname + " " + gs.vver;
    gs.transferonce = 1;
    main.child("fademe").gotoAndPlay(2);
    main.child("touchx").onRelease([&game](Clip&) { touchxx(game); }, "touchxx");
    showMusicButton(game, main);
    main.child("restoreebt").onRelease([&game, &main](Clip&) { restoreebtx(game, main); }, "restoreebtx");
    main.child("musicbt").onRelease([&game, &main](Clip&) { musicbtx(game, main); }, "musicbtx");
    attachLoopMap(game);
    dressTitleFigure(game, main);
    applyPetCatalogue(gs, pets);
}

}  // namespace

void installTitle(Game& game) {
    // Read once per run; every title entry sets the same values again.
    const std::string& dir = game.options().assetsDir;
    auto pets =
        std::make_shared<const PetCatalogue>(loadPetCatalogue(dir.empty() ? Catalogue::defaultDirectory() : dir));
    onScreenEntry(game, ScreenId::Title, [&game, pets](Clip& main, int) { mainEntry(game, main, *pets); });
}

}  // namespace kl
