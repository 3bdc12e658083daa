#pragma once
// What the application does when it goes to the background and comes back,
// how it treats the device keys, and the tap ripple that answers every press.
namespace kl {

class Game;
enum class DeviceKey;

// `handleDeactivate`: `adload` to frame 1, music stopped, `musicplay` 2,
// frame rate 0.
void handleDeactivate(Game& game);
// `handleActivate`: `adload` to frame 1, the music of the screen again when
// asked for and switched on, frame rate 24.
void handleActivate(Game& game);
// `handleKeyDown`, `handleKeyUp`: true when the key was swallowed (back and
// menu), so the platform's default action must not run.
bool handleKeyDown(Game& game, DeviceKey key);
bool handleKeyUp(Game& game, DeviceKey key);

// Subscribes the four handlers above to the game's application events; the
// boot's install calls it once.
void registerAppEvents(Game& game);

// `tappinz` on every press on the stage; registering it again changes nothing.
// The "loaddata" entry calls it on each arrival.
void registerTapRipple(Game& game);

}  // namespace kl
