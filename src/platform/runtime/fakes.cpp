/*
 * Simulates outside services in memory and records what was asked of them. An ad moves from load
 * through tick and show to finish or close, with a flag guarding each step, so a call out of order
 * starts nothing. Posts are only appended here, so an index keeps naming the same post while its
 * answer waits for a poll.
 */
#include "platform/runtime/fakes.h"

namespace kl {

void FakeAdSdk::start(const std::string& appId, Callbacks callbacks) {
    calls.push_back("start " + appId);
    callbacks_ = std::move(callbacks);
    started_ = true;
}

void FakeAdSdk::loadRewarded(const std::string& unitId, const AdRequestSettings& settings) {
    calls.push_back("load " + unitId);
    lastSettings = settings;
    // A load before start is recorded but stays incomplete, since tick then finds nothing pending.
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
    pending_ = false;
    // An unfilled load ends without a callback, and an ad that was already ready stays ready.
    if (!fillable_) return;
    ready_ = true;
    if (callbacks_.loaded) callbacks_.loaded();
}

void FakeAdSdk::finish() {
    if (!showing_) return;
    // The reward comes before the closing; if this callback calls close itself, the close below
    // does nothing.
    if (callbacks_.rewarded) callbacks_.rewarded();
    close();
}

void FakeAdSdk::close() {
    if (!showing_) return;
    showing_ = false;
    if (callbacks_.closed) callbacks_.closed("rewardedVideo");
}

std::optional<std::string> MemoryCredentials::read(const std::string& name) {
    const auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentials::write(const std::string& name, const std::string& secret) {
    if (failWrites) return false;
    secrets[name] = secret;
    ++writes;
    return true;
}

std::optional<std::string> FakeHttp::Post::field(const std::string& name) const {
    for (const auto& [key, value] : form) {
        if (key == name) return value;
    }
    return std::nullopt;
}

void FakeHttp::post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) {
    posts.push_back(Post{url, form, std::move(done), false});
}

void FakeHttp::respond(const std::size_t index, HttpAnswer answer) { ready_.emplace_back(index, std::move(answer)); }

void FakeHttp::poll() {
    if (responder) {
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if (posts[i].answered) continue;
            bool queued = false;
            // An answer already queued through respond keeps the responder from being asked.
            for (const auto& r : ready_) queued = queued || r.first == i;
            if (queued) continue;
            if (auto answer = responder(posts[i])) ready_.emplace_back(i, std::move(*answer));
        }
    }
    // An idle poll must not allocate: moving an empty deque would.
    if (ready_.empty()) return;
    // Answers queued by callbacks during the loop land in the emptied queue and wait for another
    // poll.
    auto batch = std::move(ready_);
    ready_.clear();
    for (auto& [index, answer] : batch) {
        // When one post has two queued answers, the first wins.
        if (index >= posts.size() || posts[index].answered) continue;
        posts[index].answered = true;
        // Copied: the callback may post again and move the vector.
        const auto done = posts[index].done;
        if (done) done(answer);
    }
}

}  // namespace kl
