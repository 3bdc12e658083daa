#pragma once
#include <string>

namespace kl {

class AudioService;
struct GameState;

// Where a control's click sounds: pop-up panels and the title use one effect
// channel, game screens and the editor another.
enum class ClickChannel { Popup, Screen };

// The music channel `myChannel`, the effect channels `myChannel2`-`myChannel4`,
// the volume transform and the game's sounds, made once at start-up.
class SoundBank {
public:
    static constexpr double myTransform = 0.6;

    SoundBank(AudioService& audio, GameState& gs);

    // An effect, once on its channel, only while `mutesfx` is 1.
    void effect(const std::string& sound);
    // `clicksfx` on the channel of the place, only while `mutesfx` is 1.
    void click(ClickChannel where);
    // The click of a control that switches the effects on: plays even while
    // `mutesfx` is still 2.
    void clickRegardless(ClickChannel where);

    // The music rule of a screen entry: when `musicplay` is 2 and `mutemusic`
    // is 1, the music restarts with `music` and `musicplay` becomes 1.
    void screenMusic(const std::string& music);
    // Stops `myChannel` and starts `music` 999 times, whatever the switches.
    void startMusic(const std::string& music);
    void stopMusic();

private:
    AudioService& audio_;
    GameState& gs_;
};

}  // namespace kl
