#pragma once
// Our own sounds, generated rather than recorded: short tones, chirps and
// noise bursts for the effects, loopable phrases for the music.
#include <cstdint>
#include <string>
#include <vector>

namespace kl {

// Mono signed 16-bit samples. An unknown name gives a short default blip.
std::vector<int16_t> synthesize(const std::string& name, int sampleRate);

// The sounds the bank knows, and which of them are music (a seamless loop).
const std::vector<std::string>& knownSounds();
bool isMusic(const std::string& name);

}  // namespace kl
