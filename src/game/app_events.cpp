#include "game/app_events.h"

#include "game/game.h"
#include "game/screen_table.h"
#include "game/sound_bank.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr int kFrameRate = 24;

void resetAdload(Game& game) {
    // Not on the boot and splash frames: it belongs to the screens.
    if (Clip* const adload = game.stage().root().tryChild("adload")) adload->gotoAndStop(1);
}

bool swallowed(const DeviceKey key) { return key == DeviceKey::Back || key == DeviceKey::Menu; }

void tappinz(Game& game, const double x, const double y) {
    Clip& main = game.stage().root();
    Clip* const gocir = main.tryChild("gocir");
    if (!gocir) return;
    gocir->gotoAndPlay(1);
    const Clip::Point at = main.stageToLocal({x, y});
    gocir->x = at.x;
    gocir->y = at.y;
    main.raise(*gocir);
    // The ripple sits on top of everything, so it must never catch a press.
    gocir->mouseEnabled = false;
    gocir->mouseChildren = false;
}

}  // namespace

void handleDeactivate(Game& game) {
    resetAdload(game);
    game.sound().stopMusic();
    game.state().musicplay = 2;
    game.stage().requests.frameRate = 0;
}

void handleActivate(Game& game) {
    GameState& gs = game.state();
    resetAdload(game);
    if (gs.musicplay == 2 && gs.mutemusic == 1) {
        // Deactivation has stopped the channel already.
        const ScreenId back = onScreen(gs.mapx, ScreenId::Gacha) ? ScreenId::Gacha : ScreenId::Title;
        game.sound().playMusic(std::string(musicOf(back)));
        gs.musicplay = 1;
    }
    game.stage().requests.frameRate = kFrameRate;
}

bool handleKeyDown(Game&, const DeviceKey key) { return swallowed(key); }
bool handleKeyUp(Game&, const DeviceKey key) { return swallowed(key); }

void registerAppEvents(Game& game) {
    game.onDeactivate.subscribe([&game] { handleDeactivate(game); });
    game.onActivate.subscribe([&game] { handleActivate(game); });
    game.onKey.subscribe([&game](const DeviceKey key, const bool down) {
        // The back key never closes the game and the menu key does nothing;
        // there is no other key handler for anything to pass on to.
        if (down)
            handleKeyDown(game, key);
        else
            handleKeyUp(game, key);
    });
}

void registerTapRipple(Game& game) {
    game.stage().addPressListener("tappinz", [&game](const double x, const double y) { tappinz(game, x, y); });
}

}  // namespace kl
