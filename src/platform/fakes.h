#pragma once
// Test and headless stand-ins for the services that have no desktop form.
#include <deque>
#include <string>
#include <vector>

#include "services.h"

namespace kl {

// The phone platforms' ad SDK, simulated: a requested load completes on the
// next tick; the runner or a test decides how a shown video ends.
class FakeAdSdk : public AdSdk {
public:
    void start(const std::string& appId, Callbacks callbacks) override;
    void loadRewarded(const std::string& unitId, const AdRequestSettings& settings) override;
    bool isReady() const override { return ready_; }
    void show() override;
    void tick() override;

    // Driving the simulation.
    void finish();                                             // the video's reward is delivered, then it closes
    void close();                                              // it closes without a reward
    void setFillable(bool fillable) { fillable_ = fillable; }  // false: loads fail

    // What the game asked for, in order: "start APPID", "load UNIT", "show".
    std::vector<std::string> calls;
    AdRequestSettings lastSettings;
    bool showing() const { return showing_; }

private:
    Callbacks callbacks_;
    bool started_ = false;
    bool pending_ = false;
    bool ready_ = false;
    bool showing_ = false;
    bool fillable_ = true;
};

class FixedOs : public OsQuery {
public:
    explicit FixedOs(OsKind kind) : kind_(kind) {}
    OsKind os() const override { return kind_; }

private:
    OsKind kind_;
};

// Text typed by the runner or the window.
class QueuedTextInput : public TextInputService {
public:
    void warmUp() override { ++warmUps; }
    void setListener(std::function<void(const std::string&)> onText) override { listener_ = std::move(onText); }
    void type(const std::string& text) {
        if (listener_) listener_(text);
    }
    int warmUps = 0;

private:
    std::function<void(const std::string&)> listener_;
};

}  // namespace kl
