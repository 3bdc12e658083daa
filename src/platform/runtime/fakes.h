#pragma once
// Test and headless stand-ins for the services that have no desktop form.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/services.h"
#include "platform/runtime/url_vars.h"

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

// Secrets kept in memory (headless runs, tests).
class MemoryCredentials : public CredentialStore {
public:
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& secret) override;

    std::map<std::string, std::string> secrets;
    bool failWrites = false;
    int writes = 0;  // successful writes
};

class FakeHttp : public HttpClient {
public:
    struct Post {
        std::string url;
        Form form;
        std::function<void(const HttpAnswer&)> done;
        bool answered = false;
        // The value of a form field, or nothing when it was not sent.
        std::optional<std::string> field(const std::string& name) const;
    };

    void post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) override;
    // Delivers the answers given so far, and asks the responder about posts
    // made before this poll.
    void poll() override;

    // Answers post `index`; delivered on the next poll.
    void respond(std::size_t index, HttpAnswer answer);
    // Answers every later post automatically (return nothing to leave one open).
    std::function<std::optional<HttpAnswer>(const Post&)> responder;

    std::vector<Post> posts;

private:
    std::deque<std::pair<std::size_t, HttpAnswer>> ready_;
};

}  // namespace kl
