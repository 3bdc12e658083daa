/*
 * Simulates an ad from load to close with a few flags, calling the game back at each step. A load
 * must follow start and is settled by the next tick.
 */
#include "fakes.h"

namespace kl {

void FakeAdSdk::start(const std::string& appId, Callbacks callbacks) {
    calls.push_back("start " + appId);
    callbacks_ = std::move(callbacks);
    started_ = true;
}

void FakeAdSdk::loadRewarded(const std::string& unitId, const AdRequestSettings& settings) {
    calls.push_back("load " + unitId);
    lastSettings = settings;
    pending_ = started_;
}

void FakeAdSdk::show() {
    calls.push_back("show");
    if (!ready_) return;
    ready_ = false;
    showing_ = true;
}

void FakeAdSdk::tick() {
    if (!pending_) return;
    // Cleared before the callback, so a load requested from inside it waits for the next tick.
    pending_ = false;
    if (!fillable_) return;
    ready_ = true;
    if (callbacks_.loaded) callbacks_.loaded();
}

void FakeAdSdk::finish() {
    if (!showing_) return;
    if (callbacks_.rewarded) callbacks_.rewarded();
    close();
}

void FakeAdSdk::close() {
    if (!showing_) return;
    // Cleared first, so a close from inside the callback does nothing.
    showing_ = false;
    if (callbacks_.closed) callbacks_.closed("rewardedVideo");
}

}  // namespace kl
