#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

class AudioService;
struct GameState;

// Where a control's click sounds: pop-up panels and the title use one effect
// channel, game screens and the editor another.
enum class ClickChannel { Popup, Screen };

// One of the game's sounds: its member name, the library sound behind it,
// the channel it starts on, how often it plays and its volume.
struct SoundInfo {
    std::string_view member;   // `menux`, `clicksfx` ...
    std::string_view library;  // `menumusic`, `clickxx` ...
    std::string_view channel;  // `myChannel` ... `myChannel4`
    int plays;                 // 999 for music, 1 for effects
    double volume;             // 1 as recorded, myTransform where it is applied
    bool isMusic() const { return channel == "myChannel"; }
};

// The frame of a sound switch's indicator: 1 on (the switch at 1), 2 off.
constexpr int switchFrame(const std::int64_t value) { return value == 1 ? 1 : 2; }

// The music channel `myChannel`, the effect channels `myChannel2`-`myChannel4`,
// the volume transform and the game's sounds, made once at start-up.
class SoundBank {
public:
    static constexpr double myTransform = 0.6;
    static constexpr const char* myChannel = "myChannel";
    static constexpr const char* myChannel2 = "myChannel2";
    static constexpr const char* myChannel3 = "myChannel3";
    static constexpr const char* myChannel4 = "myChannel4";

    SoundBank(AudioService& audio, GameState& gs);

    // The 21 sounds, and one of them by member or library name (nullptr when
    // unknown).
    static const std::vector<SoundInfo>& sounds();
    static const SoundInfo* find(std::string_view name);

    // An effect, once on its channel, only while `mutesfx` is 1. Takes the
    // member (`hit1sfx`) or the library name (`hit1x`); music names and
    // unknown names play nothing.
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
    // Starts `music` 999 times on `myChannel` without stopping it first
    // (activation, after deactivation has stopped it).
    void playMusic(const std::string& music);

    // The player's switches (options panel, battle menu, the title's button).
    void musicOff();    // stops the music, `mutemusic` 2
    void musicOn();     // `menux` at once on any screen, `mutemusic` 1; `musicplay` stays
    void effectsOff();  // `mutesfx` 2, silently
    void effectsOn();   // one click on `myChannel2`, then `mutesfx` 1
    void masterOff();   // the title's single button: music stopped, both switches 2
    void masterOn();    // the click, both switches 1, `menux` started

private:
    void play(const SoundInfo& sound);

    AudioService& audio_;
    GameState& gs_;
};

}  // namespace kl
