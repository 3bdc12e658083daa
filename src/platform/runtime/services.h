#pragma once
// The services the game reaches the outside world through. Each has a real
// implementation for the desktop and a test one; the game sees only these.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/base/value_document.h"
#include "platform/runtime/tone_bank.h"

namespace kl {

// ---- Save store: a typed key-value document per store name.

class SaveStoreService {
public:
    virtual ~SaveStoreService() = default;
    // Opens (and reads) the named store. Never fails: an unreadable one is set
    // aside and an empty or backup store is returned; the log says which.
    virtual KeyValueStore& open(const std::string& name) = 0;
};

// ---- Credentials: secrets kept apart from the save file.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual bool write(const std::string& name, const std::string& secret) = 0;
};

// ---- HTTP: form POSTs, answered later, polled once per tick.
struct HttpAnswer {
    bool ok = false;  // the exchange completed (any HTTP status)
    int status = 0;
    std::string body;
    std::map<std::string, std::string> vars;  // body decoded as URL-encoded variables
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    using Form = std::vector<std::pair<std::string, std::string>>;
    virtual void post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) = 0;
    virtual void poll() = 0;  // delivers finished answers on the caller's thread
};

// ---- Audio: a channel model.
class AudioService {
public:
    virtual ~AudioService() = default;
    // Makes sound `name` from a recipe of the tone bank, once at start-up; a
    // name never defined plays a short blip.
    virtual void define(const std::string& name, const ToneRecipe& recipe) {
        (void)name;
        (void)recipe;
    }
    // Starts sound `name` on `channel`, played `plays` times, at `volume` 0..1.
    virtual void play(const std::string& channel, const std::string& name, int plays, double volume) = 0;
    virtual void stop(const std::string& channel) = 0;
};

// ---- Advertising SDK (phones only).
struct AdRequestSettings {
    std::string maxContentRating;
    bool underAgeOfConsent = false;
    bool childDirected = false;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string& kind)> closed;
        std::function<void()> rewarded;
    };
    virtual void start(const std::string& appId, Callbacks callbacks) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequestSettings& settings) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
    virtual void tick() {}  // lets a fake complete what was asked on the previous tick
};

// ---- Native text input.
class TextInputService {
public:
    virtual ~TextInputService() = default;
    // Warm-up of the native input: create, focus, release.
    virtual void warmUp() = 0;
    // Text typed since the last call (the runner's `type`, the window's text events);
    // a "\b" in it is the backspace key, which takes back the character before it.
    virtual void setListener(std::function<void(const std::string&)> onText) = 0;
};

enum class OsKind { Android, Ios, Desktop };

class OsQuery {
public:
    virtual ~OsQuery() = default;
    virtual OsKind os() const = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void line(const std::string& text) = 0;
};

// Everything at once, as the game gets it.
struct Services {
    SaveStoreService& saves;
    CredentialStore& credentials;
    HttpClient& http;
    AudioService& audio;
    AdSdk& ads;
    TextInputService& textInput;
    OsQuery& os;
    Browser& browser;
    DebugLog& log;
};

}  // namespace kl
