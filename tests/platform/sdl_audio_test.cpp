/*
 * Runs SdlAudio on SDL's dummy driver and on a driver that does not exist, then RecordingAudio,
 * which keeps requests as text. AudioDriver picks the driver through the environment, so it has to
 * be built before the SdlAudio it is meant for. Voices are checked both through voiceOf and
 * through the mixer's own channel state.
 */
#include "platform/services/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/recording_audio.h"

namespace {

// Sets the audio driver for one test and puts the old one back.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(SdlAudio, EffectsOverlapAndStopEndsOnlyTheChannelsLastSound) {
    // Declared before audio and so destroyed after it: the environment changes back once audio is
    // gone.
    const AudioDriver driver("dummy");
    kl::SdlAudio audio;
    ASSERT_TRUE(audio.opened()) << SDL_GetError();
    // Long sounds, so none ends by itself while the test looks.
    for (const char* name : {"defeatx", "victoryx"})
        audio.define(name, kl::Effect{1.7, {kl::Tone{0, 1.7, 440, 220, kl::Wave::Triangle, 0.5}}});
    audio.define("menumusic", kl::Song{104, 72, kl::Wave::Sine, kl::Wave::Sine, false, {0, 4, 7, 4}, {0, 0}});
    audio.play("fx", "defeatx", 1, 1.0);
    const int first = audio.voiceOf("fx");
    audio.play("fx", "victoryx", 1, 0.6);
    const int second = audio.voiceOf("fx");
    audio.play("music", "menumusic", 999, 1.0);
    // voiceOf gives -1 for no voice, and Mix_Playing(-1) would count all channels, so both must be
    // real before they are used below.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second) << "a new effect does not cut the one before";
    EXPECT_EQ(Mix_Playing(-1), 3);
    // The mixer's full volume is 128: 0.6 * 128 = 76.8, rounded to 77. Passing -1 reads the volume
    // without setting it.
    EXPECT_EQ(Mix_Volume(second, -1), 77) << "0.6 of full volume";

    audio.stop("music");
    EXPECT_EQ(audio.voiceOf("music"), -1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stop("fx");
    EXPECT_EQ(Mix_Playing(first), 1) << "the older effect plays on";
    EXPECT_EQ(Mix_Playing(second), 0);
    audio.stop("never-used");
}

TEST(SdlAudio, WithoutADeviceItIsSilentAndHarmless) {
    const AudioDriver driver("no-such-driver");
    kl::SdlAudio audio;
    EXPECT_FALSE(audio.opened());
    audio.play("music", "menumusic", 999, 1.0);
    audio.stop("music");
    EXPECT_EQ(audio.voiceOf("music"), -1);
}

TEST(RecordingAudio, RecordsRequestsInOrderAndHandsOutEachOnce) {
    kl::RecordingAudio audio;
    audio.play("myChannel", "menumusic", 999, 1.0);
    audio.stop("myChannel");
    EXPECT_EQ(audio.takeEvents(), (std::vector<std::string>{"sound myChannel menumusic 999", "stop myChannel"}));
    audio.play("myChannel4", "crit1x", 1, 0.6);
    EXPECT_EQ(audio.takeEvents(), (std::vector<std::string>{"sound myChannel4 crit1x 1"}));
    EXPECT_TRUE(audio.takeEvents().empty());
    // Taking events empties only the pending list: all 2 + 1 requests stay in the full record.
    EXPECT_EQ(audio.allEvents().size(), 3u);
    EXPECT_DOUBLE_EQ(audio.lastVolume(), 0.6);
}

}  // namespace
