#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/services.h"
#include "platform/runtime/tone_bank.h"

struct Mix_Chunk;

namespace kl {

// The desktop's audio over SDL_mixer, playing the tone bank's recipes. A
// channel of the game is a handle to the sound last started on it: a new
// sound does not cut the one before (effects overlap), and stopping the
// channel stops only that last sound. Without an audio device it stays silent.
class SdlAudio : public AudioService {
public:
    explicit SdlAudio(DebugLog* log = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void define(const std::string& name, const ToneRecipe& recipe) override { recipes_.insert_or_assign(name, recipe); }
    void play(const std::string& channel, const std::string& name, int plays, double volume) override;
    void stop(const std::string& channel) override;

    bool opened() const { return opened_; }
    // The mixer voice the channel's last sound plays on, or -1 when it has ended.
    int voiceOf(const std::string& channel) const;

private:
    struct Sound {
        std::vector<unsigned char> bytes;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk(const std::string& name);
    int freeVoice();
    void note(const std::string& text) const;

    DebugLog* log_;
    bool opened_ = false;
    bool initedAudio_ = false;
    int rate_ = 22050;
    unsigned short format_ = 0;
    int channels_ = 1;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::map<std::string, ToneRecipe> recipes_;  // by the game's name
    std::map<std::string, int> last_;            // game channel -> mixer voice
    std::vector<std::string> owner_;             // mixer voice -> game channel that last started it
};

}  // namespace kl
