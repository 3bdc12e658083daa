/*
 * Appends each audio request to one growing list and remembers how far it has been taken.
 */
#include "platform/runtime/recording_audio.h"

namespace kl {

void RecordingAudio::play(const std::string& channel, const std::string& name, const int plays, const double volume) {
    all_.push_back("sound " + channel + " " + name + " " + std::to_string(plays));
    lastVolume_ = volume;
}

void RecordingAudio::stop(const std::string& channel) { all_.push_back("stop " + channel); }

std::vector<std::string> RecordingAudio::takeEvents() {
    // With three lines and taken_ at 2, only the third is returned.
    std::vector<std::string> fresh(all_.begin() + static_cast<std::ptrdiff_t>(taken_), all_.end());
    taken_ = all_.size();
    return fresh;
}

}  // namespace kl
