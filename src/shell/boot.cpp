// The boot frame of the main movie and the splash that follows it.
#include <memory>

#include "game/ads_boot.h"
#include "game/app_events.h"
#include "game/game.h"
#include "game/install.h"
#include "game/screen_table.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"
#include "shell/install.h"

namespace kl {

namespace {

constexpr int kLogoEndFrame = 53;  // the logo animation stops here and ends the wait

// `openingx`: a release on the splash shows its last frame; the logo plays on.
void openingx(Clip& opening) { opening.gotoAndStop("end"); }

// `openna`: waits for the logo, then clears the splash and hands over to "loaddata".
void openna(Game& game) {
    GameState& gs = game.state();
    if (gs.godo != 2) return;
    gs.musicplay = 2;  // the title starts the menu music
    Clip& main = game.stage().root();
    for (const char* name : {"logox", "whitebg", "opening"})
        if (Clip* const c = main.tryChild(name)) main.remove(*c);
    main.gotoAndStop(labelOf(ScreenId::LoadData));
    gs.godo = 1;
    game.stage().detach("openna");
}

void detectPlatform(Game& game) {
    GameState& gs = game.state();
    const OsKind os = game.services().os.os();
    chooseAdIdentifiers(game, os);
    switch (os) {
        case OsKind::Android:
            gs.app = 2;
            gs.versionname = "Android";
            break;
        case OsKind::Ios:
            gs.app = 2;
            gs.versionname = "iOS";
            break;
        case OsKind::Desktop:
            gs.app = 1;
            gs.versionname = "Windows";
            break;
    }
}

void bootEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    Clip& checkxx = main.child("checkxx");

    // The shell's start values come with the defaults below; the platform's
    // own two start blank here for the query to fill.
    gs.app = 1;
    checkxx.gotoAndStop(1);
    gs.versionname = "";

    // The four identifiers are build settings; the platform picks its pair.
    detectPlatform(game);
    checkxx.gotoAndStop(2);

    // A desktop makes no ad call at all.
    if (gs.app == 2) startAdSdk(game);
    checkxx.gotoAndStop(3);

    // The first native text input is slow to appear; paying for it now keeps
    // the first text panel from stalling.
    game.services().textInput.warmUp();

    main.stop();

    main.child("opening").onRelease(openingx);
    game.stage().attach("openna", [&game] { openna(game); });

    applyBootDefaults(gs);  // also clears the import buffer

    game.setSound(std::make_unique<SoundBank>(game.services().audio, gs));

    // Interactive full screen; the front end letterboxes the whole stage.
    game.stage().requests.fullScreen = true;
}

}  // namespace

void installBoot(Game& game) {
    installAdState(game);
    registerAppEvents(game);
    game.stage().onFrame(Stage::mainClass, 1, [&game](Clip& main, int) { bootEntry(game, main); });
    game.stage().onFrame("tavrinfae", kLogoEndFrame, [&game](Clip& logo, int) {
        logo.stop();
        game.state().godo = 2;
    });
}

}  // namespace kl
