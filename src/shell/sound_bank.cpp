/*
 * Keeps the audio service and game state by reference, so both must outlive the bank; its sound
 * methods have empty bodies.
 */
#include "sound_bank.h"

#include "game_state.h"
#include "platform/services.h"

namespace kl {

SoundBank::SoundBank(AudioService& audio, GameState& gs) : audio_(audio), gs_(gs) {}
void SoundBank::effect(const std::string&) {}
void SoundBank::click(ClickChannel) {}
void SoundBank::clickRegardless(ClickChannel) {}
void SoundBank::screenMusic(const std::string&) {}
void SoundBank::startMusic(const std::string&) {}
void SoundBank::stopMusic() {}

}  // namespace kl
