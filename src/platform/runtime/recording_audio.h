#pragma once
#include <string>
#include <vector>

#include "platform/runtime/services.h"

namespace kl {

// Audio for tests and the headless runner: every request becomes a line,
// "sound CHANNEL NAME PLAYS" or "stop CHANNEL", in the order asked.
class RecordingAudio : public AudioService {
public:
    void play(const std::string& channel, const std::string& name, int plays, double volume) override;
    void stop(const std::string& channel) override;

    std::vector<std::string> takeEvents();  // the lines since the last call
    const std::vector<std::string>& allEvents() const { return all_; }
    double lastVolume() const { return lastVolume_; }

private:
    std::vector<std::string> all_;
    size_t taken_ = 0;
    double lastVolume_ = 1;
};

}  // namespace kl
