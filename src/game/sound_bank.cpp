/*
 * Turns sound names into plays on the audio service, using one constant table for channel, repeat
 * count and volume. The constructor defines the tones, and later plays by name look up their row
 * there. Clicks and effects are held back unless `mutesfx` is 1, and `screenMusic` unless
 * `mutemusic` is 1, while `playMusic` and `clickRegardless` test no switch. Starting a music first
 * stops the music channel.
 */
#include "game/sound_bank.h"

#include <algorithm>

#include "game/sound_recipes.h"
#include "platform/runtime/services.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr double kRecorded = 1.0;
constexpr int kMusicPlays = 999;

// Music loops by being started 999 times; effects play once. The arena 1
// music and the two crits are the quieter ones.
const std::vector<SoundInfo> kSounds = {
    {"menux", "menumusic", SoundBank::myChannel, kMusicPlays, kRecorded},
    {"gachax", "gachamusic", SoundBank::myChannel, kMusicPlays, kRecorded},
    {"battle2x", "battlemusic2", SoundBank::myChannel, kMusicPlays, SoundBank::myTransform},
    {"battle3x", "battlemusic3", SoundBank::myChannel, kMusicPlays, kRecorded},
    {"battle1x", "battlemusic1", SoundBank::myChannel, kMusicPlays, kRecorded},
    {"clicksfx", "clickxx", SoundBank::myChannel4, 1, kRecorded},
    {"actionsfx", "actionx", SoundBank::myChannel3, 1, kRecorded},
    {"watersfx", "waterx", SoundBank::myChannel3, 1, kRecorded},
    {"starssfx", "starsxb", SoundBank::myChannel3, 1, kRecorded},
    {"openstarsfx", "openstarx", SoundBank::myChannel4, 1, kRecorded},
    {"openstar5sfx", "openstar5x", SoundBank::myChannel4, 1, kRecorded},
    {"openstar6sfx", "openstar6x", SoundBank::myChannel4, 1, kRecorded},
    {"hit1sfx", "hit1x", SoundBank::myChannel4, 1, kRecorded},
    {"hit2sfx", "hit2x", SoundBank::myChannel4, 1, kRecorded},
    {"hit3sfx", "hit3x", SoundBank::myChannel4, 1, kRecorded},
    {"hit4sfx", "hit4x", SoundBank::myChannel4, 1, kRecorded},
    {"crit1sfx", "crit1x", SoundBank::myChannel4, 1, SoundBank::myTransform},
    {"crit2sfx", "crit2x", SoundBank::myChannel4, 1, SoundBank::myTransform},
    {"dodgesfx", "dodgex", SoundBank::myChannel4, 1, kRecorded},
    {"victorysfx", "victoryx", SoundBank::myChannel4, 1, kRecorded},
    {"defeatsfx", "defeatx", SoundBank::myChannel4, 1, kRecorded},
};

const SoundInfo& clickOn(const ClickChannel where) {
    // `find` is dereferenced unchecked, so the `clicksfx` row must stay in the table, as must
    // `menux` for `menuMusic`. The popup click is a copy that differs in its channel alone.
    static const SoundInfo screen = *SoundBank::find("clicksfx");
    static const SoundInfo popup = [] {
        SoundInfo s = screen;
        s.channel = SoundBank::myChannel2;
        return s;
    }();
    return where == ClickChannel::Popup ? popup : screen;
}

const SoundInfo& menuMusic() { return *SoundBank::find("menux"); }

}  // namespace

SoundBank::SoundBank(AudioService& audio, GameState& gs) : audio_(audio), gs_(gs) {
    // A row whose library name has no recipe is skipped and not defined here.
    for (const SoundInfo& s : kSounds)
        if (const ToneRecipe* const recipe = soundRecipe(s.library)) audio_.define(std::string(s.member), *recipe);
}

const std::vector<SoundInfo>& SoundBank::sounds() { return kSounds; }

const SoundInfo* SoundBank::find(const std::string_view name) {
    // Either name matches: `menux` and `menumusic` reach the same row. The pointer returned stays
    // valid because the constant table never grows.
    const auto it = std::find_if(kSounds.begin(), kSounds.end(),
                                 [&](const SoundInfo& s) { return s.member == name || s.library == name; });
    return it == kSounds.end() ? nullptr : &*it;
}

void SoundBank::play(const SoundInfo& sound) {
    audio_.play(std::string(sound.channel), std::string(sound.member), sound.plays, sound.volume);
}

// Every start of a music stops the one before: the music channel holds one
// music, and a second copy started over it could never be stopped again.
void SoundBank::playMusic(const std::string& music) { startMusic(music); }

void SoundBank::effect(const std::string& sound) {
    const SoundInfo* const s = find(sound);
    // Unknown names, music and muted effects are dropped without a word.
    if (!s || s->isMusic() || gs_.mutesfx != 1) return;
    play(*s);
}

void SoundBank::click(const ClickChannel where) {
    if (gs_.mutesfx == 1) play(clickOn(where));
}

void SoundBank::clickRegardless(const ClickChannel where) { play(clickOn(where)); }

void SoundBank::screenMusic(const std::string& music) {
    // `musicplay` 2 is a pending request. While music is muted it stays pending, so a later screen
    // entry can still serve it; once passed on it drops to 1, and the next entry leaves the music
    // running.
    if (gs_.musicplay != 2 || gs_.mutemusic != 1) return;
    startMusic(music);
    gs_.musicplay = 1;
}

void SoundBank::startMusic(const std::string& music) {
    // The lookup comes before the stop, so an unknown name or an effect's name leaves the current
    // music playing.
    const SoundInfo* const s = find(music);
    if (!s || !s->isMusic()) return;
    stopMusic();
    play(*s);
}

// The table puts no effect on `myChannel`; one placed there would be cut off here.
void SoundBank::stopMusic() { audio_.stop(myChannel); }

void SoundBank::musicOff() {
    stopMusic();
    gs_.mutemusic = 2;
}

void SoundBank::musicOn() {
    startMusic(std::string(menuMusic().member));
    gs_.mutemusic = 1;
}

void SoundBank::effectsOff() { gs_.mutesfx = 2; }

void SoundBank::effectsOn() {
    // `mutesfx` can still be 2 at this point, where `click` would stay silent, so the click goes
    // past the switch.
    clickRegardless(ClickChannel::Popup);
    gs_.mutesfx = 1;
}

void SoundBank::masterOff() {
    stopMusic();
    gs_.mutemusic = 2;
    gs_.mutesfx = 2;
}

void SoundBank::masterOn() {
    clickRegardless(ClickChannel::Popup);
    gs_.mutemusic = 1;
    gs_.mutesfx = 1;
    startMusic(std::string(menuMusic().member));
}

}  // namespace kl
