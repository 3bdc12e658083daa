// The sound library's own complaints about a missing device go to the debug
// log, not into the player's terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/runtime/debug_log.h"
#include "platform/services/sdl_audio.h"

namespace {

TEST(SdlAudio, WithoutADeviceTheLibrarysErrorsGoToTheDebugLog) {
    // ALSA with a device no machine has: it fails whatever the machine's sound.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "kl_no_such_device", 1);
    kl::RecordingLog log;
    testing::internal::CaptureStderr();
    {
        const kl::SdlAudio audio(&log);
        EXPECT_FALSE(audio.opened());
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(log.contains("staying silent")) << log.all();
    EXPECT_TRUE(log.contains("audio: ALSA: ")) << log.all();
}

}  // namespace
