/*
 * Plays synthesized sounds through SDL_mixer and stays silent when no audio device can be opened.
 * play gets a converted sound from chunk, which builds it on first use and keeps it, then puts it
 * on a free voice and records which channel name took that voice. stop uses those records through
 * voiceOf. The constructor sets opened_ last, and the playing methods do nothing without it.
 */
#include "platform/services/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/runtime/tone_bank.h"

namespace kl {

namespace {
constexpr int voices = 32;  // effects overlap; a burst of clicks must not starve the music

// ALSA prints its own errors on standard error, a screenful of them on a
// machine without a sound card; they go to the debug log instead.
DebugLog* alsaLog = nullptr;

// The handler gets no pointer of ours, so the log is reached through alsaLog. Messages longer than
// the buffer are cut.
extern "C" void alsaError(const char*, int, const char*, const int error, const char* format, ...) {
    if (!alsaLog) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    alsaLog->line(std::string("audio: ALSA: ") + text + (error ? std::string(": ") + std::strerror(-error) : ""));
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// SDL loads the library itself when it opens a device; this is the same copy.
// Null when the machine has no ALSA.
SetAlsaErrorHandler alsaHandlerSetter() {
    // Looked up once, and a null result is remembered too. The library is not closed again, since
    // the setter's code lies inside it.
    static const SetAlsaErrorHandler set = [] {
        void* const lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(lib, "snd_lib_error_set_handler")) : nullptr;
    }();
    return set;
}

// Without a log they are dropped; `on` false gives ALSA its own printing back.
void routeAlsaErrors(DebugLog* log, const bool on) {
    const SetAlsaErrorHandler set = alsaHandlerSetter();
    if (!set) return;
    // Set before the handler is installed, so the first message already finds its log.
    alsaLog = log;
    set(on ? alsaError : nullptr);
}
}  // namespace

SdlAudio::SdlAudio(DebugLog* log) : log_(log) {
    // Comes before SDL starts, because opening the audio system is what makes ALSA print.
    routeAlsaErrors(log, true);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note(std::string("audio: no audio system, staying silent: ") + SDL_GetError());
        return;
    }
    // Kept apart from opened_, so the destructor undoes just the steps that succeeded.
    initedAudio_ = true;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        note(std::string("audio: no audio device, staying silent: ") + Mix_GetError());
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run with other settings than those requested; chunk converts every sound to
    // the values reported here.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        note("audio: mixer did not report its format, staying silent");
        Mix_CloseAudio();
        return;
    }
    rate_ = rate;
    format_ = format;
    channels_ = channels;
    Mix_AllocateChannels(voices);
    // One entry per mixer voice, indexed by voice number, so its size must match the allocated
    // channels.
    owner_.assign(voices, "");
    opened_ = true;
}

SdlAudio::~SdlAudio() {
    if (opened_) {
        // Playback ends before the chunks are freed, as the mixer reads their samples while a
        // voice is running.
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : sounds_)
            if (sound->chunk) Mix_FreeChunk(sound->chunk);
        Mix_CloseAudio();
    }
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Comes last, so messages printed while the device closes still go to the log.
    routeAlsaErrors(nullptr, false);
}

void SdlAudio::note(const std::string& text) const {
    if (log_) log_->line(text);
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    // Failures are cached with a null chunk as well, so a sound that cannot be converted is tried
    // and logged once.
    if (const auto it = sounds_.find(name); it != sounds_.end()) return it->second->chunk;
    auto sound = std::make_unique<Sound>();
    const auto recipe = recipes_.find(name);
    // A name without a recipe plays a plain blip instead of nothing.
    const std::vector<int16_t> mono = recipe == recipes_.end() ? blip(rate_) : synthesize(recipe->second, rate_);
    // Convert from mono S16 to whatever the device took.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate_, format_, static_cast<Uint8>(channels_), rate_) < 0) {
        note(std::string("audio: cannot convert sound ") + name + ": " + SDL_GetError());
        sounds_[name] = std::move(sound);
        return nullptr;
    }
    cvt.len = static_cast<int>(mono.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer must hold the largest stage: 1000 mono samples are 2000
    // bytes, and a len_mult of 2 needs 4000.
    sound->bytes.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(sound->bytes.data(), mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = sound->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        note(std::string("audio: cannot convert sound ") + name + ": " + SDL_GetError());
        sounds_[name] = std::move(sound);
        return nullptr;
    }
    const int length = cvt.needed ? cvt.len_cvt : cvt.len;
    sound->bytes.resize(static_cast<size_t>(length));
    // The mixer keeps a pointer to these bytes and makes no copy. They must not be resized while
    // the chunk lives; moving the unique_ptr below leaves them where they are.
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(length));
    Mix_Chunk* const result = sound->chunk;
    sounds_[name] = std::move(sound);
    return result;
}

int SdlAudio::freeVoice() {
    for (int v = 0; v < voices; ++v)
        if (!Mix_Playing(v)) return v;
    return -1;
}

void SdlAudio::play(const std::string& channel, const std::string& name, const int plays, const double volume) {
    if (!opened_) return;
    Mix_Chunk* const sound = chunk(name);
    if (!sound) return;
    const int voice = freeVoice();
    if (voice < 0) {
        // With no voice free the new sound is dropped, and no running one is cut off.
        note("audio: every voice busy, dropped " + name);
        return;
    }
    // Set on every play, because a voice keeps the volume of its previous sound; 0.5 becomes 64 of
    // 128.
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    // The mixer counts repeats after the first pass: 3 plays pass 2, and 0 or less still plays
    // once.
    if (Mix_PlayChannel(voice, sound, std::max(1, plays) - 1) < 0) {
        note("audio: cannot play " + name + ": " + Mix_GetError());
        return;
    }
    last_[channel] = voice;
    owner_[static_cast<size_t>(voice)] = channel;
}

int SdlAudio::voiceOf(const std::string& channel) const {
    if (!opened_) return -1;
    const auto it = last_.find(channel);
    if (it == last_.end()) return -1;
    const int voice = it->second;
    // Voices are reused. If "ui" ended on voice 3 and "music" took it, last_ still gives 3 for
    // "ui", but owner_ says "music", so stopping "ui" leaves the music alone.
    if (owner_[static_cast<size_t>(voice)] != channel || !Mix_Playing(voice)) return -1;
    return voice;
}

void SdlAudio::stop(const std::string& channel) {
    const int voice = voiceOf(channel);
    if (voice >= 0) Mix_HaltChannel(voice);
}

}  // namespace kl
